#!/bin/sh
# The animated screens' cost in a real window against a bare SDL loop presenting one cached texture
# at 60 frames a second (bench/WindowCostBench.cpp), on a virtual X display, with OpenGL (Mesa
# llvmpipe) and with SDL's software renderer; the machine's load is printed first.
#   bench/window-cost.sh [build/bin/bv_bench] [repetitions]
set -eu
bench=${1:-build/bin/bv_bench}
repetitions=${2:-1}
size=800x1000  # the display: the game's 450x800 window fits it unshrunk
. "$(dirname "$0")/virtual-display.sh"
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
for driver in opengl software; do
  DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$driver SDL_AUDIODRIVER=dummy \
    "$bench" --benchmark_filter=WindowCostRatio --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only="$([ "$repetitions" -gt 1 ] && echo true || echo false)"
done
