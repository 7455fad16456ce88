#!/usr/bin/env python3
"""Writes the shaft's segment files from their descriptions.

    python3 tools/segments/make_segments.py [index ...]

Writes content/segments/TrapGroup<N>.json for every described segment (or the given indices) and
the list of segments that must not be mirrored into content/stage.json. Segment 1 and the
tutorial are authored by hand and left alone.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import designs_easy  # noqa: E402
import designs_middle  # noqa: E402
import designs_hard  # noqa: E402
from shaft import dump  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FOLDER = os.path.join(ROOT, "content", "segments")
HAND_MADE_FIXED = [-3, -2, -1]


def main(argv):
    wanted = {int(a) for a in argv}
    segments = [f() for f in designs_easy.DESIGNS + designs_middle.DESIGNS + designs_hard.DESIGNS]
    seen = set()
    for s in segments:
        if s.index in seen:
            raise SystemExit(f"segment {s.index} is described twice")
        seen.add(s.index)
        if not wanted or s.index in wanted:
            dump(s, FOLDER)
    fixed = HAND_MADE_FIXED + sorted(s.index for s in segments if not s.flippable)
    stage_file = os.path.join(ROOT, "content", "stage.json")
    with open(stage_file) as f:
        stage = json.load(f)
    stage["StageManager"]["listTrapsNotFlippable"] = fixed
    with open(stage_file, "w") as f:
        json.dump(stage, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1:])
