#!/usr/bin/python3
"""Writes the characters the game can show, as UTF-8 text, for the browser build's glyph baker.

usage: game_characters.py OUTPUT FOLDER...

The characters are printable ASCII, the replacement character, and every other character written
in a text file under the FOLDERs (the content and the sources that hold the labels and the
line-breaking rules).
"""
import pathlib
import sys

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


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    output, folders = pathlib.Path(sys.argv[1]), sys.argv[2:]
    text = "".join(sorted(characters(folders)))
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
