#!/usr/bin/env bash
# Instructions (callgrind) of the WORLDS load, its first frame and a steady frame at 1, 3 and
# 10 times its items, per object and per object added since the scale before (equal figures
# there: the cost grows linearly). Run from the source folder with a Release build folder:
#   bench/scaled_worlds_instructions.sh build/release
set -euo pipefail
build="${1:-build/release}"
out="$(mktemp -d)"
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/cg.%p" \
    "$build/bench/benchmarks" --benchmark_filter=ScaledWorlds >"$out/bench.txt" 2>"$out/valgrind.txt"
objects() { grep -o "ScaledWorlds/$1/.*" "$out/bench.txt" | grep -o ' objects=[0-9.k]*' | cut -d= -f2; }
count() { # the instructions of the dump named "$1 x$2"
    local f
    f=$(grep -l "^desc: Trigger: Client Request: $1 x$2\$" "$out"/cg.* | head -1)
    grep '^totals:' "$f" | awk '{print $2}'
}
echo "(instructions; a steady frame is the mean of 240; +obj: per object added since the scale before)"
printf '%-6s %8s %12s %12s %10s %10s %10s %10s %10s\n' scale objects load first_frame steady \
    load/obj first/obj load/+obj first/+obj
prev=""
for scale in 1 3 10; do
    n=$(objects "$scale"); n=${n/k/*1000}; n=$(python3 -c "print(round($n))")
    l=$(count load "$scale"); f=$(count "first frame" "$scale"); s=$(count "steady frames" "$scale")
    if [[ -n "$prev" ]]; then
        read -r pn pl pf <<<"$prev"
        dl=$(python3 -c "print(round(($l-$pl)/($n-$pn)))"); df=$(python3 -c "print(round(($f-$pf)/($n-$pn)))")
    else
        dl=-; df=-
    fi
    printf '%-6s %8d %12d %12d %10d %10d %10d %10s %10s\n' "x$scale" "$n" "$l" "$f" $((s / 240)) \
        $((l / n)) $((f / n)) "$dl" "$df"
    prev="$n $l $f"
done
rm -rf "$out"
