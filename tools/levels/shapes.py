"""Voxel shapes for the level pack: small builders that return sets of (x, y, z) cells.

x points right, y up, z away from the viewer. Builders may return cells at any coordinates;
`normalise` moves a shape so that its smallest coordinate on every axis is 0.
"""

import math

Cell = tuple[int, int, int]


def normalise(cells):
    cells = set(cells)
    if not cells:
        raise ValueError("empty shape")
    mx = min(c[0] for c in cells)
    my = min(c[1] for c in cells)
    mz = min(c[2] for c in cells)
    return {(x - mx, y - my, z - mz) for x, y, z in cells}


def extent(cells):
    return (max(c[0] for c in cells), max(c[1] for c in cells), max(c[2] for c in cells))


def shift(cells, dx=0, dy=0, dz=0):
    return {(x + dx, y + dy, z + dz) for x, y, z in cells}


# --- solids and their airy relatives -------------------------------------------------------------


def box(w, h, d, x0=0, y0=0, z0=0):
    return {(x0 + x, y0 + y, z0 + z) for x in range(w) for y in range(h) for z in range(d)}


def shell(w, h, d):
    """A box's surface: hollow inside."""
    return {
        (x, y, z)
        for x, y, z in box(w, h, d)
        if x in (0, w - 1) or y in (0, h - 1) or z in (0, d - 1)
    }


def frame(w, h, d):
    """A box's twelve edges."""
    return {
        (x, y, z)
        for x, y, z in box(w, h, d)
        if (x in (0, w - 1)) + (y in (0, h - 1)) + (z in (0, d - 1)) >= 2
    }


def slab(w, d, h=1):
    return box(w, h, d)


def disc(radius, y=0, cx=0.0, cz=0.0, hollow_radius=None):
    r2 = radius * radius
    cells = set()
    span = int(math.ceil(radius)) + 1
    for x in range(-span, span + 1):
        for z in range(-span, span + 1):
            d2 = (x - cx) ** 2 + (z - cz) ** 2
            if d2 <= r2 and (hollow_radius is None or d2 > hollow_radius * hollow_radius):
                cells.add((x, y, z))
    return cells


def cylinder(radius, height, hollow_radius=None):
    cells = set()
    for y in range(height):
        cells |= disc(radius, y, 0.5, 0.5, hollow_radius)
    return cells


def ball(radius, hollow=None):
    cells = set()
    span = int(math.ceil(radius)) + 1
    for x in range(-span, span + 1):
        for y in range(-span, span + 1):
            for z in range(-span, span + 1):
                d2 = (x + 0.5) ** 2 + (y + 0.5) ** 2 + (z + 0.5) ** 2
                if d2 <= radius * radius and (hollow is None or d2 > hollow * hollow):
                    cells.add((x, y, z))
    return cells


def step_pyramid(base, hollow=False, step=2):
    """Square layers shrinking by `step` per side each level."""
    cells = set()
    y = 0
    size = base
    offset = 0
    while size > 0:
        for x in range(size):
            for z in range(size):
                edge = x in (0, size - 1) or z in (0, size - 1)
                if not hollow or edge or size <= 2:
                    cells.add((offset + x, y, offset + z))
        y += 1
        size -= step
        offset += step // 2
    return cells


def stairs(width, steps, depth_per_step=1, rise=1, solid=True):
    """A flight of steps rising along +x, `width` deep along z."""
    cells = set()
    for st in range(steps):
        for dx in range(depth_per_step):
            x = st * depth_per_step + dx
            top = (st + 1) * rise - 1
            for y in range(0 if solid else top - rise + 1, top + 1):
                for z in range(width):
                    cells.add((x, y, z))
    return cells


def ring(outer, inner, thickness=1, standing=False):
    """A flat ring in the x-z plane (or standing in the x-y plane)."""
    cells = set()
    span = int(math.ceil(outer)) + 1
    for a in range(-span, span + 1):
        for b in range(-span, span + 1):
            d2 = (a + 0.5) ** 2 + (b + 0.5) ** 2
            if inner * inner < d2 <= outer * outer:
                for t in range(thickness):
                    cells.add((a, b, t) if standing else (a, t, b))
    return cells


def octahedron_shell(r):
    cells = set()
    for x in range(-r, r + 1):
        for y in range(-r, r + 1):
            for z in range(-r, r + 1):
                if abs(x) + abs(y) + abs(z) == r:
                    cells.add((x, y, z))
    return cells


def helix(radius, height, turns, strands=1, thickness=1):
    cells = set()
    steps = height * 8
    for s in range(strands):
        for i in range(steps):
            t = i / steps
            a = 2 * math.pi * (turns * t + s / strands)
            x = round(radius * math.cos(a))
            z = round(radius * math.sin(a))
            y = int(t * height)
            for dx in range(thickness):
                cells.add((x + dx, y, z))
    return cells


def spiral_stairs(radius, steps, step_angle=30, width=2):
    """Steps winding round a central post."""
    cells = set()
    for y in range(steps):
        cells.add((0, y, 0))
        a = math.radians(y * step_angle)
        for r in range(1, radius + 1):
            cells.add((round(r * math.cos(a)), y, round(r * math.sin(a))))
            for w in range(1, width):
                a2 = a + math.radians(w * step_angle / width)
                cells.add((round(r * math.cos(a2)), y, round(r * math.sin(a2))))
    return cells


def lattice(n, pitch=2):
    """Rods along the three axes through a cube of side n, every `pitch` cells: a climbing frame."""
    cells = set()
    for x in range(n):
        for y in range(n):
            for z in range(n):
                on = (x % pitch == 0) + (y % pitch == 0) + (z % pitch == 0)
                if on >= 2:
                    cells.add((x, y, z))
    return cells


# --- flat pictures, from rows of text -------------------------------------------------------------


def picture(rows, thickness=1, standing=True):
    """Cells from a picture drawn with '#' (top row first), standing in the x-y plane."""
    cells = set()
    height = len(rows)
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch == "#":
                for t in range(thickness):
                    y = height - 1 - r
                    cells.add((c, y, t) if standing else (c, t, r))
    return cells


GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "C": [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "J": ["..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#.#.#", "#..##", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
}


def word(text, thickness=1, gap=1, scale=1):
    """A word in block letters, `scale` cells per pixel."""
    cells = set()
    x = 0
    for ch in text:
        glyph = GLYPHS[ch]
        rows = [
            "".join(c * scale for c in line) for line in glyph for _ in range(scale)
        ]
        cells |= shift(picture(rows, thickness), dx=x)
        x += len(glyph[0]) * scale + gap
    return cells
