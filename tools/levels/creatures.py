"""Living things for the level pack: animals, plants and the letters and words they spell.

Most figures are drawn as pictures and then puffed up: a cell of the picture is as thick as it
is deep inside the outline, so a body comes out round and thick while legs, ears and tails stay
slim. Others are modelled from ellipsoids and rods.

Solid bodies make poor levels: the more cubes sit inside one another, the more arrows lock each
other in a ring that only a hint breaks, and the more the player has to turn the shape. So big
bodies here are skins (hollow ellipsoids, or puffed pictures keeping only their front and back
and rim), and pictures are broken up by holes and gaps. The game's camera looks from above and
to one side, so a figure reads by its outline: a deep shape smears it, and a groove on a face
barely shows; holes through and cut-outs do.
"""

import math

from shapes import GLYPHS, box, cylinder, disc, picture, shift

# --- pieces ---------------------------------------------------------------------------------------


def ellipsoid(rx, ry, rz, cx=0.0, cy=0.0, cz=0.0, wall=None):
    """Cells whose centres lie in the ellipsoid; with `wall`, only a skin that thick."""
    cells = set()
    for x in range(math.floor(cx - rx) - 1, math.ceil(cx + rx) + 2):
        for y in range(math.floor(cy - ry) - 1, math.ceil(cy + ry) + 2):
            for z in range(math.floor(cz - rz) - 1, math.ceil(cz + rz) + 2):
                q = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 + ((z - cz) / rz) ** 2
                if q > 1:
                    continue
                if wall is not None:
                    inner = (((x - cx) / (rx - wall)) ** 2 + ((y - cy) / (ry - wall)) ** 2
                             + ((z - cz) / (rz - wall)) ** 2)
                    if inner <= 1:
                        continue
                cells.add((x, y, z))
    return cells


def rod(points, r=0.0):
    """Cells along a polyline of (x, y, z) points, fattened to radius `r`."""
    cells = set()
    reach = int(math.ceil(r))
    offsets = [(a, b, c) for a in range(-reach, reach + 1) for b in range(-reach, reach + 1)
               for c in range(-reach, reach + 1) if a * a + b * b + c * c <= r * r + 1e-9]
    for p, q in zip(points, points[1:]):
        n = max(1, int(math.ceil(3 * max(abs(q[i] - p[i]) for i in range(3)))))
        for i in range(n + 1):
            t = i / n
            cx, cy, cz = (round(p[k] + (q[k] - p[k]) * t) for k in range(3))
            for a, b, c in offsets:
                cells.add((cx + a, cy + b, cz + c))
    return cells


