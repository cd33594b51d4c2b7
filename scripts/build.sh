#!/usr/bin/env bash
# Configures and builds into build/ (or $VEXTORN_BUILD_DIR); extra arguments go to cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEXTORN_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
launcher=()
# ccache, where installed, lets several checkouts share compiled objects.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Ninja, so that a build with nothing changed builds nothing: under Make, Qt 6.4 collects the moc
# JSON of every QML module on each build (it has no dependency file there), which re-runs the QML
# type registrations and caches and recompiles about a hundred objects every time.
generator=()
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=(-G Ninja)
elif grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles' "$build/CMakeCache.txt"; then
  echo "build.sh: $build is a Make build, which recompiles the QML modules every time;" \
    "remove it once to build with Ninja" >&2
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
