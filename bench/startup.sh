#!/bin/sh
# How long the game takes from the process's start to the first frame of the splash drawn, and to the
# first frame of the lobby that takes a tap: headless (fixed 1/60 s frames, drawn by the null renderer)
# and in a window on a virtual X display (the splash's three seconds are real time there). Each run
# starts on a fresh data folder. Headless figures are also given as a ratio to `brickvolley --version`
# started the same way (the process's own start and exit), so a slow machine still gives a comparable
# number. In the window, a first start paints the art (the game's cache folder emptied each run) and
# a later start takes it from the user's cache folder (kept from the run before). Windowed figures are
# also given as a ratio to bv_startup_reference (built beside the game), a bare SDL program that opens
# the same window with the same renderer and presents one cleared frame, timed the same way in the
# same rounds: each round runs the reference, a first start and a later start, on OpenGL and then on
# the software renderer (RENDERERS="opengl software" by default). Mean, median, min and max over RUNS
# runs.
#   bench/startup.sh [build/bin/brickvolley] [RUNS] [WIDTHxHEIGHT]
set -eu
game=${1:-build/bin/brickvolley}
runs=${2:-20}
size=${3:-720x1280}
reference_window=$(dirname "$game")/bv_startup_reference
renderers=${RENDERERS:-opengl software}
[ -x "$reference_window" ] || { echo "no $reference_window: build the benchmarks (BV_BENCH)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "no Xvfb: install it (scripts/install-deps.sh)" >&2; exit 1; }
. "$(dirname "$0")/virtual-display.sh"

now() { date +%s%N; }
# One line of figures (milliseconds) from nanoseconds on standard input.
summary() {
  sort -n | awk -v what="$1" '
    { v[NR] = $1 / 1e6; sum += $1 / 1e6 }
    END { printf "%-30s mean %7.1f ms, median %7.1f, min %7.1f, max %7.1f over %d runs\n",
          what, sum / NR, v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "x%.2f", a / b}'; }

# Frames until the lobby's first frame: the splash's frames, then the frame that loads the lobby.
lobby_frames=$((3 * 60 + 2))

timed() {  # the wall time of one run of the given command, in nanoseconds
  t0=$(now)
  "$@" >"$work/out" 2>"$work/err"
  echo $(($(now) - t0))
}
headless() {  # frames: one headless run to that frame, on a fresh data folder
  rm -rf "$work/d"
  timed "$game" --headless --offline --frames "$1" --data-dir "$work/d"
}

for i in $(seq "$runs"); do timed "$game" --version; done >"$work/reference"
for i in $(seq "$runs"); do headless 1; done >"$work/splash"
grep -q '"scene":"Preload"' "$work/out" || { echo "headless: the first frame is not the splash" >&2; exit 1; }
for i in $(seq "$runs"); do headless "$lobby_frames"; done >"$work/lobby"
grep -q '"scene":"Lobby"' "$work/out" || { echo "headless: frame $lobby_frames is not the lobby" >&2; exit 1; }
reference=$(median <"$work/reference")
summary "reference (--version)" <"$work/reference"
echo "$(summary "headless first splash frame" <"$work/splash")  ($(ratio "$(median <"$work/splash")" "$reference"))"
echo "$(summary "headless first lobby frame" <"$work/lobby")  ($(ratio "$(median <"$work/lobby")" "$reference"))"

# Nanoseconds from the start until the state file first names `scene` (it is written after each
# frame is drawn); polled every 2 ms.
await_scene() {
  while ! grep -q "\"scene\":\"$1\"" "$work/state.json" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || { echo "the game ended early:" >&2; cat "$work/err" >&2; exit 1; }
    sleep 0.002
  done
  echo $(($(now) - t0))
}
stop() {
  kill -TERM "$pid"
  wait "$pid" || true
}
# One windowed run of the given command on a fresh data folder and a fresh state file, with the cache
# folder $1 and the renderer $2.
window_run() {
  cache=$1 renderer=$2
  shift 2
  rm -rf "$work/d" "$work/state.json"
  t0=$(now)
  XDG_CACHE_HOME=$cache DISPLAY=$display SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=$renderer "$@" >/dev/null 2>"$work/err" &
  pid=$!
}
game_window() {  # cache folder, renderer
  window_run "$1" "$2" "$game" --windowed --offline --data-dir "$work/d" --state-file "$work/state.json"
}
for r in $renderers; do : >"$work/bare-$r" && : >"$work/cold-$r" && : >"$work/warm-$r" && : >"$work/lobby-$r"; done
for r in $renderers; do  # an untimed start first, so that the GL driver's shader cache is filled
  game_window "$work/cache-$r" "$r"
  await_scene Preload >/dev/null
  stop
done
for i in $(seq "$runs"); do
  for r in $renderers; do
    # The bare window.
    window_run "$work/cache-$r" "$r" "$reference_window" "$work/state.json"
    await_scene Preload >>"$work/bare-$r"
    stop
    # A first start: nothing of the game's kept. The GL driver's own shader cache in the same folder
    # stays (it would add llvmpipe's compiling of SDL's shaders, 120-180 ms, to the first start).
    rm -rf "$work/cache-$r/brickvolley"
    game_window "$work/cache-$r" "$r"
    await_scene Preload >>"$work/cold-$r"
    sleep 0.5  # the art is kept by now
    stop
    # A later start, with the art and sounds kept.
    game_window "$work/cache-$r" "$r"
    await_scene Preload >>"$work/warm-$r"
    await_scene Lobby >>"$work/lobby-$r"
    stop
  done
done
for r in $renderers; do
  bare=$(median <"$work/bare-$r")
  summary "$r: bare SDL window" <"$work/bare-$r"
  echo "$(summary "$r: first splash, first start" <"$work/cold-$r")  ($(ratio "$(median <"$work/cold-$r")" "$bare"))"
  echo "$(summary "$r: first splash, later start" <"$work/warm-$r")  ($(ratio "$(median <"$work/warm-$r")" "$bare"))"
  echo "$(summary "$r: first lobby frame" <"$work/lobby-$r")  (the splash stands 3 s)"
done
