#!/bin/sh
# A windowed game left on one screen under a virtual X display with vsync turned off: its CPU use
# (cores, over the measured stretch) and its frame rate, against the display's refresh rate and
# against the floor under any window at that pace, a bare SDL program presenting one cached
# full-window texture at 60 frames a second (bv_startup_reference --frames) run the same way right
# after it. The goal: at most 1.5 times the floor's cores, the frame rate within 10 % of 60.
#   bench/pacing.sh [build/bin/brickvolley] [seconds] [WIDTHxHEIGHT] [play|map]
# play: the lobby's Play button, a CLASSIC game left waiting for its aim; map: the stage map open,
# its current stage's glow pulsing. Set SDL_RENDER_DRIVER=software for the software renderer.
set -eu
game=${1:-build/bin/brickvolley}
seconds=${2:-10}
size=${3:-450x800}
screen=${4:-play}
reference=$(dirname "$game")/bv_startup_reference
. "$(dirname "$0")/virtual-display.sh"
data=$work
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
DISPLAY=$display SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy "$game" --windowed --offline --mode classic \
  --data-dir "$data" >"$data/summary" 2>"$data/log" &
pid=$!
sleep 4  # the splash, then the lobby
# The lobby's button, where the window shows it (the 720x1280 screen fitted and centred): Play at
# (360, 680) from the screen's top-left corner, the stage map at (360, 810).
at=680
[ "$screen" = map ] && at=810
point=$(echo "$size $at" | awk -F '[x ]' '{s = $1 / 720; if ($2 / 1280 < s) s = $2 / 1280;
  printf "%d %d", ($1 - 720 * s) / 2 + 360 * s, ($2 - 1280 * s) / 2 + $3 * s}')
DISPLAY=$display xdotool mousemove $point click 1
sleep 2  # the game's start, or the map's opening
t0=$(ticks "$pid")
sleep "$seconds"
t1=$(ticks "$pid")
kill -TERM "$pid"
wait "$pid" || true
frames=$(tail -n 1 "$data/summary" | sed -n 's/.*"frames":\([0-9]*\).*"real_seconds":\([0-9.e+-]*\).*/\1 \2/p')
game_cores=$(echo "$t0 $t1 $hz $seconds" | awk '{printf "%.3f", ($2 - $1) / $3 / $4}')
echo "$game_cores $frames" | awk '{printf "game: cpu_cores %.3f  fps %.1f (over the whole run)\n", $1, $2 / $3}'
DISPLAY=$display SDL_RENDER_VSYNC=0 "$reference" "$data/shown" --frames >"$data/reference" 2>&1 &
pid=$!
sleep 2
t0=$(ticks "$pid")
sleep "$seconds"
t1=$(ticks "$pid")
kill -TERM "$pid"
wait "$pid" || true
floor=$(echo "$t0 $t1 $hz $seconds" | awk '{printf "%.3f", ($2 - $1) / $3 / $4}')
sed -n 's/frames \([0-9]*\) seconds \([0-9.]*\)/\1 \2/p' "$data/reference" | awk -v c="$floor" -v g="$game_cores" \
  '{printf "reference: cpu_cores %.3f  fps %.1f\nratio %.2f (goal: at most 1.5)\n", c, $1 / $2, g / c}'
