#!/usr/bin/env bash
# Builds Hoopfall and opens the game window. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target hoopfall
exec ./build/hoopfall "$@"
