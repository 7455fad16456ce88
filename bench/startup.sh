#!/usr/bin/env bash
# Time from exec to the first frame: runs the game headless for one frame ten times and prints
# each time and the median, in milliseconds. Each time ends when the state snapshot written
# after that frame begins to arrive, so it also holds the snapshot's making (an upper bound).
# The clock is bash's own, so no helper process is timed along with the game.
#
#   bench/startup.sh [build-folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build}/hoopfall"
[[ -x "$game" ]] || { echo "startup.sh: no game binary at $game (build first)" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
times=()
for _ in $(seq 10); do
    start=${EPOCHREALTIME//[.,]/}
    exec 3< <("$game" --headless --frames 1 --dump-state - 2>/dev/null)
    IFS= read -r -n 1 -u 3 _ || true
    end=${EPOCHREALTIME//[.,]/}
    cat <&3 >/dev/null
    exec 3<&-
    times+=($(((end - start) / 1000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "runs (ms): ${times[*]}"
echo "median exec to first frame: $(((sorted[4] + sorted[5]) / 2)) ms"
