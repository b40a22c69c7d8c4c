#!/bin/sh
# How long the game takes from the process's start to the first frame of the splash drawn, and to the
# first frame of the lobby that takes a tap: headless (fixed 1/60 s frames, drawn by the null renderer)
# and in a window on a virtual X display (the splash's three seconds are real time there). Each figure
# is also given as a ratio to `brickvolley --version` started the same way (the process's own start
# and exit), so a slow machine still gives a comparable number. Medians of RUNS runs.
#   bench/startup.sh [build/bin/brickvolley] [RUNS] [WIDTHxHEIGHT]
set -eu
game=${1:-build/bin/brickvolley}
runs=${2:-5}
size=${3:-450x800}
data=$(mktemp -d)
display=:$((110 + $$ % 100))
xvfb=
trap 'if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi; rm -rf "$data"' EXIT

now() { date +%s%N; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ms() { awk -v ns="$1" 'BEGIN {printf "%.1f", ns / 1e6}'; }

# Frames until the lobby's first frame: the splash's frames, then the frame that loads the lobby.
lobby_frames=$(awk 'BEGIN {print int(3 * 60) + 2}')

timed() {  # the wall time of one run of the given command, in nanoseconds
  t0=$(now)
  "$@" >"$data/out" 2>"$data/err"
  t1=$(now)
  echo $((t1 - t0))
}

reference=$(for i in $(seq "$runs"); do timed "$game" --version; done | median)
splash=$(for i in $(seq "$runs"); do
  rm -rf "$data/d"
  timed "$game" --headless --offline --frames 1 --data-dir "$data/d"
done | median)
grep -q '"scene":"Preload"' "$data/out" || { echo "headless: the first frame is not the splash" >&2; exit 1; }
lobby=$(for i in $(seq "$runs"); do
  rm -rf "$data/d"
  timed "$game" --headless --offline --frames "$lobby_frames" --data-dir "$data/d"
done | median)
grep -q '"scene":"Lobby"' "$data/out" || { echo "headless: frame $lobby_frames is not the lobby" >&2; exit 1; }
echo "reference (--version)          $(ms "$reference") ms"
echo "headless  first splash frame   $(ms "$splash") ms  (x$(awk -v a="$splash" -v b="$reference" 'BEGIN {printf "%.2f", a / b}'))"
echo "headless  first lobby frame    $(ms "$lobby") ms  (x$(awk -v a="$lobby" -v b="$reference" 'BEGIN {printf "%.2f", a / b}'))"

command -v Xvfb >/dev/null || { echo "no Xvfb: the window figures are left out"; exit 0; }
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
# Milliseconds from the start until the state file first names `scene` (it is written after each
# frame is drawn); polled every 2 ms.
await_scene() {
  while ! grep -q "\"scene\":\"$1\"" "$data/state.json" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || { echo "the game ended early" >&2; exit 1; }
    sleep 0.002
  done
  echo $(($(now) - t0))
}
: >"$data/window"
for i in $(seq "$runs"); do
  rm -rf "$data/d" "$data/state.json"
  t0=$(now)
  DISPLAY=$display SDL_AUDIODRIVER=dummy "$game" --windowed --offline --data-dir "$data/d" \
    --state-file "$data/state.json" >/dev/null 2>"$data/err" &
  pid=$!
  s=$(await_scene Preload)
  l=$(await_scene Lobby)
  kill -TERM "$pid"
  wait "$pid" || true
  echo "$s $l" >>"$data/window"
done
wsplash=$(awk '{print $1}' "$data/window" | median)
wlobby=$(awk '{print $2}' "$data/window" | median)
echo "window    first splash frame   $(ms "$wsplash") ms  (x$(awk -v a="$wsplash" -v b="$reference" 'BEGIN {printf "%.2f", a / b}'))"
echo "window    first lobby frame    $(ms "$wlobby") ms  ($(ms $((wlobby - 3000000000))) ms past the splash's 3 s)"
