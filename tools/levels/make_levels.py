#!/usr/bin/env python3
"""Writes the level pack: every shape file under content/levels/ and the level lists of
content/config.json (the authored levels in play order and the pool for endless play).

    tools/levels/make_levels.py [--content DIR] [--list]

The shapes come from the builders in shapes.py, figures.py, creatures.py and things.py. Each
entry below names a shape file and how to build it; the container scale and the object count
follow from the shape, the time budget from how long the careful simulated player takes (see
`entry`). The rest of config.json is left as it is.

Afterwards run check_levels.py (the test command does): the pack must validate, every level must
clear with at most three hints, the careful player must clear it in time, and no level may be
much harder than the three before it unless PEAKS names it. To set the time budgets again after
changing shapes:

    check_levels.py --tool T --measure tools/levels/measured.json && make_levels.py
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import creatures  # noqa: E402
import figures as f  # noqa: E402
import shapes as s  # noqa: E402
import things  # noqa: E402

# The living and made things of creatures.py and things.py by name.
SHAPES = dict(creatures.LEVELS + things.LEVELS)

# Levels 63 on, in play order: eleven rounds of eight, each rising to its hardest level (a peak,
# its sixth), then a rest (one of the pack's easiest shapes) and a step back up. The order follows
# the simulated players' difficulty of each shape (check_levels.py).
LATER = [
    "sword", "teapot", "hammer", "swan", "rocket_ship", "jellyfish",
    "word_yes", "sheep", "submarine", "carrot", "barn", "sailing_ship",
    "rabbit", "dolphin", "word_fun", "skeleton_key", "tepee", "oak_tree",
    "word_zoo", "guitar", "bell", "bird_flight", "word_play", "fox",
    "tulip", "butterfly", "flying_saucer", "whale", "alarm_clock", "acorn",
    "crab", "cherries", "tram", "mug_saucer", "penguin", "mouse",
    "pig", "palm_tree", "seahorse", "word_love", "hot_air_balloon", "abc_steps",
    "sunflower", "leaf", "truck", "tractor", "camel", "dinosaur",
    "table_lamp", "old_telephone", "igloo", "aeroplane", "candle", "church",
    "bicycle", "helicopter", "bus", "flower_pot", "hedgehog", "hourglass",
    "cow", "camera", "gift_box", "bee", "bottle", "elephant",
    "owl", "digits_123", "treasure_chest", "knight", "apple", "step_temple",
    "tower_bridge", "saguaro", "spider", "rook", "skyscraper", "sports_car",
    "scooter", "snail", "train_engine", "dice", "trophy", "horse",
    "lantern", "arch_gate", "king", "television",
]

# Authored levels, in play order: after the lessons, by rising size and hints needed (as
# `unstack-tool solve --all` reports them). Levels 1 and 5 play the authored containers of
# content/templates/; their shapes only give the cube count that progress is measured on.
LEVELS = [
    ("tutorial_1", lambda: s.box(2, 2, 2)),
    ("bar_4", lambda: s.box(4, 1, 2)),
    ("plus_small", lambda: f.plus_sign(2, 2)),
    ("slab_3x3x2", lambda: s.box(3, 2, 3)),
    ("tutorial_5", lambda: s.box(2, 2, 2)),
    ("step_4", lambda: s.stairs(2, 4, 1)),
    ("letter_u", lambda: s.word("U", 2)),
    ("frame_5", lambda: s.frame(5, 5, 5)),
    ("key", lambda: f.key()),
    ("chair", lambda: f.chair()),
    ("arch_small", lambda: f.arch(5, 4, 2)),
    ("letter_t", lambda: s.word("T", 2)),
    ("table", lambda: f.table()),
    ("star", lambda: f.star(1)),
    ("giraffe", lambda: f.giraffe()),
    ("block_3", lambda: s.box(3, 3, 3) - {(2, 2, 2)}),
    ("ring_small", lambda: s.ring(4.2, 2.2, 2)),
    ("wheel", lambda: f.wheel()),
    ("frame_8", lambda: s.frame(8, 8, 8)),
    ("cactus", lambda: f.cactus()),
    ("tower", lambda: f.tower(7, 16)),
    ("pyramid_6", lambda: s.step_pyramid(6)),
    ("umbrella", lambda: f.umbrella()),
    ("slab_10", lambda: s.slab(10, 10)),
    ("branching_tree", lambda: f.branching_tree()),
    ("bridge", lambda: f.bridge()),
    ("turtle", lambda: f.turtle()),
    ("crown", lambda: f.crown()),
    ("mushroom", lambda: f.mushroom()),
    ("helix", lambda: f.double_helix()),
    ("dog", lambda: f.dog()),
    ("house", lambda: f.house()),
    ("frame_12", lambda: s.frame(12, 12, 12)),
    ("heart", lambda: f.heart(2)),
    ("word_hi", lambda: s.word("HI", 2)),
    ("robot", lambda: f.robot()),
    ("cat", lambda: f.cat()),
    ("anchor", lambda: f.anchor()),
    ("cube_4", lambda: s.box(4, 4, 4)),
    ("pine_tree", lambda: f.pine_tree()),
    ("pyramid_8", lambda: s.step_pyramid(8)),
    ("windmill", lambda: f.windmill()),
    ("duck", lambda: f.duck()),
    ("car", lambda: f.car()),
    ("boat", lambda: f.boat()),
    ("rocket", lambda: f.rocket()),
    ("big_heart", lambda: f.big_heart(1)),
    ("shell_6", lambda: s.shell(6, 6, 6)),
    ("word_joy", lambda: s.word("JOY", 1, 1, 2)),
    ("space_frame", lambda: f.space_frame()),
    ("cup", lambda: f.cup()),
    ("snake", lambda: SHAPES["snake"]()),
    ("pyramid_9", lambda: s.step_pyramid(9)),
    ("slab_16", lambda: s.slab(16, 16)),
    ("word_stack", lambda: s.word("STACK", 1, 1, 2)),
    ("stairs_6", lambda: s.stairs(4, 6, 2)),
    ("ring_large", lambda: s.ring(10.5, 8.2, 2)),
    ("lighthouse", lambda: f.lighthouse()),
    ("castle", lambda: f.castle(8, 4)),
    ("dumbbell", lambda: f.dumbbell()),
    ("fish", lambda: f.fish(2)),
    ("snowman", lambda: f.snowman()),
] + [(name, SHAPES[name]) for name in LATER]

# The pool that endless play draws from once the list above is done.
POOL = [
    ("pool_frame_10", lambda: s.frame(10, 10, 10)),
    ("pool_space_frame", lambda: f.space_frame(14, 8)),
    ("pool_star", lambda: f.star(2)),
    ("pool_heart", lambda: f.big_heart(1)),
    ("pool_castle", lambda: f.castle(11, 4)),
    ("pool_tree", lambda: f.branching_tree(11, 5)),
    ("pool_rocket", lambda: f.rocket(2, 10)),
    ("pool_wheel", lambda: f.wheel(7)),
    ("pool_ring", lambda: s.ring(8.5, 5.5, 2)),
    ("pool_helix", lambda: f.double_helix(3, 18, 2)),
    ("pool_ziggurat", lambda: s.step_pyramid(12, step=4)),
    ("pool_hollow_pyramid", lambda: f.pyramid_hollow(14)),
    ("pool_slab", lambda: s.slab(14, 14)),
    ("pool_table", lambda: f.table(10, 8, 5)),
    ("pool_pagoda", lambda: f.pagoda()),
    ("pool_arcade", lambda: f.arcade()),
    ("pool_windmill", lambda: f.windmill()),
    ("pool_bridge", lambda: f.bridge(17, 3)),
    ("pool_linked_rings", lambda: f.linked_rings()),
    ("pool_dog", lambda: f.dog()),
    ("pool_cat", lambda: f.cat()),
    ("pool_frame_row", lambda: f.frame_row()),
    ("pool_anchor", lambda: f.anchor()),
    ("pool_umbrella", lambda: f.umbrella()),
    ("pool_crown", lambda: f.crown()),
    ("pool_snowflake", lambda: f.snowflake()),
    ("pool_boat", lambda: f.boat()),
    ("pool_tower", lambda: f.tower(9, 20)),
    ("pool_word_fun", lambda: s.word("WOW", 1, 1, 2)),
    ("pool_octahedron", lambda: s.octahedron_shell(6)),
    ("pool_spiral", lambda: s.spiral_stairs(4, 14)),
    ("pool_word_zen", lambda: s.word("ZEN", 1, 1, 2)),
] + creatures.POOL + things.POOL


# Levels that may be harder than the three before them by more than the check allows; the two
# levels after a peak get a roomier clock, as a rest.
PEAKS = {"block_3", "duck", "pyramid_9", "stairs_6", "arch_gate"}

# The careful simulated player's time per shape, in seconds of play (check_levels.py writes it).
MEASURED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "measured.json")

# A level's Seconds are the careful player's time times a margin that narrows along the pack, from
# FIRST_MARGIN at the first level to LAST_MARGIN at the last; a rest after a peak gets REST_MARGIN
# more, and the pool, drawn in any order, POOL_MARGIN. Rounded up to five seconds, never under
# MIN_SECONDS.
FIRST_MARGIN = 2.0
LAST_MARGIN = 1.4
REST_MARGIN = 0.25
POOL_MARGIN = 1.5
MIN_SECONDS = 30


def read_measured():
    try:
        with open(MEASURED) as f:
            return json.load(f)
    except FileNotFoundError:
        return {}


def seconds_for(name, cells, margin, measured):
    """The time budget: from the careful player's time when it was measured, else from the cubes."""
    if name in measured:
        return max(MIN_SECONDS, int(math.ceil(measured[name] * margin / 5.0)) * 5)
    return int(math.ceil((40 + 1.5 * len(cells)) / 10.0)) * 10


