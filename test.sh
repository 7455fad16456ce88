#!/usr/bin/env bash
# Builds everything (game, tests, benchmarks, tools) and runs the whole test suite; then the fuzz
# targets for a short while, the game built with clang too, and the browser version, which it
# plays in Chromium.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh --web
# The browser build's libraries (cached after the first time) build beside the native build.
mkdir -p build
bash scripts/web/build-deps.sh >build/web-libraries.log 2>&1 &
web_libraries=$!
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOOPFALL_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"

# The fuzz targets, built by clang with the sanitizers, each run briefly from its seed corpus.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER=clang++ \
  -DHOOPFALL_FUZZ=ON -DHOOPFALL_FUZZ_SECONDS=20
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure -j "$(nproc)"

# Every compiler the game is built with must build it: clang as well as gcc.
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DHOOPFALL_WERROR=ON >/dev/null
cmake --build build-clang --target hoopfall

wait "$web_libraries" || { cat build/web-libraries.log; exit 1; }
bash scripts/web/build.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test --test-reporter=spec tests/web/game.test.mjs
