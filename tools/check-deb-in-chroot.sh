#!/usr/bin/env bash
# Builds the Debian package, installs it into a fresh minimal Debian chroot with apt (so its
# dependencies come from the archive, not from this machine) and runs the installed game there
# headless. Needs root, debootstrap and network access to the machine's own Debian mirror.
# Usage: tools/check-deb-in-chroot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ "$(id -u)" -eq 0 ] || { echo "run as root (debootstrap and chroot need it)"; exit 2; }
command -v debootstrap >/dev/null || apt-get install -y --no-install-recommends debootstrap

# The mirror and release this machine already uses, so nothing new is configured.
mirror=$(grep -hoE '^URIs: *http[^ ]*/debian$' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1 | sed 's/^URIs: *//')
[ -n "$mirror" ] || mirror=$(grep -hoE '^deb +http[^ ]*/debian ' /etc/apt/sources.list 2>/dev/null | head -1 | awk '{print $2}')
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
[ -n "$mirror" ] || { echo "no Debian mirror found in /etc/apt"; exit 1; }

work=$(mktemp -d)
cleanup() { umount "$work/root/proc" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

build=$(realpath "$build")
cmake --build "$build" >/dev/null
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/hoopfall_*.deb)
echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes)"

echo "making a minimal $release chroot from $mirror ..."
debootstrap --variant=minbase "$release" "$work/root" "$mirror" >"$work/debootstrap.log"
cp "$deb" "$work/root/tmp/"
cp /etc/resolv.conf "$work/root/etc/resolv.conf"
mount -t proc proc "$work/root/proc"
chroot "$work/root" bash -euc '
    apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/hoopfall_*.deb >/tmp/install.log
    cd /
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy hoopfall --headless --frames 420 --tap-frames 60 \
        --dump-state /tmp/state.json >/dev/null
    grep -q "\"IsTutDone\": true" /tmp/state.json
    test -f /usr/share/applications/hoopfall.desktop
    test -f /usr/share/icons/hicolor/256x256/apps/hoopfall.png
    echo "installed with: $(dpkg-query -W -f="\${Depends}" hoopfall)"
'
echo "the package installs and the installed game runs headless in a clean chroot"
