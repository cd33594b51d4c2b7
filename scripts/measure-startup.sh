#!/usr/bin/env bash
# Measures the whole process for `vextorn -platform offscreen --frames 1` (start-up to the first
# finished frame and exit), median of N runs in milliseconds. Goal: under 400 ms.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-${VEXTORN_BUILD_DIR:-$root/build}/app/vextorn}
runs=${RUNS:-11}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  QT_QPA_PLATFORM=offscreen "$bin" --data-dir "$data" --frames 1 >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start-up to first frame, median of $runs runs: ${sorted[$((runs / 2))]} ms (min ${sorted[0]}, max ${sorted[$((runs - 1))]})"
