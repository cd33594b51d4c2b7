#!/usr/bin/env bash
# Fails when building the given build folder (default build/) again, with nothing changed, would
# run any step: configuring as scripts/build.sh does and then building must both be no-ops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${VEXTORN_BUILD_DIR:-$root/build}}
if ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "check-noop-build: $build is not a Ninja build; skipped" >&2
  exit 0
fi
cmake --build "$build" >/dev/null
# What scripts/build.sh does before it builds: configure again with the cached options.
cmake -S "$root" -B "$build" >/dev/null
steps=$(ninja -C "$build" -n | grep -v '^ninja: ' || true)
if [ -n "$steps" ]; then
  echo "check-noop-build: a build with nothing changed still runs $(echo "$steps" | wc -l) steps:" >&2
  echo "$steps" | head -20 >&2
  exit 1
fi
echo "check-noop-build: a second build builds nothing"
