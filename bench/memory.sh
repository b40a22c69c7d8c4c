#!/bin/sh
# Peak resident memory of whole runs of the game (GNU time's maximum resident set size): a window on
# SDL's dummy video driver with the software renderer, the bot playing three volleys of stage 987,
# as a first start (a fresh cache folder: the art painted and the sounds made) and as a later start
# (the cache kept from the run before); and the same headless, and a headless run of ten 100-ball
# games. Each run starts on a fresh data folder; medians over RUNS runs.
#   bench/memory.sh [build/bin/brickvolley] [RUNS]
set -eu
game=${1:-build/bin/brickvolley}
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peak() {  # the peak RSS (kB) of one run of the game with the given arguments, on a fresh data folder
  rm -rf "$work/d"
  XDG_CACHE_HOME=$work/cache SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    /usr/bin/time -f %M -o "$work/rss" "$game" --offline --data-dir "$work/d" "$@" >/dev/null 2>"$work/err" ||
    { echo "the game failed:" >&2; cat "$work/err" >&2; exit 1; }
  cat "$work/rss"
}
median() { sort -n | awk '{v[NR] = $1} END {printf "%.1f MB", v[int((NR + 1) / 2)] / 1024}'; }

window="--windowed --mode stage --stage 987 --autoplay stage --turns 3"
: >"$work/first" && : >"$work/later" && : >"$work/headless" && : >"$work/games"
for i in $(seq "$runs"); do
  rm -rf "$work/cache"
  peak $window >>"$work/first"
  peak $window >>"$work/later"
  peak --headless --mode stage --stage 987 --frames 600 >>"$work/headless"
  peak --headless --autoplay ball100 --games 10 >>"$work/games"
done
echo "windowed (dummy driver, software renderer), first start: $(median <"$work/first")"
echo "windowed (dummy driver, software renderer), later start: $(median <"$work/later")"
echo "--headless --mode stage --stage 987 --frames 600:        $(median <"$work/headless")"
echo "--headless --autoplay ball100 --games 10:                $(median <"$work/games")"
