# Shared set-up for run.sh, test.sh and .ci/run: install missing packages, configure, build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

install_deps() {
    local missing=()
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
    done < "$ROOT/deps.txt"
    if (( ${#missing[@]} )); then
        echo "installing: ${missing[*]}"
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
}

# build DIR TYPE [extra cmake args...] [-- targets...]
build() {
    local dir="$1" type="$2"; shift 2
    local args=() targets=()
    while (( $# )); do
        if [[ "$1" == "--" ]]; then shift; targets=("$@"); break; fi
        args+=("$1"); shift
    done
    if [[ ! -f "$dir/build.ninja" ]]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${args[@]}" >/dev/null
    fi
    cmake --build "$dir" ${targets:+--target "${targets[@]}"}
}
