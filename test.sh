#!/usr/bin/env bash
# Builds everything (game, tests, benchmarks, tools) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOOPFALL_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"

# The fuzz targets, built by clang with the sanitizers, each run briefly from its seed corpus.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER=clang++ \
  -DHOOPFALL_FUZZ=ON -DHOOPFALL_FUZZ_SECONDS=20
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure -j "$(nproc)"
