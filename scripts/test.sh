#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEXTORN_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" -DBUILD_TESTING=ON
# The sources must be formatted as .clang-format says before anything else counts.
"$root/scripts/check-format.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
