#!/usr/bin/env python3
"""Sanitizer soak: random runs of the headless game through every screen.

Each run starts from the save the previous run left and grows a script of presses one at a
time: the game is replayed to the end of the script, the state snapshot says which screens are
open, and the next press is a control of the one the player sees (or a tap on the shaft while a
run is on). A press that does not land (a control hidden on that screen, a screen still coming
in) is replaced by another control of the same screen, so the scripts hold only presses that
land. Sanitizer reports and crashes are findings; the report says which screens and controls
the soak reached.

    tools/soak.py                       # builds build-asan (address,undefined) when needed
    tools/soak.py --runs 40 --steps 30 --seed 7 --binary build-asan/hoopfall

Exit status: 0 when the soak found nothing, 1 otherwise.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The screen the UI holds current, with the prefix of its controls.
CURRENT = {
    "Home": "home", "Shop": "shop", "InGame": "game", "Revival": "revival",
    "GameOver": "gameover", "Spin": "spin", "Settings": "settings", "StarShop": "starshop",
    "Pause": "pause", "Rate": "rate", "Mission": "mission", "Unlock": "unlock",
    "DailyBonus": "daily",
}
# The screens of the snapshot with the prefix of their controls, topmost first when the current
# one is not open (a screen on its way in or out).
SCREENS = [
    ("unlock", "unlock"), ("mission", "mission"), ("rate", "rate"), ("starShop", "starshop"),
    ("dailyBonus", "daily"), ("spin", "spin"), ("settings", "settings"), ("pause", "pause"),
    ("reviveWait", "revivewait"), ("resumeWait", "resumewait"), ("revival", "revival"),
    ("gameOver", "gameover"), ("shop", "shop"), ("home", "home"), ("game", "game"),
]
BALLS = 32
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "ThreadSanitizer")
MISSED_MARKS = ("no such control on the screens yet", "EventSystem: cannot press",
                "EventSystem: the press on")


def top_screen(screens):
    """The prefix of the controls of the screen a player would touch now."""
    open_screens = screens["open"]
    # The tap-to-go-on overlays sit over every screen, the pop-ups (and the shop, which opens
    # from the pause and game-over screens too) over the screen they open on.
    for overlay, prefix in (("reviveWait", "revivewait"), ("resumeWait", "resumewait"),
                            ("unlock", "unlock"), ("mission", "mission"), ("rate", "rate"),
                            ("starShop", "starshop"), ("dailyBonus", "daily"), ("spin", "spin"),
                            ("shop", "shop")):
        if overlay in open_screens:
            return prefix
    prefix = CURRENT.get(screens["CurrentScreenID"])
    if prefix and any(p == prefix for s, p in SCREENS if s in open_screens):
        return prefix
    return next((p for s, p in SCREENS if s in open_screens), None)


def build(binary, jobs):
    folder = os.path.dirname(binary)
    if not os.path.exists(os.path.join(folder, "build.ninja")):
        subprocess.run(["cmake", "-S", ROOT, "-B", folder, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        "-DHOOPFALL_SANITIZE=address,undefined"], check=True)
    subprocess.run(["cmake", "--build", folder, "--target", "hoopfall", "-j", str(jobs)],
                   check=True)


def controls(binary):
    text = subprocess.run([binary, "--help"], capture_output=True, text=True, check=True).stdout
    names = []
    listing = False
    for line in text.splitlines():
        if line.startswith("Controls for --press"):
            listing = True
        elif listing and line.startswith("  ") and "." in line and " " not in line.strip():
            names.append(line.strip())
        elif listing and not line.strip():
            listing = False
    return names + ["shop.item.%d" % i for i in range(BALLS)]


def play(binary, save, seed, frames, presses, taps):
    """Replays the script on a copy of `save`; returns (snapshot or None, stderr, status)."""
    work = tempfile.mkdtemp(prefix="hoopfall-soak-")
    try:
        if os.path.exists(os.path.join(save, "prefs.db")):
            shutil.copy(os.path.join(save, "prefs.db"), work)
        args = [binary, "--headless", "--seed", str(seed), "--frames", str(frames),
                "--data-dir", work, "--dump-state", "-", "--ads", "reward"]
        for frame, name in presses:
            args += ["--press", "%d:%s" % (frame, name)]
        if taps:
            args += ["--tap-frames", ",".join(str(t) for t in taps)]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy",
                   ASAN_OPTIONS="detect_leaks=1:abort_on_error=0",
                   UBSAN_OPTIONS="print_stacktrace=1")
        done = subprocess.run(args, capture_output=True, text=True, env=env)
        try:
            snapshot = json.loads(done.stdout)
        except ValueError:
            snapshot = None
        return snapshot, done.stderr, done.returncode, work
    except BaseException:
        shutil.rmtree(work, ignore_errors=True)
        raise


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build-asan", "hoopfall"))
    parser.add_argument("--runs", type=int, default=12)
    parser.add_argument("--steps", type=int, default=24, help="presses per run")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4, help="build jobs")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    if args.binary == parser.get_default("binary"):
        build(binary, args.jobs)
    names = controls(binary)
    rng = random.Random(args.seed)
    save = tempfile.mkdtemp(prefix="hoopfall-soak-save-")
    seen_screens, pressed, findings, missed_lines = set(), set(), [], set()
    presses_made = missed = frames_played = taps_made = 0
    try:
        for run in range(args.runs):
            seed = rng.randrange(1 << 32)
            presses, taps, frame = [], [], 60
            snapshot, work = None, None
            # The last press, until a replay shows that it landed: (frame, untried controls).
            pending = None
            step = 0
            while True:
                snapshot, stderr, status, work_now = play(binary, save, seed, frame, presses, taps)
                if work:
                    shutil.rmtree(work, ignore_errors=True)
                work = work_now
                command = "run %d step %d: seed %d, %d presses" % (run, step, seed, len(presses))
                if status != 0 or snapshot is None:
                    findings.append("%s: exit status %d" % (command, status))
                for mark in SANITIZER_MARKS:
                    if mark in stderr:
                        findings.append("%s: %s" % (command, mark))
                if status != 0 or snapshot is None:
                    break
                misses = [l.strip() for l in stderr.splitlines()
                          if any(m in l for m in MISSED_MARKS)]
                if pending and misses:
                    # Every earlier press landed, so the miss is the last one's: the game is
                    # replayed to that frame with another control of the same screen.
                    missed += 1
                    missed_lines.update(misses)
                    at, untried = pending
                    presses.pop()
                    frame = at
                    if untried:
                        name = untried.pop(rng.randrange(len(untried)))
                        presses.append((frame, name))
                        pending = (frame, untried)
                        frame += rng.randint(45, 160)
                        continue
                    # Nothing on that screen takes a press yet: let the game run on a little.
                    frame += rng.randint(20, 60)
                    pending = None
                    continue
                pending = None
                if step == args.steps:
                    break
                step += 1
                open_screens = snapshot["screens"]["open"]
                seen_screens.update(open_screens)
                top = top_screen(snapshot["screens"])
                # Long enough for the screen a press opens to finish coming in.
                wait = rng.randint(45, 160)
                roll = rng.random()
                if top == "game" and roll < 0.45:
                    # A run is on: taps on the shaft until the next press.
                    window = list(range(frame, frame + wait, rng.randint(8, 30)))
                    taps += window
                    taps_made += len(window)
                elif top == "game" and roll < 0.85:
                    pass  # the ball falls on its own, into a hoop or a hazard
                elif top:
                    choices = [n for n in names if n.split(".")[0] == top]
                    name = choices.pop(rng.randrange(len(choices)))
                    presses.append((frame, name))
                    pending = (frame, choices)
                frame += wait
            for _, name in presses:
                pressed.add(name)
            presses_made += len(presses)
            frames_played += frame
            if work and snapshot is not None:
                # The next run starts from the save this one left.
                shutil.rmtree(save, ignore_errors=True)
                shutil.copytree(work, save)
            if work:
                shutil.rmtree(work, ignore_errors=True)
            print("run %d/%d: %d frames, %d presses, screens now %s" %
                  (run + 1, args.runs, frame, len(presses),
                   ",".join(snapshot["screens"]["open"]) if snapshot else "?"), flush=True)
    finally:
        shutil.rmtree(save, ignore_errors=True)

    all_screens = [s for s, _ in SCREENS] + ["background"]
    print()
    print("runs %d, frames %d, presses %d (all landed), taps %d" %
          (args.runs, frames_played, presses_made, taps_made))
    print("screens reached %d/%d: %s" % (len(seen_screens & set(all_screens)), len(all_screens),
                                         ", ".join(sorted(seen_screens))))
    never = sorted(set(all_screens) - seen_screens)
    print("screens never reached: %s" % (", ".join(never) or "none"))
    named = [n for n in names if not n.startswith("shop.item.")]
    print("controls pressed %d/%d (+%d shop items)" %
          (len([n for n in pressed if n in named]), len(named),
           len([n for n in pressed if n.startswith("shop.item.")])))
    print("controls never pressed: %s" %
          (", ".join(sorted(set(named) - pressed)) or "none"))
    print("findings: %d" % len(findings))
    for f in findings[:50]:
        print("  " + f)
    if missed:
        print("presses that did not land and were replaced by another control: %d" % missed)
        for line in sorted(missed_lines)[:20]:
            print("    " + line)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