def puffed(rows, cap=3, z0=0, hollow=False):
    """A picture puffed into a pillow: '#' is as thick as it lies deep inside the outline
    (two cells at the edge, then four, six ... up to 2 * cap), a digit 1-5 fixes the half
    thickness there, 'o' is a '#' with a bump standing out in front (an eye, a spot, a nose),
    '.' or ' ' is empty. The picture stands in the x-y plane, its middle at z = z0 - 0.5.
    A hollow pillow keeps only its front and back skins and its rim."""
    height = len(rows)
    filled = {}
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch not in ". ":
                filled[(c, height - 1 - r)] = ch
    # Distance of each filled pixel to the nearest empty one, by a breadth-first walk.
    dist = {}
    frontier = []
    for (x, y) in filled:
        if any((x + dx, y + dy) not in filled for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            dist[(x, y)] = 1
            frontier.append((x, y))
    while frontier:
        nxt = []
        for (x, y) in frontier:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                p = (x + dx, y + dy)
                if p in filled and p not in dist:
                    dist[p] = dist[(x, y)] + 1
                    nxt.append(p)
        frontier = nxt
    cells = set()
    for (x, y), ch in filled.items():
        k = int(ch) if ch.isdigit() else min(cap, dist[(x, y)])
        for z in range(-k, k):
            if not hollow or z in (-k, k - 1):
                cells.add((x, y, z0 + z))
        if ch == "o":
            cells.add((x, y, z0 - k - 1))
    return cells


MORE_GLYPHS = {
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
    "!": ["#", "#", "#", "#", "#", ".", "#"],
}


def glyph(ch):
    return MORE_GLYPHS.get(ch) or GLYPHS[ch]


def spell(text, thickness=2, gap=1, scale=1):
    """Block letters like shapes.word, from the wider alphabet above; '/' starts a new line."""
    cells = set()
    rows = text.split("/")
    for i, line in enumerate(rows):
        x = 0
        y = (len(rows) - 1 - i) * (7 * scale + gap + 1)
        for ch in line:
            if ch == " ":
                x += 3 * scale
                continue
            g = glyph(ch)
            pix = ["".join(c * scale for c in row) for row in g for _ in range(scale)]
            cells |= shift(picture(pix, thickness), dx=x, dy=y)
            x += len(g[0]) * scale + gap
    return cells


def bevelled(text, scale=2, depth=3):
    """Letters as thick blocks whose front face is a cell smaller all round: chunky type."""
    cells = spell(text, depth, 1, scale)
    front = {(x, y) for x, y, z in cells}
    for x, y in list(front):
        if any((x + dx, y + dy) not in front for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            cells.discard((x, y, 0))
    return cells


# --- animals --------------------------------------------------------------------------------------


def snail():
    """A snail: a coiled shell standing on a long soft body with feelers."""
    cells = set()
    # The shell: a thick disc with a spiral groove cut into its face.
    for x, y, z in cylinder(4.6, 4):
        cells.add((x, z, y - 2))
    groove = set()
    for i in range(120):
        a = i * 0.12
        r = 0.9 + a * 0.42
        if r > 4.1:
            break
        groove.add((round(0.5 + r * math.cos(a)), round(0.5 + r * math.sin(a))))
    cells = {c for c in cells if not (c[2] == -2 and (c[0], c[1]) in groove)}
    cells = shift(cells, dy=4)
    # The body: a slug along the ground, its head rising at the front.
    cells |= box(13, 2, 2, -5, 0, -1)
    cells |= box(3, 3, 2, 6, 2, -1)
    cells |= {(7, 5, -1), (7, 6, -1), (6, 7, -1), (8, 5, 0), (8, 6, 0), (9, 7, 0)}
    return cells


def penguin():
    """A penguin: an egg-shaped body with a white front (a shallow step), flippers, beak and feet."""
    cells = ellipsoid(3.6, 6.2, 3.0, 0, 6.5, 0, wall=1.0)
    cells |= ellipsoid(2.8, 2.6, 2.6, 0, 13.5, 0, wall=1.0)
    cells -= {(x, y, z) for x, y, z in cells if z == -3 and abs(x) <= 1 and 3 <= y <= 10}
    for y in range(4, 10):
        for z in (-1, 0):
            cells.add((-4, y, z))
            cells.add((4, y, z))
    cells |= {(-5, 4, 0), (5, 4, 0)}
    cells |= {(-1, 14, -3), (1, 14, -3)}  # eyes
    cells |= {(0, 13, -3), (0, 13, -4), (0, 12, -3)}  # beak
    cells |= box(2, 1, 3, -3, 0, -3) | box(2, 1, 3, 2, 0, -3)
    return cells


def whale(cap=3, hollow=False):
    """A whale: a long rounded body with a tail fluke, a fin, an eye and a spout."""
    return puffed([
        "..........#.#.........",
        "...........#..........",
        "...........#..........",
        ".......#########......",
        ".....#############....",
        "...#################..#",
        "..###.##############.##",
        ".#######################",
        "#######################.",
        "########.##############.",
        ".#########.#########..##",
        "..#################....#",
        "....#############.......",
    ], cap, hollow=hollow)


def horse():
    """A horse in profile: body, four long legs, a neck rising to the head, a mane and a tail."""
    cells = ellipsoid(5.0, 2.6, 2.2, 0, 8, 0)
    for x in (-4, 3):
        for z in (-2, 1):
            cells |= rod([(x, 6, z), (x, 0, z)])
            cells |= rod([(x, 6, z), (x, 3, z)], 0.0) | {(x + 1, 6, z), (x + 1, 5, z)}
    cells |= rod([(4, 9, 0), (6, 13, 0)], 1.2)
    cells |= box(4, 2, 2, 6, 13, -1) | box(2, 1, 2, 9, 12, -1)
    cells -= {(7, 14, -1), (7, 14, 0)}
    cells |= {(6, 15, -1), (6, 15, 0)}
    cells |= {(4, 11, 1), (4, 12, 1), (5, 13, 1), (5, 14, 1)}  # mane
    cells |= rod([(-5, 9, 0), (-7, 7, 0), (-7, 4, 0)])
    return cells


def camel(wall=None):
    """A camel: two humps on its back, long legs, a curving neck and a small head."""
    cells = ellipsoid(4.8, 2.2, 2.2, 0, 8, 0, wall)
    cells |= ellipsoid(1.9, 2.4, 1.8, -2, 10, 0, wall) | ellipsoid(1.9, 2.4, 1.8, 2, 10, 0, wall)
    for x in (-3, 3):
        for z in (-2, 1):
            cells |= rod([(x, 7, z), (x, 0, z)])
    cells |= rod([(4, 8, 0), (7, 7, 0), (8, 10, 0), (8, 12, 0)], 1.0)
    cells |= box(3, 2, 2, 8, 12, -1)
    cells -= {(9, 13, -1), (9, 13, 0)}
    cells |= rod([(-5, 8, 0), (-6, 5, 0)])
    return cells


def crab():
    """A crab: a wide flat shell, two big claws held up, eyes on stalks and legs to the sides."""
    cells = ellipsoid(5.0, 2.8, 2.2, 0, 4, 0, wall=1.0)
    cells |= {(-1, 7, -1), (-1, 8, -1), (1, 7, -1), (1, 8, -1)}
    cells |= {(-1, 9, -1), (1, 9, -1), (-1, 9, -2), (1, 9, -2)}
    for sx in (-1, 1):
        cells |= rod([(sx * 4, 6, 0), (sx * 6, 9, 0)], 0.8)
        for x, y, z in ellipsoid(1.8, 2.2, 1.2, sx * 6, 11, 0):
            if not (x * sx < 6 * sx + 1 and y >= 11 and x * sx >= 6 - 0 and False):
                cells.add((x, y, z))
        cells -= {(sx * 6, 12, z) for z in range(-3, 3)} | {(sx * 6, 13, z) for z in range(-3, 3)}
        for k, ly in enumerate((4, 3, 2)):
            cells |= rod([(sx * 5, ly, 0), (sx * 7, ly + 1, 0), (sx * 8, ly - 2, 0)])
    return cells


def swan(cap=3, hollow=False):
    """A swan on the water: a full body with a raised wing, an S-curved neck and a beak."""
    cells = puffed([
        "............##...",
        "...........####..",
        "...........#.####",
        "...........##....",
        "............##...",
        ".............##..",
        ".............##..",
        "............##...",
        "#..........##....",
        "##........##.....",
        "###.....####.....",
        "####..#######....",
        "################.",
        ".##############..",
        "..############...",
    ], cap, hollow=hollow)
    return cells


def fox(cap=3, hollow=False):
    """A fox's face: tall pointed ears, wide cheeks, a narrow snout with a nose, and eyes."""
    return puffed([
        "#.............#",
        "##...........##",
        "###.........###",
        "####.......####",
        "###############",
        "###############",
        "####..###..####",
        "###############",
        ".#############.",
        "..###########..",
        "....#######....",
        ".....#####.....",
        "......#o#......",
        ".......#.......",
    ], cap, hollow=hollow)


def cow():
    """A cow in profile: a boxy body with patches standing out, four legs, head, horns, udder."""
    cells = box(10, 4, 4, -5, 4, -2)
    for x, y in ((-3, 6), (-2, 6), (-2, 7), (1, 5), (2, 5), (2, 6)):
        cells.add((x, y, -3))
    for x in (-5, 3):
        for z in (-2, 1):
            cells |= box(1, 4, 1, x, 0, z)
            cells.add((x + 1, 3, z))
    cells |= box(3, 3, 3, 5, 7, -2) | box(2, 2, 3, 8, 6, -2)
    cells -= {(6, 9, -2)}
    cells |= {(5, 10, -2), (4, 11, -2), (5, 10, 0), (4, 11, 0)}
    cells |= {(0, 3, -1), (0, 3, 0), (1, 3, -1), (1, 3, 0)}
    cells |= {(-6, 7, 0), (-6, 6, 0), (-6, 5, 0), (-6, 4, 0), (-7, 4, 0)}
    return cells


def squirrel(cap=3, hollow=False):
    """A squirrel sitting up with a nut, its big bushy tail curling up behind it."""
    return puffed([
        ".....####.....",
        "...#######....",
        "..###...###...",
        "..##.....##...",
        "...........##.",
        "....##.....###",
        "...####....###",
        "....###....##.",
        "#..#####..##..",
        "##.#####o###..",
        ".##########...",
        "..#########...",
        "...#######....",
        "..###..###....",
    ], cap, hollow=hollow)


def jellyfish():
    """A jellyfish: a bell-shaped dome over long wavy tentacles."""
    cells = set()
    for x, y, z in ellipsoid(5.0, 4.0, 5.0, 0, 0, 0, wall=1.4):
        if y >= 0:
            cells.add((x, y + 9, z))
    cells |= disc(4.6, 9, 0, 0, hollow_radius=3.6)
    for i, (tx, tz) in enumerate(((-3, 0), (3, 0), (0, -3), (0, 3), (-2, -2), (2, 2), (2, -2), (-2, 2))):
        pts = [(tx, 8, tz)]
        for y in range(7, 0 - (i % 3), -1):
            pts.append((tx + (1 if (y + i) % 4 < 2 else 0), y, tz))
        cells |= rod(pts)
    return cells


def seahorse(cap=2, hollow=False):
    """A seahorse: a curved body with a snout, a crest, a fin on its back and a curled tail."""
    return puffed([
        ".....##.........",
        "....#####.......",
        "...###o######...",
        "...####.#######.",
        "....####........",
        "......###.......",
        ".....#####......",
        "#...######......",
        "##.#######......",
        ".##.#######.....",
        "...########.....",
        "....#######.....",
        ".....#####......",
        "......###.......",
        "......###.......",
        ".......##..##...",
        "........####....",
        ".........##.....",
    ], cap, hollow=hollow)


def mouse(cap=3, hollow=False):
    """A mouse face-on: a round head with big round ears, eyes, a pointed nose and whiskers."""
    return puffed([
        ".####.......####.",
        "######.....######",
        "######.....######",
        "#######...#######",
        ".###############.",
        "...###########...",
        "...####.#.####...",
        "#..###########..#",
        ".#############.#.",
        "..#.#########.#..",
        ".....##o####.....",
        "......#####......",
        ".......###.......",
    ], cap, hollow=hollow)


def dolphin(cap=2, hollow=False):
    """A dolphin leaping: a curved body with a beak, a dorsal fin, flippers and a tail."""
    return puffed([
        "..........###........",
        "........####.........",
        "...############......",
        ".#################...",
        "####o###############.",
        "..##################.",
        "....#####..#######...",
        ".....##......######..",
        ".....#.........#####.",
        "................#####",
        "...............##..##",
        "..............##....#",
    ], cap, hollow=hollow)


# --- plants ---------------------------------------------------------------------------------------


def cherries(wall=None):
    """A pair of cherries on stalks joined at the top, with a leaf."""
    cells = ellipsoid(2.6, 2.6, 2.6, -3.5, 2.5, 0, wall) | ellipsoid(2.6, 2.6, 2.6, 3.5, 2.5, 0, wall)
    cells |= rod([(-3, 5, 0), (-2, 9, 0), (0, 12, 0)]) | rod([(3, 5, 0), (2, 9, 0), (0, 12, 0)])
    cells |= rod([(0, 12, 0), (1, 13, 0)])
    cells |= shift(puffed(["..####.", ".######", "######.", "####..."], cap=1), 1, 12, 1)
    return cells


def leaf(cap=2, hollow=False):
    """A leaf: an oval blade, thicker along its middle vein, with a stalk."""
    return puffed([
        "........####.",
        "......#######",
        ".....########",
        "....#########",
        "...########..",
        "..#########..",
        "..########...",
        ".########....",
        ".#######.....",
        ".######......",
        "..###........",
        ".#...........",
        "#............",
    ], cap, hollow=hollow)


def flower_pot():
    """A flower in a pot: a tapering pot with a rim, a stem with leaves and a daisy face."""
    cells = set()
    for y in range(6):
        r = 2.4 + y * 0.25
        cells |= disc(r, y, 0.5, 0.5, hollow_radius=None if y == 0 else r - 1.1)
    cells |= disc(4.3, 6, 0.5, 0.5, hollow_radius=2.8)
    cells |= {(x, y, z) for x in (0, 1) for z in (0, 1) for y in range(1, 13)}
    cells |= rod([(1, 8, 0), (3, 9, 0), (4, 10, 0)], 0.5) | rod([(0, 10, 1), (-2, 11, 1), (-3, 12, 1)], 0.5)
    for a in range(8):
        ang = a * math.pi / 4
        cells |= rod([(0.5 + 1.5 * math.cos(ang), 15.5 + 1.5 * math.sin(ang), -1),
                      (0.5 + 3.6 * math.cos(ang), 15.5 + 3.6 * math.sin(ang), -1)], 0.6)
    cells |= ellipsoid(1.6, 1.6, 1.4, 0.5, 15.5, -1.5)
    return cells


def tulip():
    """A tulip: a cup of three petals pointed at the top, a long stem and two long leaves."""
    cup = puffed([
        "#...##...#",
        "##.####.##",
        "###.##.###",
        "##########",
        "##########",
        "##########",
        ".########.",
        "..######..",
    ], cap=2)
    cells = shift(cup, -4, 12, 0)
    cells |= {(x, y, z) for x in (0, 1) for z in (-1, 0) for y in range(0, 12)}
    cells |= rod([(0, 1, 0), (-3, 5, 0), (-4, 9, 0)], 0.7) | rod([(1, 2, -1), (4, 6, -1), (5, 8, -1)], 0.7)
    return cells


def saguaro(cap=2, hollow=False):
    """A saguaro cactus: a thick ribbed column with two arms raised, on a mound of sand."""
    cells = puffed([
        "......###......",
        ".....#####.....",
        ".....#####.....",
        ".##..#####.....",
        "####.#####..##.",
        "####.#####.####",
        "####.#####.####",
        "####.#####.####",
        "##########.####",
        "###########.###",
        ".##########.##.",
        "....#######....",
        ".....#####.....",
        ".....#####.....",
        ".....#####.....",
        ".....#####.....",
    ], cap, hollow=hollow)
    cells = {c for c in cells if not (c[2] == -2 and c[0] in (6, 8) and c[1] > 4)}
    cells |= {(x, y, z) for x, y, z in ellipsoid(6.5, 1.6, 3.0, 7, -0.5, -0.5) if y <= -1}
    return cells


def carrot():
    """A carrot: a long tapering root with rings, and a tuft of leaves at the top."""
    cells = set()
    for y in range(13):
        r = 0.6 + y * 0.22
        cells |= disc(r, y, 0.5, 0.5, hollow_radius=None if r < 1.8 else r - 1.1)
    cells = {c for c in cells if not (c[1] % 4 == 1 and c[2] == min(z for x, y, z in cells if y == c[1]))}
    for dx, dz in ((0, 0), (-2, 0), (2, 0), (-1, -1), (1, 1)):
        cells |= rod([(0, 13, 0), (dx, 16, dz), (dx * 2, 19 - abs(dx), dz)], 0.5)
    return cells


def acorn():
    """An acorn: a round nut under a bumpy cap with a stalk."""
    cells = ellipsoid(3.0, 3.6, 3.0, 0.5, 3.5, 0.5, wall=1.0)
    for x, y, z in ellipsoid(3.8, 2.6, 3.8, 0.5, 7, 0.5, wall=1.0):
        if y >= 6:
            cells.add((x, y, z))
            if (x + z) % 2 == 0 and y == 6:
                cells.add((x, y - 1, z))
    cells |= {(0, 10, 0), (1, 10, 0), (1, 11, 0), (2, 12, 0)}
    return cells


# --- figures seen face-on: pictures puffed or hollow, and letters in depth ----------------------


def apple_face(cap=3):
    """An apple: a round fruit with a dip at the top, a stalk and a leaf."""
    return puffed([
        ".......##.......",
        "......##..###...",
        "......#.#####...",
        "...####.####....",
        ".#######.######.",
        "################",
        "################",
        "################",
        "################",
        "################",
        ".##############.",
        ".##############.",
        "..############..",
        "...####..####...",
    ], cap, hollow=True)


def butterfly_face(cap=2):
    """A butterfly: four broad wings with round windows, a thick body and feelers."""
    return puffed([
        ".#............#.",
        "..#..........#..",
        "...#...##...#...",
        "#####..##..#####",
        "######.##.######",
        "##..###33###..##",
        "##..###33###..##",
        "########33######",
        ".#######33######",
        "..######33#####.",
        "...#####33####..",
        "....###.33.##...",
        "...####.33.###..",
        "..#####.33.####.",
        "..####..33..###.",
        "...##...33...#..",
    ], cap, hollow=True)


def gull(cap=2):
    """A bird in flight: wings swept wide and up from a round body and head, a fanned tail."""
    return puffed([
        "##...................##",
        ".###...............###.",
        "..####...........####..",
        "...#####.......#####...",
        "....######.#.######....",
        ".....######o######.....",
        "......###########......",
        "........#######........",
        ".........#####.........",
        "..........###..........",
        ".........#####.........",
        "........##.#.##........",
    ], cap, hollow=True)


def spider_face(cap=2):
    """A spider: a round body and head with eyes, eight bent legs spread about it."""
    return puffed([
        "..#............#..",
        "...#....##....#...",
        "#...#..####..#...#",
        ".#...#.####.#...#.",
        "..#...######...#..",
        "...############...",
        "#...##########...#",
        ".#..##o####o##..#.",
        "..###########.##..",
        "....##########....",
        "...#.########.#...",
        "..#...######...#..",
        ".#...#..##..#...#.",
        "#...#........#...#",
    ], cap, hollow=True)


def hedgehog_side(cap=2):
    """A hedgehog: a round back bristling with spines, a pointed snout with a nose, small feet."""
    return puffed([
        ".....#.#.#.#.........",
        "...#.#######.#.......",
        "..#############......",
        ".################....",
        "#################....",
        ".##################..",
        "##################.#.",
        ".################oo##",
        "..##############.###.",
        "...####....####......",
        "...##........##......",
    ], cap, hollow=True)


def elephant_side(cap=2):
    """An elephant: a big body on pillar legs, a wide ear, a trunk hanging down and a tusk."""
    return puffed([
        "........#########.......",
        "......#############.....",
        ".....################...",
        "....#########.#####.##..",
        ".#.##########..####.###.",
        "#.###########..####..##.",
        "..###########..#####.##.",
        "..############.#####.##.",
        "..##################.##.",
        "..###################.#.",
        "..######.....#####...##.",
        "..####.......####....##.",
        "..####.......####....#..",
        "..####.......####.......",
    ], cap, hollow=True)


def sauropod(cap=2):
    """A long-necked dinosaur: a bulky body, thick legs, a long neck and a tapering tail."""
    return puffed([
        "......................###.",
        ".....................####o",
        ".....................###..",
        "....................###...",
        "...................###....",
        "..................###.....",
        ".......#######...###......",
        "....############.##.......",
        "..##################......",
        ".####################.....",
        "###################.......",
        "#..################.......",
        "....###.......###.........",
        "....###.......###.........",
        "...####......####.........",
    ], cap, hollow=True)


def oak(cap=3):
    """A leafy tree: a round crown of leaves with gaps, on a trunk splitting into roots."""
    return puffed([
        ".....#####........",
        "...#########.####.",
        "..###############.",
        ".#################",
        "####.#############",
        "##########.#######",
        "##################",
        ".######.#########.",
        "..######.#######..",
        "....##.###.##.....",
        ".......###........",
        ".......###........",
        ".......###........",
        "......#####.......",
        ".....##...##......",
    ], cap, hollow=True)


def letter_steps(text="ABC", scale=2, thickness=2, dz=3):
    """Letters standing one behind the other, each a step further back: an alphabet in depth."""
    cells = set()
    for i, ch in enumerate(text):
        cells |= shift(spell(ch, thickness, 1, scale), dx=i * (5 * scale + 2), dz=i * dz)
    return cells


def owl_face(cap=2):
    """An owl face-on: ear tufts, two big round eyes, a beak, folded wings, on a branch."""
    return puffed([
        ".#...........#.",
        ".##.........##.",
        ".#############.",
        "###############",
        "###...###...###",
        "###...###...###",
        "###...###...###",
        "#######o#######",
        "#######1#######",
        "###############",
        "##1#########1##",
        "##1#########1##",
        "##1#########1##",
        ".#1#########1#.",
        "..###########..",
        "...##.....##...",
        "###############",
    ], cap, hollow=True)


def octopus_face(cap=2):
    """An octopus: a round head with eyes over eight arms curling out at the bottom."""
    return puffed([
        "....#######....",
        "...#########...",
        "..###########..",
        "..###.###.###..",
        "..###########..",
        "..###########..",
        "...#########...",
        "..##.##.##.##..",
        ".##..##.##..##.",
        "##..##..##..##.",
        "#..##...##...##",
        "#..#....##....#",
        ".##.....#.....#",
    ], cap, hollow=True)


def sunflower_head(cap=1):
    """A sunflower: a ring of pointed petals round rings of seeds, on a stem with two
    leaves."""
    head = puffed([
        ".......#...#.......",
        "...#...##.##...#...",
        "...##..#####..##...",
        "....###########....",
        "..#####.....#####..",
        "#####.........#####",
        ".###...........###.",
        "..##...........##..",
        ".###...........###.",
        "#####.........#####",
        "..#####.....#####..",
        "....###########....",
        "...##..#####..##...",
        "...#...##.##...#...",
        ".......#...#.......",
    ], cap)
    for x in range(4, 15):
        for y in range(2, 13):
            r = math.hypot(x - 9, y - 7)
            if r <= 4.6 and round(r) % 2 == 0:
                head |= {(x, y, -1), (x, y, 0)}  # the seeds grow in rings
    cells = shift(head, dy=11)
    cells |= {(x, y, z) for x in (9, 10) for z in (-1, 0) for y in range(0, 12)}
    cells |= shift(puffed([
        "######......#####",
        ".######....#####.",
        "...####....###...",
    ], 1), 2, 4, 0)
    return cells


def sheep_side(cap=2):
    """A sheep: a woolly body with a scalloped edge, a dark face with an ear, thin legs."""
    return puffed([
        "...#.##.##.#.........",
        "..############..###..",
        ".#############.#####.",
        "###############o####.",
        ".###############.####",
        "###############...###",
        ".##############......",
        "###############......",
        ".#.#.#.#.#.#.#.......",
        "..##.......##........",
        "..##.......##........",
        "..##.......##........",
    ], cap, hollow=True)


def hare(ear_tip=3):
    """A rabbit sitting up: a round body, a round head with eyes and a nose, two long ears
    leaning apart, big feet and a bobtail."""
    cells = ellipsoid(3.8, 4.0, 3.2, 0, 4, 0, wall=1.0)
    cells |= ellipsoid(2.8, 2.6, 2.4, 0, 9.8, -0.5, wall=1.0)
    for sx in (-1, 1):
        cells |= rod([(sx * 1, 12, 0), (sx * ear_tip, 18, 0)], 0.8)
    cells -= {(-1, 10, z) for z in range(-4, 0)} | {(1, 10, z) for z in range(-4, 0)}
    cells |= {(0, 9, -4)}
    cells |= box(2, 1, 2, -3, 0, -4) | box(2, 1, 2, 1, 0, -4)
    cells |= ellipsoid(1.3, 1.3, 1.3, 0, 2, 3.5)
    return cells


def snake(cap=3):
    """A snake coiled in an S, its head raised with an eye."""
    return puffed([
        "..........####..",
        ".........##o###.",
        "........###..##.",
        "........##......",
        "........##......",
        "..######.##.....",
        ".##.....##......",
        ".##....##.......",
        "..#######.......",
        ".........#......",
        "#......##.......",
        "##########......",
    ], cap)


def bee_front(cap=3):
    """A bee face-on: feelers, a round head with eyes, two wings spread from a striped body
    (the stripes are gaps) and a sting."""
    return puffed([
        "....#.......#....",
        ".....#.....#.....",
        "......#####......",
        ".....#######.....",
        ".....##.#.##.....",
        "......#####......",
        "####...###...####",
        "#####.#####.#####",
        "#################",
        "#####.#...#.#####",
        ".###..#####..###.",
        "......#...#......",
        "......#####......",
        ".......#.#.......",
        "........#........",
    ], cap, hollow=True)


def palm_picture(thickness=2):
    """A palm tree: a curving trunk under a crown of drooping fronds with coconuts, on a
    little island."""
    return picture([
        ".....#####....#####.....",
        "...##########.#######...",
        ".####....#####.....####.",
        "###....####o####.....###",
        "##....###.o##.####.....#",
        "#....##....##....##.....",
        "#...##.....##.....#.....",
        "...........##...........",
        "...........##...........",
        "...........##...........",
        "..........##............",
        "..........##............",
        "..........##............",
        ".........##.............",
        ".........##.............",
        ".........##.............",
        "....###############.....",
        "..###################...",
    ], thickness)


def mouse_side(cap=2):
    """A mouse in profile: a round back, a big round ear, an eye, a pointed nose and whiskers,
    small feet and a long tail curling away behind."""
    return puffed([
        "........##..........",
        ".......####.........",
        "......#####.........",
        "...#####.#####......",
        "..#############.....",
        ".###############....",
        "###############.##..",
        "#################o#.",
        "##################..",
        ".################...",
        "..##..........##....",
        "#...................",
        ".#..................",
        "..##................",
    ], cap, hollow=True)


def pig_side(cap=2):
    """A pig in profile: a round body, two pointed ears, a snout with a nostril, a curly tail
    and four short legs."""
    return puffed([
        "..........##..##....",
        "..........###.###...",
        "..#############.##..",
        ".#################..",
        "####################",
        "#################.##",
        ".###############.##.",
        ".##################.",
        "..################..",
        "..###.........###...",
        "..###.........###...",
    ], cap, hollow=True)


# (shape name, builder) in the order they join the pack, after the levels of make_levels.py.
LEVELS = [
    ("word_yes", lambda: spell("YES", 2)),
    ("word_fun", lambda: spell("FUN", 2)),
    ("snake", snake),
    ("carrot", carrot),
    ("leaf", lambda: leaf(3, True)),
    ("acorn", acorn),
    ("crab", crab),
    ("swan", lambda: swan(2, True)),
    ("seahorse", lambda: seahorse(2, True)),
    ("camel", lambda: camel(1.2)),
    ("jellyfish", jellyfish),
    ("flower_pot", flower_pot),
    ("horse", horse),
    ("dolphin", lambda: dolphin(2, True)),
    ("fox", lambda: fox(2, True)),
    ("cow", cow),
    ("cherries", lambda: cherries(1.3)),
    ("word_play", lambda: spell("PLAY", 2)),
    ("palm_tree", palm_picture),
    ("tulip", tulip),
    ("penguin", penguin),
    ("bee", bee_front),
    ("bird_flight", gull),
    ("spider", lambda: spider_face(3)),
    ("mouse", mouse_side),
    ("sheep", lambda: sheep_side(3)),
    ("pig", pig_side),
    ("dinosaur", sauropod),
    ("hedgehog", lambda: hedgehog_side(3)),
    ("butterfly", butterfly_face),
    ("digits_123", lambda: spell("123", 3)),
    ("rabbit", hare),
    ("snail", snail),
    ("oak_tree", oak),
    ("saguaro", lambda: saguaro(2, True)),
    ("apple", apple_face),
    ("whale", lambda: whale(2, True)),
    ("word_zoo", lambda: spell("ZOO", 2, 1, 2)),
    ("owl", lambda: owl_face(3)),
    ("sunflower", sunflower_head),
    ("abc_steps", letter_steps),
    ("elephant", elephant_side),
    ("word_love", lambda: bevelled("LOVE", 2, 2)),
]
# Entries for the pool of endless play: other cuts of the figures above.
POOL = [
    ("pool_word_wild", lambda: spell("WILD", 2)),
    ("pool_octopus", lambda: octopus_face(3)),
    ("pool_squirrel", lambda: squirrel(3, True)),
    ("pool_digits_789", lambda: letter_steps("789", 1, 3, 3)),
    ("pool_seahorse", lambda: seahorse(1)),
    ("pool_dolphin", lambda: dolphin(3, True)),
    ("pool_bird", lambda: gull(3)),
    ("pool_mouse", lambda: mouse(1)),
    ("pool_dinosaur", lambda: sauropod(3)),
]
