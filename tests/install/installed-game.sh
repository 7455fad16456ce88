#!/usr/bin/env bash
# The installed game runs from outside the checkout and reads the content it was installed with.
# Usage: installed-game.sh BUILD_DIR prefix|deb
set -euo pipefail
build=$1
kind=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "$kind" = deb ]; then
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null)
    deb=$(ls "$work"/package/hoopfall_*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libsdl2 libbox2d libsqlite3 fonts-dejavu-core; do
        case "$depends" in *"$lib"*) ;; *) echo "package does not depend on $lib: $depends"; exit 1 ;; esac
    done
    dpkg-deb -x "$deb" "$work/root"
    root="$work/root/usr"
else
    cmake --install "$build" --prefix "$work/root" >/dev/null
    root="$work/root"
fi

for f in bin/hoopfall share/applications/hoopfall.desktop \
         share/icons/hicolor/256x256/apps/hoopfall.png share/hoopfall/content/balls.json; do
    [ -e "$root/$f" ] || { echo "not installed: $f"; exit 1; }
done
head -c 8 "$root/share/icons/hicolor/256x256/apps/hoopfall.png" | od -An -tx1 | grep -q '89 50 4e 47' ||
    { echo "the icon is not a PNG"; exit 1; }
grep -q '^Exec=hoopfall$' "$root/share/applications/hoopfall.desktop"

cd /
"$root/bin/hoopfall" --headless --frames 420 --tap-frames 60 --data-dir "$work/data" \
    --dump-state "$work/state.json"
grep -q '"IsTutDone": true' "$work/state.json" || { echo "the tutorial run did not pass"; exit 1; }

# With a segment taken out of the installed content the game stops on it: proof that it reads
# its own copy and not the source tree's, which still has the file.
rm "$root/share/hoopfall/content/segments/TrapGroup5.json"
set +e
message=$("$root/bin/hoopfall" --headless --frames 10 --data-dir "$work/data" 2>&1)
status=$?
set -e
[ "$status" -eq 1 ] || { echo "expected exit 1 without a segment, got $status: $message"; exit 1; }
case "$message" in
    *"segments/TrapGroup5.json"*) ;;
    *) echo "the error does not name the missing segment: $message"; exit 1 ;;
esac
echo "installed ($kind) game ran from $root"
