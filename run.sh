#!/usr/bin/env bash
# Builds the game and runs its main job; arguments go to hidden-objects.
source "$(dirname "$0")/tools/common.sh"
install_deps
build "$ROOT/build/release" Release -- hidden-objects >/dev/null
exec "$ROOT/build/release/app/hidden-objects" "$@"
