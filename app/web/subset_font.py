#!/usr/bin/python3
"""Cuts the game's font down to the characters the game can show, for the browser download.

usage: subset_font.py FONT OUTPUT FOLDER...

FONT is the desktop's font (a collection is fine: its Simplified Chinese face is taken, as the
glyph atlas takes it). The characters kept are printable ASCII, the replacement character, and
every other character written in a text file under the FOLDERs (the content and the sources that
hold the labels and the line-breaking rules).
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT_SUFFIXES = {".json", ".txt", ".cpp", ".h"}


def characters(folders):
    found = {chr(c) for c in range(0x20, 0x7F)} | {"\ufffd"}
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if not path.is_file() or path.suffix not in TEXT_SUFFIXES:
                continue
            try:
                text = path.read_text(encoding="utf-8")
            except (UnicodeDecodeError, OSError):
                continue
            found.update(c for c in text if ord(c) >= 0x80)
    return found


def chosen_face(font_file):
    with open(font_file, "rb") as f:
        collection = f.read(4) == b"ttcf"
    if not collection:
        return TTFont(font_file)
    faces = TTCollection(font_file).fonts
    for face in faces:
        name = face["name"].getDebugName(4) or ""
        if "SC" in name.split() or "Simplified" in name:
            return face
    return faces[0]


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font_file, output, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    font = chosen_face(font_file)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(characters(folders))))
    subsetter.subset(font)
    pathlib.Path(output).parent.mkdir(parents=True, exist_ok=True)
    font.save(output)


if __name__ == "__main__":
    main()
