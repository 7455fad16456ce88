#!/usr/bin/env bash
# Builds everything (game, tests, benchmarks, tools) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOOPFALL_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
