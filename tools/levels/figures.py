"""Recognisable figures for the level pack, built from the shapes module's pieces."""

import math

from shapes import (
    ball,
    box,
    cylinder,
    disc,
    frame,
    helix,
    picture,
    ring,
    shell,
    shift,
    step_pyramid,
)


def heart(thickness=2):
    return picture(
        [
            ".##...##.",
            "####.####",
            "#########",
            "#########",
            ".#######.",
            "..#####..",
            "...###...",
            "....#....",
        ],
        thickness,
    )


def big_heart(thickness=1):
    return picture(
        [
            "..####.....####..",
            ".######...######.",
            "########.########",
            "#################",
            "#################",
            "#################",
            ".###############.",
            "..#############..",
            "...###########...",
            "....#########....",
            ".....#######.....",
            "......#####......",
            ".......###.......",
            "........#........",
        ],
        thickness,
    )


def star(thickness=1):
    return picture(
        [
            "......#......",
            ".....###.....",
            ".....###.....",
            "#############",
            ".###########.",
            "..#########..",
            "...#######...",
            "..####.####..",
            "..###...###..",
            ".##.......##.",
        ],
        thickness,
    )


def house(w=6, d=5, walls=4):
    """Hollow walls with a door and windows, and a pitched roof of slabs."""
    cells = set()
    for x, y, z in shell(w, walls, d):
        if y == walls - 1 and 0 < x < w - 1 and 0 < z < d - 1:
            continue  # no ceiling: the roof covers it
        if y == 0 and 0 < x < w - 1 and 0 < z < d - 1:
            continue  # no floor inside
        cells.add((x, y, z))
    mid = w // 2
    for y in range(2):
        cells.discard((mid, y, 0))  # the door
    cells.discard((1, 2, 0))
    cells.discard((w - 2, 2, 0))  # windows
    # A hipped roof: rings of the walls' outline, overhanging by one and shrinking to a ridge.
    for step in range(w):
        x0, x1 = step - 1, w - step
        z0, z1 = step - 1, d - step
        if x0 > x1 or z0 > z1:
            break
        for x in range(x0, x1 + 1):
            for z in range(z0, z1 + 1):
                if x in (x0, x1) or z in (z0, z1) or x1 - x0 < 2 or z1 - z0 < 2:
                    cells.add((x, walls + step, z))
    cells.add((w - 2, walls + 3, 1))
    cells.add((w - 2, walls + 4, 1))  # the chimney
    return cells


def pine_tree(levels=4, trunk=3):
    """Stacked rings of branches round a trunk: airy, few long lines."""
    cells = set()
    for y in range(trunk):
        cells.add((0, y, 0))
    y = trunk
    for lv in range(levels):
        radius = levels - lv + 1
        cells |= disc(radius, y, hollow_radius=radius - 1.6)
        for r in range(1, radius):
            for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                cells.add((dx * r, y, dz * r))
        cells.add((0, y, 0))
        cells.add((0, y + 1, 0))
        y += 2
    cells.add((0, y, 0))
    return cells


