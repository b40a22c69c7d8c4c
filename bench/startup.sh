#!/bin/sh
# Start-up times over a number of runs, each on a fresh data folder: the first frame of a window on a
# virtual X display (from the start of the process to the first picture shown, which is when the
# game first writes its state file), and a whole headless run of one frame.
#   bench/startup.sh [build/bin/brickvolley] [runs] [WIDTHxHEIGHT]
set -eu
game=${1:-build/bin/brickvolley}
runs=${2:-20}
size=${3:-720x1280}
. "$(dirname "$0")/virtual-display.sh"
now() { date +%s%N; }
window_ms=""
headless_ms=""
i=0
while [ "$i" -lt "$runs" ]; do
  i=$((i + 1))
  data="$work/window$i"
  mkdir "$data"
  t0=$(now)
  DISPLAY=$display SDL_AUDIODRIVER=dummy "$game" --windowed --offline --data-dir "$data" \
    --state-file "$data/state.json" >/dev/null 2>"$data/log" &
  pid=$!
  while [ ! -s "$data/state.json" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the game ended before its first frame:" >&2
      cat "$data/log" >&2
      exit 1
    fi
    sleep 0.001
  done
  t1=$(now)
  kill -TERM "$pid"
  wait "$pid" || true
  window_ms="$window_ms $(((t1 - t0) / 1000000))"
  data="$work/headless$i"
  mkdir "$data"
  t0=$(now)
  "$game" --headless --frames 1 --offline --data-dir "$data" >/dev/null 2>&1
  t1=$(now)
  headless_ms="$headless_ms $(((t1 - t0) / 1000000))"
done
summary() {
  echo "$2" | tr ' ' '\n' | grep . | sort -n | awk -v what="$1" '
    { v[NR] = $1; sum += $1 }
    END { printf "%s: mean %.0f ms, median %d ms, min %d ms, max %d ms over %d runs\n",
          what, sum / NR, v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}
summary "first windowed frame" "$window_ms"
summary "headless --frames 1" "$headless_ms"
