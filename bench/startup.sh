#!/usr/bin/env bash
# Time from exec to the first frame: runs the game headless for one frame ten times and prints
# each time and the median, in milliseconds. Each time ends when the state snapshot written
# after that frame begins to arrive, so it also holds the snapshot's making (an upper bound).
# The clock is bash's own, so no helper process is timed along with the game.
# The game keeps its pictures and sounds in a cache folder of its own here: by default one untimed
# run fills it and the ten read it (a launch after the first); with --cold every run starts from an
# empty one (a first launch).
#
#   bench/startup.sh [--cold] [build-folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cold=0
if [[ "${1:-}" == --cold ]]; then cold=1; shift; fi
game="${1:-$root/build}/hoopfall"
[[ -x "$game" ]] || { echo "startup.sh: no game binary at $game (build first)" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
export XDG_CACHE_HOME="$cache"
((cold)) || "$game" --headless --frames 1 --dump-state - >/dev/null 2>&1
times=()
for _ in $(seq 10); do
    if ((cold)); then rm -rf "$cache" && mkdir "$cache"; fi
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
