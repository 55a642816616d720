#!/usr/bin/env python3
"""Checks that every include runs down the house.

The top level: engine at the bottom; game, platform and render on it, each knowing only the
engine; app, tools and bench on top. Inside game/ the folders stand in the order of
game/LAYERS, bottom first: a file may include its own folder and the folders below it, never one
above. Every include that runs up is printed as file:line with the rule it breaks, and the check
fails.

Usage: check_layers.py <source root>
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

# What each top-level folder may include, besides itself.
TOP = {
    "engine": set(),
    "game": {"engine"},
    "platform": {"engine"},
    "render": {"engine"},
}
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def game_layers(root):
    order = []
    for line in (root / "game" / "LAYERS").read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            order.append(line)
    return {name: rank for rank, name in enumerate(order)}


def includes(path):
    with path.open(encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def check(root):
    ranks = game_layers(root)
    faults = []
    folders = set()
    for top, allowed in TOP.items():
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            rel = path.relative_to(root)
            own = rel.parts[1] if top == "game" and len(rel.parts) > 2 else None
            if top == "game" and own is not None:
                folders.add(own)
                if own not in ranks:
                    faults.append(f"{rel}: the folder game/{own} has no place in game/LAYERS")
                    continue
            for number, target in includes(path):
                parts = target.split("/")
                head = parts[0]
                if head not in TOP and head not in ("app", "tools", "bench", "tests"):
                    continue  # a library's header
                if head != top and head not in allowed:
                    faults.append(f"{rel}:{number}: {top}/ includes {target}, and {top}/ may include "
                                  f"only {', '.join(sorted(allowed | {top}))}")
                    continue
                if top == "game" and head == "game" and own is not None and len(parts) > 2:
                    other = parts[1]
                    if other not in ranks:
                        faults.append(f"{rel}:{number}: includes {target}, whose folder has no "
                                      f"place in game/LAYERS")
                    elif ranks[other] > ranks[own]:
                        faults.append(f"{rel}:{number}: game/{own} includes {target}, and game/{other} "
                                      f"stands above game/{own}")
    for name in ranks:
        if name not in folders:
            faults.append(f"game/LAYERS names {name}, and game/ has no such folder")
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    faults = check(pathlib.Path(sys.argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) run up the house", file=sys.stderr)
        return 1
    print("every include runs down the house")
    return 0


if __name__ == "__main__":
    sys.exit(main())
