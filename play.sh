#!/usr/bin/env bash
# Builds Hoopfall and opens the game window. Arguments go to the game.
# ./play.sh --web builds the browser version instead and serves it on 127.0.0.1 (the port is
# printed); HOOPFALL_WEB_HOST=0.0.0.0 serves it to the local network, for a phone.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  bash scripts/install-deps.sh --web
  bash scripts/web/build.sh >/dev/null
  exec node scripts/web/serve.mjs build-web/site --host "${HOOPFALL_WEB_HOST:-127.0.0.1}" \
    --port "${HOOPFALL_WEB_PORT:-0}"
fi
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target hoopfall
exec ./build/hoopfall "$@"
