#!/usr/bin/env python3
"""Checks that the words app/web/index.html shows before the game starts are the table's own.

The page cannot read the text table (it is packed with the game's content), so it carries a copy
of its "page.*" texts, one object per language. This names every word of the copy that differs
from the table, and every language the copy lacks.

Usage: check_page_words.py <source root>
"""

import json
import pathlib
import re
import sys


def main():
    root = pathlib.Path(sys.argv[1])
    page = (root / "app" / "web" / "index.html").read_text(encoding="utf-8")
    table = json.loads((root / "content" / "texts.json").read_text(encoding="utf-8"))["texts"]
    faults = []
    copies = {}
    for block in re.findall(r"\{\s*lang:[^{}]*\}", page):
        words = dict(re.findall(r'(\w+): "([^"]*)"', block))
        copies[words.get("lang", "")[:2]] = words
    for language in ("en", "zh"):
        words = copies.get(language)
        if words is None:
            faults.append(f"index.html has no words in {language}")
            continue
        for name, text in words.items():
            if name == "lang":
                continue
            entry = table.get(f"page.{name}", {})
            if entry.get(language) != text:
                faults.append(f"index.html: {name} ({language}) is {text!r}, the table's page.{name} "
                              f"is {entry.get(language)!r}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
