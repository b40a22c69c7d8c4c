#!/usr/bin/env bash
# Installs the Debian packages Brick Volley needs to build, run and test; only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-noto-cjk
  libbox2d-dev nlohmann-json3-dev libfmt-dev libsqlite3-dev libsodium-dev libcli11-dev
  libcpp-httplib-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick openbox clang clang-format libclang-rt-14-dev
  dpkg-dev file appstream desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

command="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "Brick Volley needs these packages: ${missing[*]}" >&2
  echo "Install them as root with one of these, then run this again:" >&2
  command -v sudo >/dev/null && echo "  sudo sh -c '$command'" >&2
  echo "  su -c '$command'      (asks for root's password)" >&2
  exit 1
fi

# apt-get's own output (about a thousand lines on a fresh system) goes to a log; the terminal shows
# one line of progress.
log="$(cd "$(dirname "$0")/.." && pwd)/build/install-deps.log"
mkdir -p "$(dirname "$log")"
echo "Installing ${#missing[@]} packages and what they need (apt-get's log: $log)"
progress() {
  local kind package percent what
  while IFS=: read -r kind package percent what; do
    [[ -t 1 && "$kind" == *status ]] && printf '\r\033[K  %3.0f%%  %.60s' "$percent" "$what"
  done
  [[ -t 1 ]] && printf '\r\033[K'
  return 0
}
failed() {
  echo "apt-get failed; the end of its log ($log):" >&2
  tail -n 15 "$log" >&2
  exit 1
}
started=$SECONDS
export DEBIAN_FRONTEND=noninteractive
apt-get update >"$log" 2>&1 || failed
{ apt-get install -y --no-install-recommends -o APT::Status-Fd=3 "${missing[@]}" 3>&1 >>"$log" 2>&1 || failed; } | progress
echo "Installed ${#missing[@]} packages in $((SECONDS - started)) s"