def branching_tree(height=9, spread=4):
    """A trunk that forks into branches, each ending in a small tuft of leaves."""
    cells = set()
    for y in range(height):
        cells.add((0, y, 0))
    tips = []
    for i, (dx, dz) in enumerate(((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, -1))):
        y0 = height // 2 + (i % 3)
        for s in range(1, spread + 1):
            cells.add((dx * s, y0 + s // 2, dz * s))
        tips.append((dx * spread, y0 + spread // 2, dz * spread))
    tips.append((0, height, 0))
    for tx, ty, tz in tips:
        for x in range(-1, 2):
            for z in range(-1, 2):
                cells.add((tx + x, ty + 1, tz + z))
        cells.add((tx, ty + 2, tz))
    return cells


def rocket(radius=2, body=8):
    cells = cylinder(radius + 0.5, body, hollow_radius=radius - 0.9)
    # The nose: discs shrinking to a point.
    y = body
    r = radius + 0.5
    while r > 0.4:
        cells |= disc(r, y, 0.5, 0.5)
        r -= 0.9
        y += 1
    # Four fins at the bottom.
    for (dx, dz) in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        for s in range(radius + 1, radius + 3):
            for yy in range(0, 3 - (s - radius - 1)):
                cells.add((dx * s + (1 if dx > 0 else 0), yy, dz * s + (1 if dz > 0 else 0)))
    return cells


def cat():
    """A sitting cat: body, head with ears, four legs and a curled tail."""
    cells = set()
    cells |= box(6, 3, 3, 0, 2, 0)  # body
    for x in (0, 4):
        for z in (0, 2):
            cells |= box(2 if x == 4 else 1, 2, 1, x if x == 0 else 5, 0, z)
    cells |= box(3, 3, 3, 5, 4, 0)  # head
    cells.add((5, 7, 0))
    cells.add((7, 7, 0))
    cells.add((5, 7, 2))
    cells.add((7, 7, 2))  # ears
    for x, y in ((-1, 4), (-2, 5), (-2, 6), (-1, 7)):
        cells.add((x, y, 1))  # the tail
    return cells


def dog():
    cells = set()
    cells |= box(7, 3, 3, 0, 3, 0)  # body
    for x in (0, 5):
        for z in (0, 2):
            cells |= box(2, 3, 1, x, 0, z)
    cells |= box(3, 3, 3, 6, 5, 0)  # head
    cells |= box(2, 2, 1, 9, 5, 1)  # snout
    cells.add((6, 8, 0))
    cells.add((6, 8, 2))  # ears
    cells |= {(-1, 6, 1), (-2, 7, 1), (-2, 8, 1)}  # tail
    return cells


def giraffe():
    cells = set()
    cells |= box(5, 2, 2, 0, 4, 0)
    for x in (0, 4):
        for z in (0, 1):
            cells |= box(1, 4, 1, x, 0, z)
    for y in range(6, 12):
        cells.add((4 + (y - 6) // 3, y, 0))
        cells.add((4 + (y - 6) // 3, y, 1))
    cells |= box(3, 2, 2, 6, 12, 0)
    cells |= {(6, 14, 0), (6, 14, 1)}
    cells |= {(-1, 5, 0), (-2, 4, 0)}
    return cells


def turtle():
    cells = set()
    for y, r in ((1, 4.2), (2, 3.6), (3, 2.6), (4, 1.4)):
        cells |= disc(r, y, 0.5, 0.5, hollow_radius=None if y == 4 else r - 1.5)
    for x, z in ((3, 3), (-3, 3), (3, -3), (-3, -3)):
        cells |= box(2, 1, 2, x if x > 0 else x - 1, 0, z if z > 0 else z - 1)
    cells |= box(2, 2, 3, 5, 1, -1)  # head
    cells.add((-5, 1, 0))  # tail
    return cells


def fish(thickness=2):
    return picture(
        [
            "......####........",
            "....########....##",
            "..############.###",
            ".#.###########.###",
            "################..",
            ".##############.##",
            "..############.###",
            "....########....##",
            "......####........",
        ],
        thickness,
    )


def snowman():
    cells = ball(3.6, hollow=2.2)
    cells |= shift(ball(2.6, hollow=1.2), dy=5)
    cells |= shift(ball(1.8), dy=9)
    cells |= {(0, 9, -3), (0, 9, -4)}  # the carrot nose
    cells |= shift(disc(2.2, 0, 0.5, 0.5), dy=11)  # the hat's brim
    cells |= shift(box(2, 2, 2, 0, 0, 0), dy=12)
    for i in range(3):
        cells |= {(3 + i, 6 + i, 0), (-3 - i, 6 + i, 0)}  # arms of twigs
    return cells


def duck():
    cells = set()
    for x, y, z in box(7, 3, 4):
        if (x in (0, 6)) and (z in (0, 3)):
            continue  # rounded corners
        cells.add((x, y, z))
    cells |= {(0, 3, 1), (0, 3, 2), (-1, 3, 1), (-1, 4, 1)}  # the tail
    cells |= box(2, 2, 2, 4, 3, 1)  # the neck
    cells |= box(3, 3, 3, 4, 5, 1)  # the head
    cells |= box(2, 1, 1, 7, 6, 2)  # the beak
    return cells


def mushroom():
    cells = set()
    for y in range(4):
        cells |= disc(1.2, y, 0.5, 0.5)
    cells |= disc(4.2, 4, 0.5, 0.5)
    cells |= disc(3.6, 5, 0.5, 0.5, hollow_radius=2.0)
    cells |= disc(2.4, 6, 0.5, 0.5)
    return cells


def table(w=8, d=6, h=4):
    cells = box(w, 1, d, 0, h, 0)
    for x in (0, w - 1):
        for z in (0, d - 1):
            cells |= box(1, h, 1, x, 0, z)
    return cells


def chair():
    cells = box(5, 1, 5, 0, 3, 0)
    for x in (0, 4):
        for z in (0, 4):
            cells |= box(1, 3, 1, x, 0, z)
    for y in range(4, 9):
        for x in range(5):
            if y in (4, 8) or x in (0, 2, 4):
                cells.add((x, y, 4))
    return cells


def bridge(span=13, width=3):
    """An arch bridge: a deck on two curving arches, with rails."""
    cells = set()
    half = span // 2
    for x in range(span):
        for z in range(width):
            cells.add((x, 5, z))
        cells.add((x, 6, 0))
        cells.add((x, 6, width - 1))
    for x in range(span):
        dx = x - half
        y = max(0, 4 - (dx * dx) // 9)
        for z in (0, width - 1):
            cells.add((x, y, z))
            if y < 4:
                cells.add((x, y + 1, z))
    return cells


def castle(n=9, h=4):
    """Four towers joined by walls with battlements and arched windows, hollow inside."""
    cells = set()
    for x, y, z in shell(n, h, n):
        if 0 < x < n - 1 and 0 < z < n - 1:
            continue
        along = z if x in (0, n - 1) else x
        if y in (1, 2) and along % 3 == 1 and 2 < along < n - 3:
            continue  # windows break the long runs of wall
        cells.add((x, y, z))
    for x in range(n):
        for z in range(n):
            if (x in (0, n - 1) or z in (0, n - 1)) and (x + z) % 2 == 0:
                cells.add((x, h, z))
    for tx in (0, n - 3):
        for tz in (0, n - 3):
            for x, y, z in shell(3, h + 3, 3):
                if y in (2, 4) and (x, z) in ((1, 0), (1, 2), (0, 1), (2, 1)):
                    continue  # loopholes
                cells.add((tx + x, y, tz + z))
            cells.add((tx + 1, h + 3, tz + 1))
    for y in range(2):
        cells.discard((n // 2, y, 0))
    return cells


def lighthouse():
    cells = set()
    for y in range(12):
        r = 2.6 - y * 0.08
        cells |= disc(r, y, 0.5, 0.5, hollow_radius=r - 1.3)
    cells |= disc(3.2, 12, 0.5, 0.5)
    for y in (13, 14):
        for x, z in ((-1, -1), (-1, 2), (2, -1), (2, 2)):
            cells.add((x, y, z))
    cells |= disc(2.2, 15, 0.5, 0.5)
    cells.add((0, 16, 0))
    cells.add((1, 16, 1))
    return cells


def windmill():
    cells = set()
    for y in range(10):
        r = 2.8 - y * 0.15
        cells |= disc(r, y, 0.5, 0.5, hollow_radius=r - 1.3)
    cells |= disc(1.6, 10, 0.5, 0.5)
    hub = (0, 8, -3)
    cells.add(hub)
    cells.add((0, 8, -2))
    for i in range(1, 7):
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            x, y = hub[0] + dx * i, hub[1] + dy * i
            cells.add((x, y, -3))
            if i > 2:
                cells.add((x + dy, y + dx, -3))
    return cells


def key():
    cells = ring(3.2, 1.8, 1, standing=True)
    cells = shift(cells, dx=0, dy=0)
    for x in range(3, 14):
        cells.add((x, 0, 0))
        cells.add((x, -1, 0))
    for x in (9, 11, 13):
        cells.add((x, -2, 0))
        cells.add((x, -3, 0))
    return cells


def anchor():
    return picture(
        [
            "......###......",
            ".....#...#.....",
            ".....#...#.....",
            "......###......",
            ".......#.......",
            "...#########...",
            ".......#.......",
            ".......#.......",
            "##.....#.....##",
            ".#.....#.....#.",
            ".##....#....##.",
            "..###..#..###..",
            "....#######....",
        ],
        2,
    )


def cup():
    cells = set()
    for y in range(7):
        cells |= disc(3.2, y, 0.5, 0.5, hollow_radius=None if y == 0 else 2.0)
    for y in range(1, 6):
        cells.add((4 if y in (1, 5) else 5, y, 0))
        cells.add((4 if y in (1, 5) else 5, y, 1))
    return cells


def boat():
    cells = set()
    for y, (w, d) in enumerate(((8, 3), (10, 3), (12, 5))):
        x0 = (12 - w) // 2
        for x, _, z in shell(w, 1, d) if y > 0 else box(w, 1, d):
            cells.add((x0 + x, y, z - d // 2))
    for y in range(3, 11):
        cells.add((6, y, 0))
    for y in range(4, 10):
        for x in range(7, 7 + (10 - y)):
            cells.add((x, y, 0))
    return cells


def car():
    cells = box(10, 2, 5, 0, 1, 0)  # the body
    cabin = box(5, 2, 5, 3, 3, 0)
    for x in (4, 6):
        cabin -= {(x, 4, 0), (x, 4, 4)}  # side windows
    cabin -= {(3, 4, z) for z in (1, 3)}  # the windscreen
    cells |= cabin
    for x in (1, 7):
        for z in (-1, 5):
            cells |= box(2, 2, 1, x, 0, z)  # wheels
    cells |= {(10, 2, 1), (10, 2, 3)}  # lamps
    return cells


def robot():
    cells = set()
    cells |= frame(5, 6, 3) | shift(box(3, 4, 1), 1, 1, 1)  # body
    cells |= shift(box(3, 3, 3), 1, 6, 0)  # head
    cells |= {(2, 9, 1), (2, 10, 1)}  # antenna
    for y in range(0, 4):
        cells |= {(1, y - 4, 1), (3, y - 4, 1)}  # legs
    for y in range(2, 6):
        cells |= {(-1, y, 1), (5, y, 1)}  # arms
    return cells


def crown():
    cells = ring(4.5, 3.2, 2)
    for x, y, z in ring(4.5, 3.2, 1):
        if (x + z) % 3 == 0:
            cells |= {(x, 2, z), (x, 3, z)}
    return cells


def cactus():
    cells = set()
    for y in range(12):
        cells |= {(x, y, z) for x in (0, 1) for z in (0, 1)}
    for y in range(4, 6):
        cells |= {(x, y, 0) for x in (2, 3, 4)} | {(x, y, 1) for x in (2, 3, 4)}
    for y in range(6, 10):
        cells |= {(4, y, 0), (4, y, 1)}
    for y in range(6, 8):
        cells |= {(x, y, 0) for x in (-1, -2)} | {(x, y, 1) for x in (-1, -2)}
    for y in range(8, 11):
        cells |= {(-2, y, 0), (-2, y, 1)}
    return cells


def umbrella():
    cells = set()
    for y, (r, h) in enumerate(((5.3, 4.0), (4.3, 2.6), (2.8, None))):
        cells |= disc(r, 8 + y, 0.5, 0.5, hollow_radius=h)
    for y in range(1, 9):
        cells.add((0, y, 0))
    cells |= {(1, 0, 0), (2, 0, 0), (2, 1, 0)}
    return cells


def dumbbell():
    cells = set()
    for x in range(3, 12):
        cells |= {(x, 0, 0), (x, 0, 1), (x, 1, 0), (x, 1, 1)}
    for x0 in (0, 12):
        for x in range(x0, x0 + 3):
            for y in range(-2, 4):
                for z in range(-2, 4):
                    if (y + 0.5 - 0.5) ** 2 + (z - 0.5) ** 2 <= 9.5:
                        cells.add((x, y, z))
    return cells


def tower(n=5, h=12):
    """A lattice tower narrowing to the top."""
    cells = set()
    for y in range(h):
        inset = y // 4
        size = n - 2 * inset
        if size < 1:
            break
        for x in range(size):
            for z in range(size):
                corner = x in (0, size - 1) and z in (0, size - 1)
                ring_row = y % 4 == 0 and (x in (0, size - 1) or z in (0, size - 1))
                if corner or ring_row:
                    cells.add((inset + x, y, inset + z))
    return cells


def arch(w=7, h=6, d=2):
    cells = set()
    for x, y, z in box(w, h, d):
        inner = 1 <= x <= w - 2 and y <= h - 2
        if not inner:
            cells.add((x, y, z))
    return cells


def plus_sign(arm=2, thickness=1):
    n = 2 * arm + 1
    return {
        (x, y, z)
        for x in range(n)
        for y in range(n)
        for z in range(thickness)
        if x == arm or y == arm
    }


def double_helix(radius=3, height=14, turns=1.5):
    cells = helix(radius, height, turns, strands=2)
    for y in range(0, height, 2):
        # Rungs between the strands.
        a = 2 * math.pi * turns * (y / height)
        for t in range(-radius + 1, radius):
            cells.add((round(t * math.cos(a)), y, round(t * math.sin(a))))
    return cells


def pyramid_hollow(base):
    return step_pyramid(base, hollow=True)


def wheel(radius=6):
    cells = ring(radius + 0.5, radius - 0.8, 1, standing=True)
    for i in range(-radius, radius + 1):
        cells.add((i, 0, 0))
        cells.add((0, i, 0))
    for i in range(-radius + 2, radius - 1):
        if abs(i) > 0:
            cells.add((i, i, 0))
            cells.add((i, -i, 0))
    cells |= {(x, y, 1) for x in range(-1, 1) for y in range(-1, 1)}
    return cells


def space_frame(outer=12, inner=6):
    """An edge frame with a smaller one floating inside, joined corner to corner by struts."""
    cells = frame(outer, outer, outer)
    gap = (outer - inner) // 2
    cells |= shift(frame(inner, inner, inner), gap, gap, gap)
    for cx in (0, 1):
        for cy in (0, 1):
            for cz in (0, 1):
                for i in range(1, gap):
                    x = i if cx == 0 else outer - 1 - i
                    y = i if cy == 0 else outer - 1 - i
                    z = i if cz == 0 else outer - 1 - i
                    cells.add((x, y, z))
    return cells


def pagoda(tiers=4, base=9):
    """Tiers of open posts under wide flat roofs, each smaller than the one below."""
    cells = set()
    y = 0
    size = base
    offset = 0
    for t in range(tiers):
        for yy in range(2):
            for x, z in ((0, 0), (0, size - 1), (size - 1, 0), (size - 1, size - 1)):
                cells.add((offset + x, y + yy, offset + z))
        y += 2
        for x in range(-1, size + 1):
            for z in range(-1, size + 1):
                if x in (-1, size) or z in (-1, size) or t == tiers - 1:
                    cells.add((offset + x, y, offset + z))
        y += 1
        size -= 2
        offset += 1
    cells.add((offset + size // 2, y, offset + size // 2))
    cells.add((offset + size // 2, y + 1, offset + size // 2))
    return cells


def arcade(arches=4, w=5, h=5, d=2):
    """A row of arches sharing their pillars."""
    cells = set()
    for i in range(arches):
        cells |= shift(arch(w, h, d), dx=i * (w - 1))
    return cells


def linked_rings(outer=5.5, inner=3.8):
    """Two standing rings through each other, like links of a chain."""
    a = ring(outer, inner, 1, standing=True)
    b = {(x + int(outer) + 1, z, y) for x, y, z in ring(outer, inner, 1, standing=True)}
    return a | b


def frame_row(count=4, side=6):
    cells = set()
    for i in range(count):
        cells |= shift(frame(side, side, side), dx=i * (side + 1), dy=(i % 2) * 2)
    return cells


def snowflake():
    return picture(
        [
            "......#.#.#......",
            ".......###.......",
            "..#.....#.....#..",
            "...#....#....#...",
            "#...#...#...#...#",
            ".#...#..#..#...#.",
            "..#...#.#.#...#..",
            "...#...###...#...",
            "#################",
            "...#...###...#...",
            "..#...#.#.#...#..",
            ".#...#..#..#...#.",
            "#...#...#...#...#",
            "...#....#....#...",
            "..#.....#.....#..",
            ".......###.......",
            "......#.#.#......",
        ],
        1,
    )
