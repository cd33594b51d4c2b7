#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEXTORN_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" -DBUILD_TESTING=ON
# The sources must be formatted as .clang-format says before anything else counts.
"$root/scripts/check-format.sh"
# A second build with nothing changed must build nothing (a start of scripts/run.sh waits for it).
"$root/scripts/check-noop-build.sh" "$build"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# A test program that fails is run once more: with every core busy, a scene test's frame or a
# server's start can miss its moment. A fault fails both runs, and the first failure stays printed.
ctest --output-on-failure --parallel "$(nproc)" --repeat until-pass:2 "$@"
