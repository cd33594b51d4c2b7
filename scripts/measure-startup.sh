#!/usr/bin/env bash
# Measures start-up: process start to the first frame on screen (`vextorn --first-frame`), under a
# real X server (Xvfb, the xcb platform) and offscreen, with an empty store and with 100,000 to-dos.
# Each case runs once to warm the caches, then RUNS times (default 11); it prints the median, min and
# max in milliseconds and the median time of each step of the start (to main, Qt's start, store
# open, window shown, first scene built, first frame drawn). Goals under Xvfb: <= 250 ms empty,
# <= 400 ms with 100,000 to-dos.
# Then the to-do screen's first opening (`vextorn --time-todo`: a click on the start menu's to-do
# tile to the first frame with the board listed) with 1,000 and 10,000 to-dos, on the same
# platforms. Goals under Xvfb: <= 50 ms and <= 80 ms.
# Usage: scripts/measure-startup.sh [path/to/vextorn]
#   RUNS=11  PLATFORMS="xcb offscreen"  COUNTS="0 100000"  TODO_COUNTS="1000 10000" (none: "")
#   DISPLAY_NUMBER=N (default: a free one)
# Needs Xvfb for xcb (apt-get install xvfb) and python3.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-${VEXTORN_BUILD_DIR:-$root/build}/app/vextorn}
runs=${RUNS:-11}
platforms=${PLATFORMS:-xcb offscreen}
counts=${COUNTS-0 100000}
todo_counts=${TODO_COUNTS-1000 10000}
for tool in python3 $([[ $platforms == *xcb* ]] && echo Xvfb); do
  command -v "$tool" >/dev/null || { echo "measure-startup: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/xdg"

if [[ $platforms == *xcb* ]]; then
  display=${DISPLAY_NUMBER:-$((90 + RANDOM % 400))}
  while [[ -z ${DISPLAY_NUMBER:-} && (-e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock) ]]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
fi

# N to-dos in the preference store, keyed and written as the to-do store writes them.
write_todos() {
  python3 - "$1/prefs.sqlite" "$2" <<'EOF'
import datetime, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA journal_mode=WAL")
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")
count = int(sys.argv[2])
start = datetime.datetime(2026, 1, 1, 8, 0, 0)
text = lambda t: t.strftime("%Y-%m-%d %H:%M:%S")
rows = []
for i in range(1, count + 1):
    when = text(start + datetime.timedelta(hours=7 * i))
    rows += [(f"Todo_CreateTime_id{i}", text(start)), (f"Todo_ModifiedTime_id{i}", text(start)),
             (f"Todo_TodoTime_id{i}", when), (f"Todo_LookupTime_id{i}", when),
             (f"Todo_Title_id{i}", f"Inspect the trench supports at section {i}"),
             (f"Todo_IsNotify{i}", "False"), (f"Todo_IsMemo{i}", "True" if i % 5 == 0 else "False")]
rows.append(("Todo_MaxId", str(count)))
db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, ?)", rows)
db.commit()
db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
EOF
}

# The app's output line starting with $3 (startup: or todo-open:), run with flag $4.
run_app() {
  local platform=$1 data=$2 prefix=$3 flag=$4
  if [[ $platform == xcb ]]; then
    DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/xdg" \
      timeout 60 "$bin" --data-dir "$data" "$flag" 2>/dev/null | grep "^$prefix" || true
  else
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/xdg" \
      timeout 60 "$bin" --data-dir "$data" "$flag" 2>/dev/null | grep "^$prefix" || true
  fi
}

# One run: the wall clock before the start, then the app's own marks (see app/startup_marks.h).
run_once() {
  local start
  start=$(date +%s%N)
  echo "$start $(run_app "$1" "$2" startup: --first-frame)"
}

for count in $counts; do
  data="$work/data-$count"
  mkdir -p "$data"
  [[ $count -gt 0 ]] && write_todos "$data" "$count"
  for platform in $platforms; do
    run_once "$platform" "$data" >/dev/null # warm-up
    for _ in $(seq "$runs"); do run_once "$platform" "$data"; done >"$work/runs"
    python3 - "$platform" "$count" "$work/runs" <<'EOF'
import statistics, sys
platform, count, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
totals, steps = [], {}
for line in open(path):
    fields = line.split()
    prev = start = int(fields[0])
    for kv in fields[2:]:
        name, ns = kv.split("=")
        steps.setdefault(name, []).append((int(ns) - prev) / 1e6)
        prev = int(ns)
    totals.append((prev - start) / 1e6)
parts = ", ".join(f"{name} {statistics.median(v):.0f}" for name, v in steps.items())
print(f"{platform:9} {count:6} to-dos: first frame {statistics.median(totals):.0f} ms "
      f"(min {min(totals):.0f}, max {max(totals):.0f}, {len(totals)} runs); steps: {parts}")
EOF
  done
done

# The to-do screen's first opening: the app's click and frame marks (see app/todo_open_probe.h).
for count in $todo_counts; do
  data="$work/todo-$count"
  mkdir -p "$data"
  write_todos "$data" "$count"
  for platform in $platforms; do
    run_app "$platform" "$data" todo-open: --time-todo >/dev/null # warm-up
    for _ in $(seq "$runs"); do run_app "$platform" "$data" todo-open: --time-todo; done >"$work/runs"
    python3 - "$platform" "$count" "$work/runs" <<'EOF'
import statistics, sys
platform, count, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
times = []
for line in open(path):
    marks = dict(kv.split("=") for kv in line.split()[1:])
    times.append((int(marks["frame"]) - int(marks["click"])) / 1e6)
if not times:
    sys.exit(f"measure-startup: no to-do opening measured on {platform} with {count} to-dos")
print(f"{platform:9} {count:6} to-dos: to-do screen {statistics.median(times):.0f} ms from the click "
      f"(min {min(times):.0f}, max {max(times):.0f}, {len(times)} runs)")
EOF
  done
done
