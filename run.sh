#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game:
#   ./run.sh                 opens the window
#   ./run.sh --headless      plays a headless demo and prints its summary (no display needed)
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBV_BENCH=OFF >/dev/null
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
    has_length=no
    for b in "${args[@]}"; do [[ "$b" == --frames* || "$b" == --seconds* ]] && has_length=yes; done
    [[ $has_length == yes ]] || args+=(--seconds 20)
    break
  fi
done
exec ./build/bin/brickvolley "${args[@]}"
