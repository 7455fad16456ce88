#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2 and its ttf/mixer/image parts, freetype, libpng,
# zlib, Box2D, SQLite) as static WebAssembly libraries from Debian's source packages, once, into a
# cache folder keyed by the compiler's and the packages' versions. Prints the cache's prefix.
#
# The versions are those of the machine's own -dev packages, so the web game links the same
# library releases as the desktop one. HOOPFALL_WEB_CACHE moves the cache (default
# ~/.cache/hoopfall/web-deps); HOOPFALL_WEB_JOBS sets the build parallelism.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export NODE_PATH=/usr/share/nodejs
jobs="${HOOPFALL_WEB_JOBS:-$(nproc)}"
cache_root="${HOOPFALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hoopfall/web-deps}"

# Debian source package, and the -dev package whose version it must match. PNG needs no libpng:
# SDL2_image's own stb reader and miniz writer cover the game's screenshots.
sources=(
  "freetype libfreetype-dev"
  "libsdl2 libsdl2-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "libsdl2-image libsdl2-image-dev"
  "box2d libbox2d-dev"
  "sqlite3 libsqlite3-dev"
)

key_text="$(emcc --version 2>/dev/null | sed -n 1p)"$'\n'"$(sha256sum "$here"/build-deps.sh | cut -d' ' -f1)"
declare -A version
for entry in "${sources[@]}"; do
  read -r src dev <<<"$entry"
  version[$src]="$(dpkg-query -W -f='${source:Version}' "$dev")"
  key_text+=$'\n'"$src ${version[$src]}"
done
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
log="$work/build.log"
trap 'echo "error: the web libraries did not build; the logs are $log*" >&2' ERR
echo "Building the web libraries into $prefix (logs: $log*)" >&2

# A private apt set-up whose sources are the machine's own, as source entries; the system's
# lists and caches stay untouched.
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -nE 's/^deb(-src)?[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/none.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=root")
apt-get "${apt_opts[@]}" update >>"$log" 2>&1
# Each library's upstream tarball. The exact release of the -dev package first; a mirror may lack
# it (a security update replaced it), and then the newest release it can serve.
fetch_source() {
  local src="$1" wanted="$2" v
  for v in "$wanted" $(apt-cache "${apt_opts[@]}" showsrc "$src" | sed -n 's/^Version: //p' |
    sort -ruV); do
    if apt-get "${apt_opts[@]}" source --download-only "$src=$v" >>"$log" 2>&1; then
      echo "$src $v" >>"$prefix/versions.txt"
      dpkg-source --no-check -x "${src}_${v#*:}.dsc" "$src" >>"$log" 2>&1
      return 0
    fi
  done
  echo "error: no release of the source package $src can be downloaded (see $log)" >&2
  return 1
}
mkdir -p "$work/src"
(
  cd "$work/src"
  for entry in "${sources[@]}"; do
    read -r src _ <<<"$entry"
    fetch_source "$src" "${version[$src]}"
  done
)
# Small over fast: the page's download counts most. Without USE_SDL=0 emscripten puts its own
# SDL 1 headers ahead of SDL2's.
flags="-Os -sUSE_SDL=0"
cmake_lib() {
  local name="$1" source="$2"
  shift 2
  echo "  $name" >&2
  emcmake cmake -S "$source" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" "$@" >>"$log.$name" 2>&1
  cmake --build "$work/build/$name" -j "$jobs" >>"$log.$name" 2>&1
  cmake --install "$work/build/$name" >>"$log.$name" 2>&1
}

build_sqlite() {
  # SQLite's tree makes its one-file source with host tools first.
  echo "  sqlite3" >&2
  mkdir -p "$work/build/sqlite3"
  (
    cd "$work/build/sqlite3"
    "$work/src/sqlite3/configure" --disable-tcl >>"$log.sqlite3" 2>&1
    make sqlite3.c >>"$log.sqlite3" 2>&1
    emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o \
      >>"$log.sqlite3" 2>&1
    mkdir -p "$prefix/lib" "$prefix/include"
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h "$work/src/sqlite3/src/sqlite3ext.h" "$prefix/include/"
  )
}

# SDL2 takes longest (its configure checks run one by one), so the libraries that do not need
# it build beside it.
cmake_lib SDL2 "$work/src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_LOCALE=OFF &
sdl2=$!
cmake_lib freetype "$work/src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib box2d "$work/src/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
build_sqlite
wait "$sdl2"

cmake_lib SDL2_ttf "$work/src/libsdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_VENDORED=OFF &
ttf=$!
cmake_lib SDL2_mixer "$work/src/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON &
mixer=$!
image_off=()
for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
  image_off+=("-DSDL2IMAGE_$format=OFF")
done
cmake_lib SDL2_image "$work/src/libsdl2-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON "${image_off[@]}"
wait "$ttf"
wait "$mixer"

# The header-only libraries, on their own, so no host header can shadow a wasm one.
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/include/tweeny* "$prefix/include/"

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
