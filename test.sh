#!/usr/bin/env bash
# Builds every test and runs them all.
source "$(dirname "$0")/tools/common.sh"
install_deps
build "$ROOT/build/debug" Debug
cd "$ROOT/build/debug"
ctest --output-on-failure -j "$(nproc)" "$@"
