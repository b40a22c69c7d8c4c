#!/usr/bin/env bash
# Makes the game's .deb, checks it with lintian (an error or a warning fails), installs it into a
# clean, minimal Debian 12 (a debootstrap chroot, as root) and starts it there as a new player would:
# headless for a whole bot game, then in a window under Xvfb until it shows the game; then removes it
# and checks that nothing of it is left. Needs a reachable Debian mirror; takes a few minutes.
#
#   scripts/try-package.sh [PACKAGE.deb] [CHROOT-FOLDER]
#
# Without a package it builds one in a folder of its own under /var/tmp, so a run as root leaves
# nothing in the clone. Without a chroot folder it makes a fresh one there too; both go at the end.
# A chroot folder given is made when it holds no Debian yet and kept for the next try, which then
# skips the download (the game and what it brought are removed after each try).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $(id -u) -ne 0 ]]; then
  echo "try-package.sh makes a chroot, so it runs as root: su -c '$0 $*'" >&2
  exit 1
fi

deb=${1:-}
work=$(mktemp -d /var/tmp/brickvolley-try-package.XXXXXX)
root=${2:-$work/chroot}
log=$work/try-package.log
mounts=()
cleanup() {
  local m kept=""
  for m in "${mounts[@]}"; do
    umount "$root/$m" 2>/dev/null || umount -l "$root/$m" 2>/dev/null || true
    mountpoint -q "$root/$m" && kept="$root/$m"
  done
  if [[ -n "$kept" ]]; then
    echo "try-package.sh: $kept is still mounted, so $work stays; unmount it and remove the folder" >&2
  elif [[ $failed == yes ]]; then
    cp "$log" /var/tmp/brickvolley-try-package.log
    rm -rf --one-file-system "$work"
    echo "The full log is kept in /var/tmp/brickvolley-try-package.log" >&2
  else
    rm -rf --one-file-system "$work"
  fi
}
failed=yes
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

./scripts/install-deps.sh package "$work/install-deps.log"
if [[ -z "$deb" ]]; then
  echo "Building the package in $work/build ..."
  started=$SECONDS
  cmake -S . -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBV_TESTS=OFF -DBV_BENCH=OFF -DBV_WERROR=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >>"$log" 2>&1 || fail "cmake could not configure (see the log)"
  cmake --build "$work/build" >>"$log" 2>&1 || fail "the build failed (see the log)"
  (cd "$work/build" && cpack -G DEB) >>"$log" 2>&1 || fail "cpack could not make the package (see the log)"
  deb=$(ls "$work"/build/brickvolley_*.deb)
  echo "  built in $((SECONDS - started)) s"
fi
[[ -f "$deb" ]] || fail "no package at $deb"
echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB)"

echo "lintian:"
lintian_rc=0
lintian_out=$(lintian --fail-on error,warning "$deb" 2>&1) || lintian_rc=$?
# Its one remark on being run as root is no finding about the package.
lintian_out=$(grep -v '^running with root privileges is not recommended!$' <<<"$lintian_out" || true)
if [[ -n "$lintian_out" ]]; then sed 's/^/  /' <<<"$lintian_out"; else echo "  no errors or warnings"; fi
[[ $lintian_rc == 0 ]] || fail "lintian found errors or warnings"

if [[ ! -x "$root/usr/bin/apt-get" ]]; then
  echo "Making a minimal Debian 12 in $root ..."
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >>"$log" 2>&1 ||
    fail "debootstrap could not make the chroot (see the log)"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc" && mounts+=(proc)
mount --bind /dev "$root/dev" && mounts+=(dev)

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
apt_in_root() { in_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends "$@" >>"$log" 2>&1; }
packages() { in_root dpkg-query -W -f='${Package}\n'; }

cp "$deb" "$root/tmp/brickvolley.deb"
echo "Installing it with apt-get (its dependencies come from the mirror) ..."
in_root apt-get update -qq >>"$log" 2>&1
before=$(packages)
apt_in_root install /tmp/brickvolley.deb || fail "apt-get could not install the package (see the log)"
echo "  installed $(in_root dpkg-query -W -f='${Package} ${Version}' brickvolley), with $(($(packages | wc -l) - $(wc -l <<<"$before") - 1)) packages it needs"
files=$(in_root dpkg-query -L brickvolley)
for f in /usr/games/brickvolley /usr/share/man/man6/brickvolley.6.gz /usr/share/doc/brickvolley/copyright \
         /usr/share/doc/brickvolley/changelog.Debian.gz /usr/share/applications/brickvolley.desktop \
         /usr/share/metainfo/io.github.brickvolley.metainfo.xml /usr/share/icons/hicolor/256x256/apps/brickvolley.png \
         /usr/share/brickvolley/resources/NewMapData/Stage/1.json; do
  [[ -e "$root$f" ]] || fail "$f is not installed"
done

in_root useradd --create-home player 2>/dev/null || true
as_player() { chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin:/usr/games HOME=/home/player /usr/sbin/runuser -u player -- "$@"; }

echo "Starting it headless as a new player ..."
summary=$(as_player brickvolley --headless --autoplay stage --games 1 --seed 1 2>>"$log")
echo "  $summary"
[[ "$summary" == *'"games":[{'* ]] || fail "the headless game did not play"

echo "Starting it in a window under Xvfb ..."
apt_in_root install xvfb xauth || fail "apt-get could not install Xvfb (see the log)"
# Xvfb takes the first display free here and on the machine (-displayfd): the chroot shares the
# machine's abstract X sockets.
cat >"$root/tmp/window.sh" <<'SH'
rm -f "$HOME/state.json" /tmp/display
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>/tmp/display >/dev/null 2>&1 &
x=$!
for _ in $(seq 50); do [ -s /tmp/display ] && break; sleep 0.1; done
DISPLAY=:$(cat /tmp/display) timeout 20 brickvolley --state-file "$HOME/state.json" --autoplay classic --turns 2 \
  --seed 2 >/tmp/window.out 2>/tmp/window.err
echo $? >/tmp/window.rc
kill $x
SH
as_player sh /tmp/window.sh || true
rc=$(cat "$root/tmp/window.rc")
echo "  on display :$(cat "$root/tmp/display"), exit code $rc; its standard error:"
sed 's/^/    /' "$root/tmp/window.err"
echo "  $(head -c 200 "$root/tmp/window.out")"
[[ $rc == 0 && -s "$root/home/player/state.json" ]] || fail "the window did not play"

echo "Removing it again, with what it brought ..."
apt_in_root purge brickvolley xvfb xauth || fail "apt-get could not remove the package (see the log)"
apt_in_root autoremove --purge || fail "apt-get could not remove what the package brought (see the log)"
left=$(while read -r f; do if [[ -f "$root$f" || -L "$root$f" ]]; then echo "$f"; fi; done <<<"$files")
[[ -z "$left" ]] || fail "files of the package are left after its removal: $left"
for d in /usr/share/brickvolley /usr/share/doc/brickvolley; do
  [[ ! -e "$root$d" ]] || fail "$d is left after the removal"
done
[[ "$(packages)" == "$before" ]] || fail "the packages after the removal are not those before: $(diff <(echo "$before") <(packages) | tr '\n' ' ')"
echo "  nothing of it is left (apt leaves alone what a player saved in their own home)"
in_root userdel --remove player 2>/dev/null || true
failed=no
echo "OK: the package is lintian clean, installs, plays headless and in a window, and removes cleanly in a minimal Debian 12"
[[ -n "${2:-}" ]] && echo "The chroot stays in $root for the next try (remove it with rm -rf --one-file-system $root)"
exit 0
