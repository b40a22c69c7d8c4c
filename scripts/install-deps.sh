#!/usr/bin/env bash
# Installs the Debian packages Brick Volley needs; only what is missing.
#   scripts/install-deps.sh play    what building the game and playing it need (./run.sh)
#   scripts/install-deps.sh test    that and what the tests and the checks need (./test.sh)
#   scripts/install-deps.sh package that and what making and checking the .deb needs (try-package.sh)
# As root it installs them, keeping apt-get's log in build/install-deps.log (or the file given after
# the word); otherwise it prints the line to install them with.
set -euo pipefail

play=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-noto-cjk
  libbox2d-dev nlohmann-json3-dev libfmt-dev libsqlite3-dev libsodium-dev libcli11-dev
  libcpp-httplib-dev libssl-dev
)
# The unit tests and benchmarks, the real-window tests (a virtual X server, a window manager, a
# pointer driver and a picture comparer), the style check and the fuzz targets (clang), and what
# checks the desktop files.
tests=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick openbox clang clang-format libclang-rt-14-dev
  appstream desktop-file-utils
)
# cpack's dependency search (dpkg-shlibdeps, file), Debian's package checker and the minimal Debian
# the package is tried in.
package=(dpkg-dev file lintian debootstrap)
case "${1:-}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${tests[@]}") ;;
  package) packages=("${play[@]}" "${package[@]}") ;;
  *)
    echo "usage: $0 play|test|package" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  # One line to paste: apt-get without questions, its long listing of what it unpacks left out
  # (its errors still show).
  command="export DEBIAN_FRONTEND=noninteractive; apt-get -qq update && apt-get -qq install -y --no-install-recommends ${missing[*]} >/dev/null"
  echo "Brick Volley needs these packages: ${missing[*]}" >&2
  echo "Install them as root with this line (su asks for root's password), then run this again:" >&2
  echo "  su -c '$command'" >&2
  if command -v sudo >/dev/null; then
    echo "or with sudo (it asks for your own password):" >&2
    echo "  sudo sh -c '$command'" >&2
  fi
  exit 1
fi

# apt-get's own output (about a thousand lines on a fresh system) goes to a log; the terminal shows
# one line of progress.
log=${2:-"$(cd "$(dirname "$0")/.." && pwd)/build/install-deps.log"}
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
