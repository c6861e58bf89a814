#!/usr/bin/env bash
# Instructions (callgrind) of the WORLDS load, its first frame and a steady frame at 1, 3 and
# 10 times its items, per object: run from a Release build folder's parent, e.g.
#   bench/scaled_worlds_instructions.sh build/release
set -euo pipefail
build="${1:-build/release}"
out="$(mktemp -d)"
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/cg.%p" \
    "$build/bench/benchmarks" --benchmark_filter=ScaledWorlds >"$out/bench.txt" 2>"$out/valgrind.txt"
objects() { grep -o "ScaledWorlds/$1/.*" "$out/bench.txt" | grep -o ' objects=[0-9.k]*' | cut -d= -f2; }
printf '%-6s %8s %14s %14s %14s %12s %12s\n' scale objects load first_frame steady_frame load/obj first/obj
echo "(instructions; a steady frame is the mean of 240)"
for scale in 1 3 10; do
    n=$(objects "$scale"); n=${n/k/*1000}; n=$(python3 -c "print(round($n))"); n=${n%%.*}
    count() { # the dump named "$1 x$scale"
        local f
        f=$(grep -l "^desc: Trigger: Client Request: $1 x$scale\$" "$out"/cg.* | head -1)
        grep '^totals:' "$f" | awk '{print $2}'
    }
    l=$(count load); f=$(count "first frame"); s=$(count "steady frames")
    printf '%-6s %8d %14d %14d %14d %12.0f %12.0f\n' "x$scale" "$n" "$l" "$f" $((s / 240)) \
        "$(python3 -c "print($l/$n)")" "$(python3 -c "print($f/$n)")"
done
rm -rf "$out"
