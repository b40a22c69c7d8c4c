#!/bin/sh
# What Box2D 2.4.1's own profile timers cost the game: its islands read the clock (gettimeofday,
# through b2Timer) a few hundred times a physics step, for figures nobody reads. A build of the same
# Box2D with the timers compiled out would skip those reads; this stands in for one by giving the
# process a gettimeofday that returns at once (LD_PRELOAD; the game itself never calls it), and times
# the same seeded headless runs with and without it, in turn. Both runs must end the same.
#   bench/box2d-timers.sh [build/bin/brickvolley] [rounds] [stage]
set -eu
game=${1:-build/bin/brickvolley}
rounds=${2:-5}
stage=${3:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/still.c" <<'C'
#include <sys/time.h>
int gettimeofday(struct timeval* tv, void* tz) {
  (void)tz;
  if (tv) tv->tv_sec = tv->tv_usec = 0;
  return 0;
}
C
cc -O2 -shared -fPIC -o "$work/still.so" "$work/still.c"
run() {  # $1: LD_PRELOAD value; prints user+system CPU seconds
  rm -rf "$work/data"
  /usr/bin/time -f "%U %S" -o "$work/t" env ${1:+LD_PRELOAD=$1} "$game" --headless --offline --autoplay stage \
    --stage "$stage" --turns 40 --seed 7 --data-dir "$work/data" >"$work/summary${1:+.still}"
  awk '{print $1 + $2}' "$work/t"
}
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
for i in $(seq "$rounds"); do
  with=$(run "")
  without=$(run "$work/still.so")
  cmp -s "$work/summary" "$work/summary.still" || echo "the two runs ended differently"
  echo "$with $without" | awk '{printf "with the timers %.3f s, without %.3f s: %.1f %% saved\n", $1, $2, 100 * (1 - $2 / $1)}'
done
