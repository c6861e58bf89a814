#!/usr/bin/env bash
# Builds every test and runs them all: the Debug build's tests, then the Release build's tests
# with the main job over the whole chain (CTest label `chain`, Release only).
source "$(dirname "$0")/tools/common.sh"
install_deps
build "$ROOT/build/debug" Debug
(cd "$ROOT/build/debug" && ctest --output-on-failure -j "$(nproc)" "$@")
build "$ROOT/build/release" Release
cd "$ROOT/build/release"
ctest --output-on-failure -j "$(nproc)" "$@"
