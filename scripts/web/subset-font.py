#!/usr/bin/python3
"""Writes the two DejaVu faces the game draws with, cut down to the characters it can show:
printable ASCII and Latin-1, and every other character in the given source and content folders.
Usage: subset-font.py OUT_DIR FOLDER..."""
import json
import pathlib
import sys

from fontTools import subset

FACES = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/dejavu")


def characters(folders):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix not in (".cpp", ".h", ".json") or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8")
            chars |= set(text)
            if path.suffix == ".json":
                # Escaped characters count as the ones they stand for.
                chars |= set(json.dumps(json.loads(text), ensure_ascii=False))
    return sorted(c for c in chars if c.isprintable())


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    text = "".join(characters(sys.argv[2:]))
    for face in FACES:
        options = subset.Options()
        options.hinting = False
        options.layout_features = ["kern", "liga"]
        font = subset.load_font(str(FONT_DIR / face), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        subset.save_font(font, str(out / face), options)


if __name__ == "__main__":
    main()
