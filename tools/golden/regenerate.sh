#!/usr/bin/env bash
# Rewrites the golden state snapshots in tests/golden/ from the runs listed in
# tests/golden/runs.txt, using the game binary of a build folder (default: build).
#
# The golden files pin the game's behaviour so that engine work (frame order, physics sync,
# caching) can be checked to change nothing. Regenerate them only when the game is meant to
# behave differently (new segments, tuning, screens, sounds), and say so in the commit.
#
#   tools/golden/regenerate.sh [build-folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${1:-$root/build}/hoopfall"
[[ -x "$game" ]] || { echo "regenerate.sh: no game binary at $game (build first)" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
while read -r name args; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    # shellcheck disable=SC2086  # the flags are meant to split into words
    "$game" --headless $args --dump-state "$root/tests/golden/$name.json" >/dev/null 2>&1
    echo "wrote tests/golden/$name.json"
done <"$root/tests/golden/runs.txt"
