#!/usr/bin/env bash
# Measures the CPU time the app uses at rest under a real X server (Xvfb, the xcb platform):
# seconds of CPU (user + system) used in MEASURE_SECONDS (default 20) with nothing happening, on
# the start menu (empty store), on the to-do screen over 1,000 to-dos and on the sleep log; or, with
# "weather", on the weather scene in each sky given (clear, clouds, rain, snow, fog, dust; default
# all of them), answered by the loopback stand-in tests/weather/standin/serve.py, with full motion
# and with Reduce motion ("weather rain reduce" measures only that sky with Reduce motion, "weather
# rain full" only with full motion).
# Usage: scripts/measure-idle.sh [path/to/vextorn] [weather [SKY...] [full|reduce]]
# Needs Xvfb and xdotool (apt-get install xvfb xdotool).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${VEXTORN_BUILD_DIR:-$root/build}/app/vextorn
if [[ $# -gt 0 && $1 != weather ]]; then bin=$1; shift; fi
weather_skies=()
weather_motions=(full reduce)
if [[ ${1:-} == weather ]]; then
  shift
  for a in "$@"; do
    case $a in
      full | reduce) weather_motions=("$a") ;;
      clear | clouds | rain | snow | fog | dust) weather_skies+=("$a") ;;
      *) echo "measure-idle: unknown argument $a" >&2; exit 2 ;;
    esac
  done
  [[ ${#weather_skies[@]} -eq 0 ]] && weather_skies=(clear clouds rain snow fog dust)
fi
measure=${MEASURE_SECONDS:-20}
settle=${SETTLE_SECONDS:-6} # start-up, splash and intro are over; the idle rate has set in
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "measure-idle: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
standin_pid=""
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n $standin_pid ]] && kill "$standin_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=$((90 + RANDOM % 400))
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
export DISPLAY=":$display"

# 1,000 to-dos in the preference store, one a day from today on, as the to-do store writes them.
write_todos() {
  python3 - "$1/prefs.sqlite" <<'EOF'
import datetime, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")
start = datetime.datetime.now().replace(hour=8, minute=0, second=0, microsecond=0)
text = lambda t: t.strftime("%Y-%m-%d %H:%M:%S")
rows = []
for i in range(1, 1001):
    when = start + datetime.timedelta(hours=7 * i)
    rows += [(f"Todo_Title_id{i}", f"To-do number {i}"), (f"Todo_TodoTime_id{i}", text(when)),
             (f"Todo_CreateTime_id{i}", text(start)), (f"Todo_ModifiedTime_id{i}", text(start)),
             (f"Todo_LookupTime_id{i}", text(start)), (f"Todo_IsMemo{i}", "False"),
             (f"Todo_IsNotify{i}", "False")]
rows.append(("Todo_MaxId", "1000"))
db.executemany("INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", rows)
db.commit()
EOF
}

# Reduce motion on in the preference store, as the weather settings write it.
write_reduce_motion() {
  python3 - "$1/prefs.sqlite" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")
db.execute("INSERT OR REPLACE INTO prefs(key, value) VALUES('Weather_ReduceMotion', 'True')")
db.commit()
EOF
}

# A free loopback port.
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# run NAME SCENE [click X Y]: starts the app on SCENE, optionally clicks at window pixel (X, Y),
# lets it settle, then prints the CPU seconds used in the measured span.
run() {
  local name=$1 scene=$2 data="$work/$1"
  mkdir -p "$data"
  [[ $name == todo ]] && write_todos "$data"
  [[ $name == weather-*-reduce ]] && write_reduce_motion "$data"
  QT_QPA_PLATFORM=xcb "$bin" --data-dir "$data" --scene "$scene" >"$work/$name.log" 2>&1 &
  app_pid=$!
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null | head -1) || true
  if [[ -z $window ]]; then
    echo "measure-idle: no window for $name" >&2
    cat "$work/$name.log" >&2
    exit 1
  fi
  if [[ $# -ge 4 && $3 == point ]]; then
    # The pointer rests over the middle of the window: the weather scene's figure, which walks to
    # the pointer, stands where it starts.
    xdotool mousemove --window "$window" "$(xdotool getwindowgeometry "$window" | awk -F'[ x]' '/Geometry/ { print int($4 / 2) }')" 300
  elif [[ $# -ge 4 ]]; then
    sleep 4 # the intro ends and the start menu shows
    xdotool mousemove --window "$window" "$3" "$4" click 1
  fi
  sleep "$settle"
  local hz before after
  hz=$(getconf CLK_TCK)
  before=$(cpu_ticks "$app_pid")
  sleep "$measure"
  after=$(cpu_ticks "$app_pid")
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  [[ -n ${KEEP_LOGS:-} ]] && cp "$work/$name.log" "$KEEP_LOGS-$name.log"
  awk -v n="$name" -v t=$((after - before)) -v hz="$hz" -v s="$measure" \
    'BEGIN { printf "%-22s %6.2f s CPU in %d s (%5.1f %% of one core)\n", n, t / hz, s, 100 * t / hz / s }'
}

echo "idle CPU of $bin under Xvfb (xcb):"
if [[ ${#weather_skies[@]} -gt 0 ]]; then
  for sky in "${weather_skies[@]}"; do
    port=$(free_port)
    /usr/bin/python3 "$root/tests/weather/standin/serve.py" "$port" "$sky" &
    standin_pid=$!
    export VEXTORN_WEATHER_HOST="http://127.0.0.1:$port"
    for motion in "${weather_motions[@]}"; do run "weather-$sky-$motion" Weather point middle; done
    kill "$standin_pid" 2>/dev/null || true
    wait "$standin_pid" 2>/dev/null || true
    standin_pid=""
    unset VEXTORN_WEATHER_HOST
  done
  exit 0
fi
run start-menu Start
# The to-do calendar's tile on the start menu of the 420 x 860 window.
run todo Start 110 280
run sleep-log Tracking