def even(cells):
    """Cubes are built in pairs: drop the topmost, last cell of an odd shape."""
    cells = set(cells)
    if len(cells) % 2:
        cells.remove(max(cells, key=lambda c: (c[1], c[0], c[2])))
    return cells


def shape_text(cells):
    w, h, d = s.extent(cells)
    ordered = sorted(cells, key=lambda c: (c[1], c[2], c[0]))
    voxels = [{"id": i, "x": x, "y": y, "z": z} for i, (x, y, z) in enumerate(ordered)]
    return json.dumps({"dimension": [{"width": w, "height": h, "depth": d}], "voxels": voxels},
                      separators=(",", ":")) + "\n"


def entry(name, cells, position, margin, measured):
    """The level record: a time budget from the careful player's time, a scale that frames the
    shape and an object count whose difficulty figure rises along the pack."""
    n = len(cells)
    w, h, d = s.extent(cells)
    longest = max(w, h, d) + 1
    seconds = seconds_for(name, cells, margin, measured)
    scale = round(min(1.0, max(0.3, 6.0 / longest)), 2)
    difficulty = 1.0 + 4.0 * position
    objects = max(1, round(difficulty * (n // 3)))
    return {"Scale": scale, "Seconds": seconds, "ObjectsCount": objects,
            "LevelShape": f"levels/{name}.json"}


def build(table):
    out = []
    for name, make in table:
        cells = even(s.normalise(make()))
        out.append((name, cells))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=os.path.join(here, "..", "..", "content"))
    parser.add_argument("--list", action="store_true", help="print the shapes, write nothing")
    args = parser.parse_args()

    levels = build(LEVELS)
    pool = build(POOL)
    names = [n for n, _ in levels + pool]
    if len(set(names)) != len(names):
        sys.exit("make_levels: two shapes share a name")
    if args.list:
        for i, (name, cells) in enumerate(levels, 1):
            print(f"level {i:3}  {name:22} cubes {len(cells):4}  extent {s.extent(cells)}")
        for i, (name, cells) in enumerate(pool):
            print(f"pool  {i:3}  {name:22} cubes {len(cells):4}  extent {s.extent(cells)}")
        return

    content = os.path.abspath(args.content)
    level_dir = os.path.join(content, "levels")
    os.makedirs(level_dir, exist_ok=True)
    for old in os.listdir(level_dir):
        if old.endswith(".json") and old[:-5] not in names:
            os.remove(os.path.join(level_dir, old))
    for name, cells in levels + pool:
        with open(os.path.join(level_dir, name + ".json"), "w") as out:
            out.write(shape_text(cells))

    config_path = os.path.join(content, "config.json")
    with open(config_path) as f_in:
        config = json.load(f_in)
    measured = read_measured()
    unmeasured = [n for n, _ in levels + pool if n not in measured]
    if unmeasured:
        print(f"no careful player's time yet for {', '.join(unmeasured)}: their Seconds follow the cubes")
    last = max(1, len(levels) - 1)
    records = []
    for i, (name, cells) in enumerate(levels):
        margin = FIRST_MARGIN + (LAST_MARGIN - FIRST_MARGIN) * i / last
        if any(levels[j][0] in PEAKS for j in (i - 1, i - 2) if j >= 0):
            margin += REST_MARGIN
        records.append(entry(name, cells, i / last, margin, measured))
    config["GameLevels"] = records
    config["InfinityLevelSettings"] = {
        "GameLevels": [entry(n, c, 1.0, POOL_MARGIN, measured) for n, c in pool]}
    with open(config_path, "w") as f_out:
        json.dump(config, f_out, indent=2)
        f_out.write("\n")
    print(f"wrote {len(levels)} levels and {len(pool)} pool entries to {content}")


if __name__ == "__main__":
    main()
