#!/usr/bin/env python3
"""Checks that the browser's glyph atlas will hold every character of the text table.

The browser build bakes only the characters app/web/game_characters.py collects from the folders
its CMakeLists names; a text whose characters it misses would show as boxes in the browser
alone. This collects them as the build does and names every table text with a character left
out, in any language.

Usage: check_table_glyphs.py <source root>
"""

import json
import pathlib
import re
import sys


def main():
    root = pathlib.Path(sys.argv[1])
    sys.path.insert(0, str(root / "app" / "web"))
    import game_characters  # noqa: E402

    cmake = (root / "app" / "web" / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"set\(UNSTACK_WEB_TEXT_FOLDERS ([^)]*)\)", cmake)
    if not match:
        sys.exit("app/web/CMakeLists.txt no longer sets UNSTACK_WEB_TEXT_FOLDERS")
    folders = [str(root / folder) for folder in match.group(1).split()]
    baked = game_characters.characters(folders)

    table = json.loads((root / "content" / "texts.json").read_text(encoding="utf-8"))["texts"]
    faults = []
    for key, texts in table.items():
        for language, text in texts.items():
            missing = sorted({c for c in text if c not in baked and c != "\n"})
            if missing:
                faults.append(f"{key} ({language}): {''.join(missing)} not in the baked characters")
    if not table:
        faults.append("content/texts.json holds no texts")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
