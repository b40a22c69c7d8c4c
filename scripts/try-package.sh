#!/usr/bin/env bash
# Installs the game's .deb into a clean, minimal Debian 12 (a debootstrap chroot, as root) and starts it
# there as a new player would: headless for a whole bot game, then in a window under Xvfb until it
# shows the game. Needs debootstrap and a reachable Debian mirror; takes a few minutes.
#
#   scripts/try-package.sh [PACKAGE.deb] [CHROOT-FOLDER]
#
# Without a package it makes one with `cpack -G DEB` in build/. The chroot (default
# /var/tmp/brickvolley-try-package) is made once and reused, with the game removed after each try.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $(id -u) -ne 0 ]]; then
  echo "try-package.sh makes a chroot, so it runs as root: su -c '$0 $*'" >&2
  exit 1
fi
command -v debootstrap >/dev/null || { echo "try-package.sh needs debootstrap (apt-get install debootstrap)" >&2; exit 1; }

deb=${1:-}
root=${2:-/var/tmp/brickvolley-try-package}
if [[ -z "$deb" ]]; then
  (cd build && cpack -G DEB >/dev/null)
  deb=$(ls -t build/brickvolley_*.deb | head -n 1)
fi
[[ -f "$deb" ]] || { echo "try-package.sh: no package at $deb" >&2; exit 1; }
log=$(mktemp /tmp/brickvolley-try-package-XXXXXX.log)
echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB); full log in $log"

if [[ ! -x "$root/usr/bin/apt-get" ]]; then
  echo "Making a minimal Debian 12 in $root ..."
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >>"$log" 2>&1
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mounts=(proc dev)
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
cleanup() {
  for m in "${mounts[@]}"; do umount -l "$root/$m" 2>/dev/null || true; done
}
trap cleanup EXIT

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

cp "$deb" "$root/tmp/brickvolley.deb"
echo "Installing it with apt-get (its dependencies come from the mirror) ..."
in_root apt-get update -qq >>"$log" 2>&1
before=$(in_root dpkg-query -W -f='${Package}\n' | wc -l)
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends /tmp/brickvolley.deb >>"$log" 2>&1
after=$(in_root dpkg-query -W -f='${Package}\n' | wc -l)
echo "Installed: $(in_root dpkg-query -W -f='${Package} ${Version}' brickvolley), with $((after - before - 1)) packages it needs"

for f in /usr/bin/brickvolley /usr/share/applications/brickvolley.desktop \
         /usr/share/metainfo/io.github.brickvolley.metainfo.xml /usr/share/icons/hicolor/256x256/apps/brickvolley.png \
         /usr/share/brickvolley/resources/NewMapData/Stage/1.json; do
  [[ -e "$root$f" ]] || { echo "FAILED: $f is not installed" >&2; exit 1; }
done

in_root useradd --create-home player 2>/dev/null || true
as_player() { chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/player /usr/sbin/runuser -u player -- "$@"; }

echo "Starting it headless as a new player ..."
summary=$(as_player brickvolley --headless --autoplay stage --games 1 --seed 1 2>>"$log")
echo "  $summary"
[[ "$summary" == *'"games":[{'* ]] || { echo "FAILED: the headless game did not play" >&2; exit 1; }

echo "Starting it in a window under Xvfb ..."
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xvfb xauth >>"$log" 2>&1
state=/home/player/state.json
set +e
as_player sh -c "rm -f $state; Xvfb :77 -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 & x=\$!; sleep 2;
  DISPLAY=:77 timeout 20 brickvolley --state-file $state --autoplay classic --turns 2 --seed 2 > /tmp/window.out 2>/tmp/window.err;
  echo \$? > /tmp/window.rc; kill \$x"
set -e
rc=$(cat "$root/tmp/window.rc")
cat "$root/tmp/window.err" >>"$log"
echo "  exit code $rc; standard error had $(wc -l < "$root/tmp/window.err") lines; $(head -c 200 "$root/tmp/window.out")"
[[ $rc == 0 && -s "$root$state" ]] || { echo "FAILED: the window did not play (see $log)" >&2; exit 1; }

echo "Removing it again ..."
in_root apt-get remove -y -q brickvolley >>"$log" 2>&1
[[ ! -e "$root/usr/bin/brickvolley" ]] || { echo "FAILED: the game is still there after its removal" >&2; exit 1; }
echo "OK: the package installs, plays headless and in a window, and removes cleanly in a minimal Debian 12"
