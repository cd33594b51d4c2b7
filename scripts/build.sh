#!/usr/bin/env bash
# Configures and builds into build/ (or $VEXTORN_BUILD_DIR); extra arguments go to cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEXTORN_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
launcher=()
# ccache, where installed, lets several checkouts share compiled objects.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
