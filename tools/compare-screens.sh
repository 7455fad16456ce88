#!/usr/bin/env bash
# Renders every screen of the game headless from two commits with the same commands and
# compares the pictures pixel for pixel and the state snapshots line for line.
#
#   tools/compare-screens.sh BASE [HEAD]      (HEAD defaults to the working tree)
#
# Each commit is checked out into a temporary worktree and only the game binary is built.
# Set KEEP=DIR to keep the pictures and snapshots (DIR/base, DIR/head). Exit status 0 when
# every picture and snapshot is the same.
set -euo pipefail

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
base=${1:?usage: tools/compare-screens.sh BASE [HEAD]}
head=${2:-}
jobs=${JOBS:-4}
work=$(mktemp -d)
out=${KEEP:-$work/out}
trap 'git -C "$repo" worktree remove --force "$work/base" >/dev/null 2>&1 || true;
      git -C "$repo" worktree remove --force "$work/head" >/dev/null 2>&1 || true;
      rm -rf "$work"' EXIT

build() {  # build NAME COMMIT-or-empty -> prints the binary
    local name=$1 commit=$2 src
    if [ -n "$commit" ]; then
        git -C "$repo" worktree add --detach "$work/$name" "$commit" >/dev/null 2>&1
        src=$work/$name
    else
        src=$repo
    fi
    cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$work/build-$name" -j "$jobs" --target hoopfall >/dev/null
    echo "$work/build-$name/hoopfall"
}

yesterday=$(date -d yesterday '+%Y-%m-%d %H:%M:%S')
stats49='GameStats={"SwishCount":0,"ContinueCount":0,"GamePlayCount":49,"TotalScore":0}'
# Every segment carries the prize-board item; one tap puts the ball on it.
spin="--set StageManager.itemRate=100 --set StageManager.reverseRate=-1 --press 60:home.play --tap-frames 280"
# name | arguments after the common ones (each screen settled after its opening tween)
cases=(
    "home|--frames 90"
    "hud|--press 60:home.play --frames 150"
    "pause|--press 60:home.play --press 100:game.pause --frames 160"
    "settings|--press 60:home.settings --frames 110"
    "rate|--press 60:home.rate --frames 110"
    "shop|--press 60:home.shop --frames 120"
    "starshop|--press 60:home.shop --press 100:shop.stars --frames 150"
    "mission|--press 60:home.shop --press 100:shop.item.12 --frames 150"
    "daily|--pref LastLogin=\"$yesterday\" --press 60:home.play --press 100:game.pause --press 140:pause.home --frames 200"
    "daily-claimed|--pref LastLogin=\"$yesterday\" --press 60:home.play --press 100:game.pause --press 140:pause.home --press 200:daily.claim --frames 260"
    "revival|--press 60:home.play --frames 420"
    "revivewait|--ads reward --press 60:home.play --press 400:revival.video --frames 900"
    "gameover|--press 60:home.play --frames 720"
    "unlock|--pref '$stats49' --press 60:home.play --frames 800"
    "spin|$spin --frames 500"
    "resumewait|$spin --press 500:spin.close --frames 560"
)

render() {  # render BINARY DIR
    local bin=$1 dir=$2 entry name args
    mkdir -p "$dir"
    for entry in "${cases[@]}"; do
        name=${entry%%|*}
        args=${entry#*|}
        # The preference values are JSON: quote their text as the command line expects.
        eval "set -- $args"
        local argv=()
        while [ $# -gt 0 ]; do
            if [ "$1" = --pref ]; then
                local kv=$2 key=${2%%=*} value=${2#*=}
                case $value in ''|*[!0-9]*) kv="$key='$value'" ;; esac
                argv+=(--pref "$kv")
                shift 2
            else
                argv+=("$1")
                shift
            fi
        done
        (cd "$dir" && "$bin" --headless --pref TutDone=1 "${argv[@]}" \
            --screenshot "$name.png" --dump-state "$name.json" >/dev/null 2>&1)
        # The snapshot's clock readings differ from run to run; everything else must not.
        python3 - "$dir/$name.json" <<'PY'
import json, sys
path = sys.argv[1]
state = json.load(open(path))
state.pop("realTime", None)
state["log"] = [line for line in state.get("log", []) if "ms" not in line]
json.dump(state, open(path, "w"), indent=1, sort_keys=True)
PY
    done
}

echo "building $base ..."
base_bin=$(build base "$base")
echo "building ${head:-the working tree} ..."
head_bin=$(build head "$head")
render "$base_bin" "$out/base"
render "$head_bin" "$out/head"

status=0
printf '%-14s %-22s %s\n' screen picture snapshot
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    if cmp -s "$out/base/$name.png" "$out/head/$name.png"; then
        picture="identical"
    else
        picture="$(python3 "$repo/tools/screens/png_diff.py" "$out/base/$name.png" "$out/head/$name.png")"
        [ "$picture" = "0 pixels differ" ] && picture="identical" || status=1
    fi
    if cmp -s "$out/base/$name.json" "$out/head/$name.json"; then
        snapshot="identical"
    else
        snapshot="differs: $(diff "$out/base/$name.json" "$out/head/$name.json" | grep -c '^[<>]' || true) lines"
        status=1
    fi
    printf '%-14s %-22s %s\n' "$name" "$picture" "$snapshot"
done
exit $status
