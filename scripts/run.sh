#!/usr/bin/env bash
# Installs what is missing, builds and starts the app; arguments go to vextorn.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" -DBUILD_TESTING=OFF
exec "${VEXTORN_BUILD_DIR:-$root/build}/app/vextorn" "$@"
