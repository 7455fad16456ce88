#!/usr/bin/env bash
# Builds the browser version of the game into build-web/site (libraries from the cache, built
# there first when missing). HOOPFALL_WEB_JOBS sets the parallelism.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs
HOOPFALL_WEB_DEPS="$(bash scripts/web/build-deps.sh)"
export HOOPFALL_WEB_DEPS
cmake --preset web >/dev/null
cmake --build --preset web -j "${HOOPFALL_WEB_JOBS:-$(nproc)}"
