#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game:
#   ./run.sh                 opens the window
#   ./run.sh --headless      the bot plays a game headless and prints its summary (no display needed)
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh play
# The same configuration of build/ as ./test.sh's (scripts/configure-build.sh), so that whichever runs
# second builds nothing the first one built.
./scripts/configure-build.sh
cmake --build build --target brickvolley

args=("$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  headless=no
  for a in "${args[@]}"; do [[ "$a" == "--headless" ]] && headless=yes; done
  if [[ $headless == no ]]; then
    echo "No display found: playing the headless demo instead (pass --headless to say so)." >&2
    args+=(--headless)
  fi
fi
for a in "${args[@]}"; do
  if [[ "$a" == "--headless" ]]; then
    # The headless demo: the bot plays one whole game unless a length or a bot game was asked for;
    # a number of turns or games alone is played by the bot in the endless mode.
    asked=no
    counted=no
    for b in "${args[@]}"; do
      [[ "$b" == --frames* || "$b" == --seconds* || "$b" == --autoplay* ]] && asked=yes
      [[ "$b" == --turns* || "$b" == --games* ]] && counted=yes
    done
    if [[ $asked == no && $counted == yes ]]; then
      args+=(--autoplay classic)
    elif [[ $asked == no ]]; then
      args+=(--autoplay classic --games 1)
    fi
    break
  fi
done
exec ./build/bin/brickvolley "${args[@]}"
