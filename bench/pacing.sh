#!/bin/sh
# A windowed game left idle in play under a virtual X display with vsync turned off: its CPU use
# (cores, over the measured stretch) and its frame rate, against the display's refresh rate.
#   bench/pacing.sh [build/bin/brickvolley] [seconds] [WIDTHxHEIGHT]
set -eu
game=${1:-build/bin/brickvolley}
seconds=${2:-10}
size=${3:-450x800}
. "$(dirname "$0")/virtual-display.sh"
data=$work
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
DISPLAY=$display SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy "$game" --windowed --offline --mode classic \
  --data-dir "$data" >"$data/summary" 2>"$data/log" &
pid=$!
sleep 4  # the splash, then the lobby
# The lobby's Play button, where the window shows it (the 720x1280 screen fitted and centred).
play=$(echo "$size" | awk -F x '{s = $1 / 720; if ($2 / 1280 < s) s = $2 / 1280;
  printf "%d %d", ($1 - 720 * s) / 2 + 360 * s, ($2 - 1280 * s) / 2 + 680 * s}')
DISPLAY=$display xdotool mousemove $play click 1
sleep 2  # the game's start
t0=$(ticks "$pid")
sleep "$seconds"
t1=$(ticks "$pid")
kill -TERM "$pid"
wait "$pid" || true
hz=$(getconf CLK_TCK)
frames=$(tail -n 1 "$data/summary" | sed -n 's/.*"frames":\([0-9]*\).*"real_seconds":\([0-9.e+-]*\).*/\1 \2/p')
echo "$t0 $t1 $hz $seconds $frames" | awk '{printf "cpu_cores %.3f  fps %.1f (over the whole run)\n", ($2 - $1) / $3 / $4, $5 / $6}'
