#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are missing.
# --web adds what the browser build and its tests need (emscripten, Chromium, Node.js, ...).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libsqlite3-dev nlohmann-json3-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  python3
  # The windowed tests open their windows on SDL's offscreen driver, drawn with Mesa's GL.
  libegl1 libegl-mesa0 libgl1-mesa-dri
  clang libclang-rt-14-dev
)
if [ "${1:-}" = "--web" ]; then
  # The web libraries come from Debian's source packages (dpkg-dev unpacks them, tcl makes
  # SQLite's one-file source); fonttools cuts the font down.
  packages+=(emscripten chromium dpkg-dev tcl python3-fonttools xz-utils bzip2)
  # Node.js may come from elsewhere than Debian; any node and npm on the path will do.
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "error: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
