"""Living things for the level pack: animals, plants and the letters and words they spell.

Most figures are drawn as pictures and then puffed up: a cell of the picture is as thick as it
is deep inside the outline, so a body comes out round and thick while legs, ears and tails stay
slim. Others are modelled from balls, ellipsoids and rods.
"""

import math

from shapes import GLYPHS, ball, box, cylinder, disc, picture, ring, shift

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


def spell(text, thickness=2, gap=1, scale=1, lines=None):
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


def hole_through(cells, points):
    """Bore straight through the shape along z at each (x, y)."""
    return {c for c in cells if (c[0], c[1]) not in points}


# --- animals --------------------------------------------------------------------------------------


def ladybird():
    """A ladybird seen from above-front: a domed shell split down the middle, spots standing out,
    a head, legs and feelers."""
    cells = set()
    for x, y, z in ellipsoid(4.6, 4.2, 2.6, 0, 0, 0.5):
        if z <= 0 and x != 0:
            cells.add((x, y, z))
    for x, y, z in list(cells):
        if z == -2 and y > -4:
            cells.add((x, y, z + 1))
    for sx, sy in ((-2, 2), (2, 2), (-3, -1), (3, -1), (-2, -3), (2, -3)):
        front = min(z for x, y, z in cells if (x, y) == (sx, sy))
        cells.add((sx, sy, front - 1))
    cells |= ellipsoid(2.2, 1.4, 1.6, 0, 4.6, 0)
    cells |= {(-1, 6, -1), (-2, 7, -1), (1, 6, -1), (2, 7, -1)}
    for y in (2, -0, -2):
        cells |= {(-5, y, 0), (-6, y - 1, 0), (5, y, 0), (6, y - 1, 0)}
    return cells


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


def bee():
    """A bee: a striped body (stripes are grooves), a head with eyes, wings and a sting."""
    cells = set()
    for x, y, z in ellipsoid(4.6, 2.6, 2.6, wall=1.0):
        if x in (-2, 1) and (z <= -2 or abs(y) >= 2):
            continue  # grooves between the stripes
        cells.add((x, y, z))
    cells |= ellipsoid(1.7, 1.8, 1.8, 5.5, 0.5, 0, wall=1.0)
    cells |= {(6, 1, -2), (6, 1, 1)}
    cells |= {(-5, 0, 0), (-6, 0, 0)}
    for y in (3, 4, 5):
        for x in range(-2 - (y - 3), 3 - (y - 3) // 2):
            for z in (-1, 0):
                cells.add((x, y, z))
    cells |= {(6, 3, -1), (7, 4, -1), (6, 3, 0), (7, 4, 0)}
    for x in (-2, 0, 2):
        cells |= {(x, -3, 0), (x, -4, 0)}
    return cells


def frog(cap=3, hollow=False):
    """A frog sitting face-on: a wide squat body, bulging eyes, a wide mouth and bent legs."""
    return puffed([
        "..oo.......oo..",
        ".####.....####.",
        ".#############.",
        "###############",
        "##...........##",
        "###############",
        ".#############.",
        "..###########..",
        "##..#######..##",
        "#####.....#####",
    ], cap, hollow=hollow)


def owl(cap=3, hollow=False):
    """An owl: a round body with big eyes, ear tufts, a beak, wings and feet on a branch."""
    cells = puffed([
        ".##.......##.",
        ".###.....###.",
        ".###########.",
        "####.....####",
        "###.......###",
        "###..#.#..###",
        "###.......###",
        "####.....####",
        "#####.#.#####",
        "######o######",
        "#############",
        "#############",
        "#############",
        ".###########.",
        "..#########..",
        "...##...##...",
    ], cap, hollow=hollow)
    cells |= {(x, 0, z) for x in range(-2, 15) for z in (-1, 0)}  # the branch
    return shift(cells, dy=1) | {(x, 0, z) for x in range(-2, 15) for z in (-1, 0)}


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


def rabbit():
    """A rabbit sitting up: round body, round head, two tall ears, paws, a tail ball."""
    cells = ellipsoid(3.8, 4.0, 3.2, 0, 4, 0, wall=1.0)
    cells |= ellipsoid(2.6, 2.4, 2.4, 0, 9.5, 0, wall=1.0)
    for ex in (-1.5, 1.5):
        cells |= ellipsoid(0.9, 3.2, 0.8, ex, 14.5, 0)
    cells -= {(-1, 10, -3), (1, 10, -3), (-1, 10, -2), (1, 10, -2)}
    cells |= {(0, 9, -3)}
    cells |= box(2, 1, 2, -3, 0, -4) | box(2, 1, 2, 1, 0, -4)
    cells |= ellipsoid(1.3, 1.3, 1.3, 0, 2, 3.5)
    return cells


def pig():
    """A pig in profile: a barrel body, a snout with nostrils, ears, four legs and a curly tail."""
    cells = ellipsoid(5.5, 3.4, 3.0, 0, 5, 0, wall=1.0)
    for x in (-3, 3):
        for z in (-2, 1):
            cells |= box(2, 3, 1, x - 1, 0, z)
    cells |= ellipsoid(2.6, 2.5, 2.4, 6, 6, 0, wall=1.0)
    cells |= box(2, 2, 2, 8, 5, -1)
    cells -= {(9, 5, -1), (9, 6, -1)}
    cells |= box(1, 2, 1, 6, 9, -2) | box(1, 2, 1, 6, 9, 1)
    cells -= {(7, 7, -2), (7, 7, 1)}
    cells |= {(-6, 6, 0), (-7, 7, 0), (-7, 8, 0), (-6, 8, 0)}
    return cells


def elephant():
    """An elephant in profile: a big body on pillar legs, a big ear, a trunk curling out, tusks."""
    cells = ellipsoid(6.0, 4.2, 3.4, 0, 8, 0, wall=1.0)
    for x in (-4, 3):
        for z in (-3, 1):
            cells |= box(2, 5, 2, x, 0, z)
    cells |= ellipsoid(3.0, 3.0, 2.6, 6.5, 10, 0, wall=1.0)
    cells |= rod([(9, 9, 0), (10, 6, 0), (10, 3, 0), (11, 2, 0), (12, 3, 0)], 0.9)
    for x, y, z in ellipsoid(2.4, 3.2, 0.6, 5.5, 10, -3):
        cells.add((x, y, -3))
    cells -= {(7, 11, -3), (7, 11, -2)}
    cells |= {(9, 7, -2), (10, 6, -2), (9, 7, 1), (10, 6, 1)}
    cells |= {(-6, 8, 0), (-7, 7, 0), (-7, 6, 0)}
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


def butterfly(cap=1, hollow=False):
    """A butterfly: four wings with round holes, a thick body and curled feelers."""
    cells = puffed([
        "...#.......#...",
        "....#.....#....",
        "#####.....#####",
        "######.#.######",
        "##..###o###..##",
        "##..###4###..##",
        "#######4#######",
        ".######4######.",
        "..#####4#####..",
        "..##.##4##.##..",
        "..#######.####.",
        "...####...####.",
    ], cap, hollow=hollow)
    return cells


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


def dinosaur():
    """A long-necked dinosaur: a bulky body, thick legs, a long neck and tail tapering away."""
    cells = ellipsoid(5.0, 3.2, 2.8, 0, 7, 0, wall=1.5)
    for x in (-3, 3):
        for z in (-2, 1):
            cells |= box(2, 5, 1, x - 1, 0, z)
    cells |= rod([(4, 9, 0), (7, 13, 0), (8, 17, 0)], 1.0)
    cells |= box(4, 2, 2, 8, 17, -1)
    cells -= {(9, 18, -1)}
    cells |= rod([(-5, 7, 0), (-9, 5, 0), (-13, 4, 0)], 0.9)
    cells |= rod([(-13, 4, 0), (-15, 4, 0)])
    return cells


def octopus():
    """An octopus: a round head with eyes and eight curling arms spread about it."""
    cells = ellipsoid(3.6, 3.8, 3.2, 0, 8, 0, wall=1.0)
    cells -= {(-1, 7, -3), (1, 7, -3)}
    cells |= {(-2, 8, -4), (2, 8, -4)}
    for i in range(8):
        a = math.pi * (i + 0.5) / 8
        sx = math.cos(a)
        pts = []
        for k in range(8):
            t = k / 7
            r = 2.0 + 4.5 * t
            x = sx * r
            y = 4.5 - 4.5 * t + (2.2 * t * t if k > 4 else 0)
            z = (-1.5 if i % 2 else 1.0) * (1 - t)
            pts.append((round(x), round(y), round(z)))
        cells |= rod(pts, 0.5 if True else 0)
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


def bear():
    """A teddy bear sitting: round head with ears and snout, a round body, arms and legs."""
    cells = ellipsoid(3.6, 4.0, 3.0, 0, 4.5, 0, wall=1.0)
    cells |= ellipsoid(3.0, 2.8, 2.6, 0, 11, 0, wall=1.0)
    for sx in (-2.5, 2.5):
        cells |= ellipsoid(1.2, 1.2, 0.9, sx, 13.6, 0)
    cells |= ellipsoid(1.4, 1.0, 1.0, 0, 10, -2.5)
    cells -= {(-1, 12, -3), (1, 12, -3), (-1, 12, -2), (1, 12, -2)}
    for sx in (-1, 1):
        cells |= rod([(sx * 3, 7, 0), (sx * 5, 4, -1)], 1.0)
        cells |= ellipsoid(1.5, 1.3, 2.0, sx * 2.5, 1, -2.5)
    return cells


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


def sheep():
    """A sheep: a woolly body of bumps, a dark face, legs poking out below."""
    cells = ellipsoid(5.0, 3.4, 3.2, 0, 6, 0, wall=1.0)
    for bx, by, bz in ((-3, 9, -1), (0, 9.5, 0), (3, 9, -1), (-5, 6, -1), (-3, 7, -3.5),
                       (1, 7, -3.5), (3, 4, -3.2), (-1, 4, -3.5)):
        cells |= ellipsoid(1.3, 1.3, 1.3, bx, by, bz, wall=0.9)
    for x in (-3, 2):
        for z in (-2, 1):
            cells |= box(1, 3, 1, x, 0, z)
    cells |= ellipsoid(1.6, 2.0, 1.6, 6, 6.5, 0) | {(7, 8, -2), (7, 8, 1), (8, 8, -1)}
    cells -= {(6, 7, -2), (7, 7, -1)}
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


def bird():
    """A bird in flight, seen from the front: a round body, head and beak, wings spread wide and
    raised at the tips, a fanned tail below."""
    cells = ellipsoid(2.2, 2.6, 3.2, 0, 4, 0)
    cells |= ellipsoid(1.7, 1.7, 1.7, 0, 7.5, -1.5)
    cells |= {(0, 7, -4), (0, 7, -5)}
    cells -= {(-1, 8, -3), (1, 8, -3)}
    for sx in (-1, 1):
        for i in range(2, 12):
            y = 4 + (i * i) // 18
            for z in range(-1, 2 if i < 7 else 1):
                cells.add((sx * i, y, z))
                if i < 9:
                    cells.add((sx * i, y + 1, z))
    cells |= {(x, y, 1) for x in range(-2, 3) for y in range(0, 2) if abs(x) <= 2 - y + 1}
    return cells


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


def spider():
    """A spider: a round abdomen and a smaller head, eight bent legs reaching out and down."""
    cells = ellipsoid(3.2, 2.8, 3.2, 0, 6, 1.5) | ellipsoid(2.0, 1.8, 2.0, 0, 5, -2.5)
    cells |= {(-1, 5, -5), (1, 5, -5)}
    for sx in (-1, 1):
        for k, (z, lift) in enumerate(((-3, 0), (-1, 1), (1, 1), (3, 0))):
            cells |= rod([(sx * 2, 5, z), (sx * (5 + lift), 8 + lift, z), (sx * (8 + lift), 0, z + (z > 0) - (z < 0))])
    return cells


def hedgehog():
    """A hedgehog: a half-egg body bristling with spines, a pointed snout with a nose, small feet."""
    cells = set()
    for x, y, z in ellipsoid(5.5, 4.2, 3.2, 0, 1, 0):
        if y >= 1:
            cells.add((x, y, z))
    for x, y, z in list(cells):
        if (x + y) % 2 == 0 and ((x / 5.5) ** 2 + ((y - 1) / 4.2) ** 2 > 0.55) and x < 4 and z in (-2, 0, 2):
            dx = 1 if x > 1 else (-1 if x < -1 else 0)
            cells.add((x + dx, y + 1, z))
    cells |= rod([(4, 2, 0), (8, 2, 0)], 1.0) | {(9, 2, 0)}
    cells -= {(6, 3, -1)}
    cells |= {(-3, 0, -1), (-3, 0, 1), (2, 0, -1), (2, 0, 1)}
    return cells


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


def chick():
    """A chick just out of its egg: a round fluffy head on the broken shell, a beak and wings."""
    cells = ellipsoid(3.2, 3.0, 3.0, 0, 8, 0, wall=1.0)
    cells -= {(-1, 9, -3), (1, 9, -3), (-1, 9, -2), (1, 9, -2)}
    cells |= {(0, 8, -3), (0, 8, -4), (0, 7, -3)}
    cells |= {(0, 11, 0), (1, 12, 0), (0, 12, 0)}
    for x, y, z in ellipsoid(4.0, 5.0, 3.8, 0, 5, 0, wall=1.0):
        if y < 5 + (1 if x % 2 == 0 else 0):
            cells.add((x, y, z))
    cells |= {(-4, 7, 0), (-5, 7, 0), (4, 7, 0), (5, 7, 0), (-5, 8, 0), (5, 8, 0)}
    return cells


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


def tortoise_walk():
    """A tortoise walking: a high domed shell with plates, a raised head and stumpy legs."""
    cells = set()
    for x, y, z in ellipsoid(5.6, 4.4, 4.6, 0, 1.5, 0, wall=1.3):
        if y >= 2:
            cells.add((x, y, z))
    for x, y, z in list(cells):
        if (x % 3 == 0 or y % 3 == 0) and z < -2:
            cells.add((x, y, z - 1))
    cells |= disc(5.8, 2, 0, 0, hollow_radius=4.6)
    for x in (-3, 3):
        for z in (-3, 3):
            cells |= box(2, 2, 2, x - (x < 0), 0, z - (z < 0))
    cells |= rod([(5, 3, 0), (7, 4, 0), (8, 5, 0)], 1.0) | box(2, 2, 2, 8, 5, -1)
    cells -= {(9, 6, -1)}
    return cells


# --- plants ---------------------------------------------------------------------------------------


def apple():
    """An apple: a round fruit, a dip at the top with a stalk and a leaf."""
    cells = ball(4.6, hollow=3.5)
    cells -= {(x, y, z) for x, y, z in cells if y >= 3 and x * x + z * z <= 2 + (y - 3)}
    cells = {c for c in cells if c[1] > -5 or (c[0] ** 2 + c[2] ** 2) > 1}
    cells |= {(0, y, 0) for y in range(3, 7)}
    cells |= {(1, 6, 0), (2, 6, 0), (3, 6, 0), (2, 7, 0), (1, 5, 0), (2, 5, 0), (3, 7, 0), (4, 7, 0)}
    cells |= {(x, y, -1) for x, y, _ in list(cells) if y >= 5 and x >= 1}
    return cells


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


def palm_tree():
    """A palm tree on an island: a curved ringed trunk, coconuts and drooping fronds."""
    cells = set()
    trunk = [(0, 0, 0), (1, 4, 0), (3, 8, 0), (5, 12, 0)]
    cells |= rod(trunk, 0.9)
    cells |= {(x, y, z) for x, y, z in rod(trunk, 1.5) if y % 3 == 0}
    top = (5, 13, 0)
    cells |= ellipsoid(1.2, 1.2, 1.2, 4.5, 11.5, -1.5) | ellipsoid(1.2, 1.2, 1.2, 6.5, 11.5, -0.5)
    for ang in (0, 50, 130, 180, 230, 310):
        a = math.radians(ang)
        dx, dz = math.cos(a), math.sin(a)
        pts = [top]
        for k in range(1, 8):
            pts.append((top[0] + dx * k, top[1] + 1.5 - 0.08 * (k - 3) ** 2 * 2, top[2] + dz * k * 0.25))
        cells |= rod([(round(x), round(y), round(z)) for x, y, z in pts], 0.6)
    cells |= {(x, y, z) for x, y, z in ellipsoid(6.0, 1.8, 3.0, 1, -1, 0) if y <= 0}
    return cells


def barrel_cactus():
    """A round barrel cactus with ribs and a flower on top, on a ring of pebbles."""
    cells = set()
    for x, y, z in ellipsoid(3.6, 4.6, 3.6, 0.5, 8, 0.5, wall=1.0):
        a = math.atan2(z - 0.5, x - 0.5)
        if ((x - 0.5) ** 2 + (z - 0.5) ** 2 < 6) or math.cos(6 * a) > -0.3:
            cells.add((x, y, z))
    cells |= {(x, 3, z) for x, _, z in ring(4.8, 3.0, 1)}
    cells |= {(0, 13, 0), (1, 13, 1), (0, 13, 1), (1, 13, 0), (0, 14, 0), (1, 14, 1), (-1, 13, 0), (2, 13, 1)}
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


def sunflower():
    """A sunflower: a big seed disc ringed by petals on a tall stem with leaves."""
    cells = set()
    for x, y, z in ellipsoid(3.2, 3.2, 1.6, 0, 12, 0):
        cells.add((x, y, z))
    for x, y, z in list(cells):
        if z == -1 and (x + y) % 2 == 0:
            cells.add((x, y, -2))
    for i in range(12):
        a = i * math.pi / 6
        cells |= rod([(round(3.6 * math.cos(a)), round(12 + 3.6 * math.sin(a)), 0),
                      (round(6.0 * math.cos(a)), round(12 + 6.0 * math.sin(a)), 0)], 0.0)
        cells |= rod([(round(3.6 * math.cos(a)), round(12 + 3.6 * math.sin(a)), 1),
                      (round(5.0 * math.cos(a + 0.2)), round(12 + 5.0 * math.sin(a + 0.2)), 1)], 0.0)
    cells |= {(x, y, z) for x in (0, 1) for z in (1, 2) for y in range(0, 9)}
    cells |= rod([(0, 3, 1), (-2, 4, 1), (-4, 6, 1)], 0.7) | rod([(1, 5, 1), (3, 6, 1), (5, 8, 1)], 0.7)
    return cells


def mushroom_ring():
    """A fairy ring: mushrooms of several sizes standing in a circle on the grass."""
    cells = set()
    for i in range(5):
        a = 2 * math.pi * i / 5 + 0.3
        cx, cz = round(5 * math.cos(a)), round(5 * math.sin(a))
        big = i % 3 == 0
        stem = 3 if big else 2
        for y in range(1, stem + 1):
            cells |= {(cx, y, cz), (cx + 1, y, cz)}
        for x, y, z in ellipsoid(2.4 if big else 1.7, 1.6, 2.4 if big else 1.7, cx + 0.5, stem + 1, cz):
            if y >= stem + 1:
                cells.add((x, y, z))
    cells |= ring(6.6, 3.6, 1)
    return cells


def pumpkin():
    """A pumpkin: a squat ribbed globe with a curly stalk on top."""
    cells = set()
    for x, y, z in ellipsoid(5.2, 3.8, 5.2, 0, 0, 0, wall=1.0):
        a = math.atan2(z, x)
        rr = math.hypot(x, z) / 5.2
        if math.cos(8 * a) < -0.6 and rr > 0.85 and abs(y) < 3:
            continue  # the grooves between the ribs
        cells.add((x, y, z))
    cells |= {(0, 4, 0), (0, 5, 0), (1, 5, 0), (1, 6, 0), (0, 4, 1), (2, 6, 0)}
    cells |= {(-1, 4, -1), (-2, 5, -1), (-3, 5, -1)}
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


def oak_tree():
    """A leafy tree: a thick trunk splitting into boughs under a round crown of leaf clumps."""
    cells = cylinder(1.3, 6)
    cells |= rod([(0, 5, 0), (-3, 8, 0)], 0.7) | rod([(1, 5, 1), (4, 8, 1)], 0.7)
    for cx, cy, cz, r in ((0, 11, 0, 3.6), (-4, 9.5, 0, 2.6), (4, 9.5, 1, 2.6), (-2, 13, 1, 2.4),
                          (2, 13, -1, 2.4), (0, 9, -3, 2.2)):
        cells |= ellipsoid(r, r * 0.9, r, cx, cy, cz, wall=1.0)
    return cells


# --- letters, words and digits ------------------------------------------------------------------


def abc_block():
    """A toy alphabet block: a cube with a raised letter on each side you can see."""
    cells = box(7, 7, 7, 0, 0, 0)
    cells -= box(5, 5, 5, 1, 1, 1)
    cells -= {(x, y, z) for x, y, z in cells if (x in (0, 6)) + (y in (0, 6)) + (z in (0, 6)) == 1
              and (x + y + z) % 2 == 0 and 1 < x < 5 and 1 < y < 5}
    small = {
        "A": [".#.", "#.#", "###", "#.#", "#.#"],
        "B": ["##.", "#.#", "##.", "#.#", "##."],
        "C": [".##", "#..", "#..", "#..", ".##"],
    }
    for r, row in enumerate(small["A"]):
        for c, ch in enumerate(row):
            if ch == "#":
                cells.add((2 + c, 5 - r, -1))
    for r, row in enumerate(small["B"]):
        for c, ch in enumerate(row):
            if ch == "#":
                cells.add((7, 5 - r, 2 + c))
    for r, row in enumerate(small["C"]):
        for c, ch in enumerate(row):
            if ch == "#":
                cells.add((2 + c, 7, 4 - r))
    return cells


def digits(text, scale=1, depth=2):
    return spell(text, depth, 1, scale)


# --- front pictures, puffed and hollow (few turns for the player) -------------------------------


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


def chick_face(cap=2):
    """A chick: a round fluffy ball with a beak, an eye, a little wing and two feet."""
    return puffed([
        ".......#.#......",
        "......####......",
        "....########....",
        "...##########...",
        "...###.######...",
        "..############..",
        "####.#########..",
        "..####.....####.",
        "..###.######.##.",
        "..####.....####.",
        "...###########..",
        "....#########...",
        ".....#######....",
        "......#...#.....",
        ".....##..##.....",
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


def teddy(cap=3):
    """A teddy bear: a round head with ears, eyes and a snout, arms out, sitting on its legs."""
    return puffed([
        ".###.......###.",
        "#####.....#####",
        "#####.###.#####",
        ".#############.",
        "..###########..",
        "..###.###.###..",
        "..###########..",
        "..#####o#####..",
        "...#########...",
        ".....#####.....",
        "..###########..",
        ".#############.",
        "###############",
        "###.#######.###",
        "###.#######.###",
        "....#######....",
        "...####.####...",
        "..#####.#####..",
        "..#####.#####..",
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


def pumpkin_face(cap=3):
    """A pumpkin: a squat round fruit with grooves between its ribs and a curly stalk."""
    return puffed([
        "........##.......",
        ".......##........",
        "....####.####....",
        "..######.######..",
        ".####.##.##.####.",
        "####.###.###.####",
        "####.###.###.####",
        "####.###.###.####",
        "####.###.###.####",
        ".####.##.##.####.",
        "..######.######..",
        "....#########....",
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


def lion():
    """A lion's face: a shaggy mane round a rounded face with eyes, a nose and a muzzle."""
    mane = puffed([
        "....#.#.#.#.#....",
        "..#############..",
        ".###############.",
        "#################",
        ".###############.",
        "#################",
        ".###############.",
        "#################",
        ".###############.",
        "#################",
        ".###############.",
        "..#############..",
        "....#.#.#.#.#....",
    ], 1)
    face = {c for c in ellipsoid(5.0, 4.6, 3.0, 8, 6, -1, wall=1.0) if c[2] <= -1}
    face -= {(6, 7, z) for z in range(-5, 0)} | {(10, 7, z) for z in range(-5, 0)}
    face |= {(7, 5, -5), (8, 5, -5), (9, 5, -5), (8, 4, -5)}
    face |= {(3, 10, -1), (3, 11, -1), (4, 11, -1), (13, 10, -1), (13, 11, -1), (12, 11, -1)}
    return mane | face


def letter_steps(text="ABC", scale=2, thickness=2, dz=3):
    """Letters standing one behind the other, each a step further back: an alphabet in depth."""
    cells = set()
    for i, ch in enumerate(text):
        cells |= shift(spell(ch, thickness, 1, scale), dx=i * (5 * scale + 2), dz=i * dz)
    return cells


def ladybird_face(cap=2):
    """A ladybird from above: a round shell split down the middle, with round spots, a head,
    feelers and legs at its sides."""
    return puffed([
        "....#.....#....",
        ".....#...#.....",
        "....#######....",
        "...#########...",
        ".#.#########.#.",
        "..#####1#####..",
        ".##..##1##..##.",
        "###..##1##..###",
        "#######1#######",
        "#######1#######",
        "##..###1###..##",
        "##..###1###..##",
        ".######1######.",
        "#.#####1#####.#",
        "...####1####...",
    ], cap, hollow=True)


def frog_face(cap=2):
    """A frog face-on: two eyes bulging on top, a wide mouth, a fat body and bent front legs."""
    return puffed([
        "..###.....###..",
        ".#####...#####.",
        ".##.##...##.##.",
        ".#############.",
        "###############",
        "###############",
        "##11111111111##",
        ".##.........##.",
        "..###########..",
        "...#########...",
        ".####.....####.",
        "##.##.....##.##",
    ], cap, hollow=True)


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


def bee_side(cap=2):
    """A bee: a round striped body (the stripes are grooves), a head with an eye, two wings
    and a sting."""
    return puffed([
        "....###..###.....",
        "...#####.####....",
        "...#####.####....",
        "....###..###.....",
        "......#.##.......",
        "..##11##11###....",
        ".###11##11####...",
        "####11##11##o##..",
        "####11##11#####..",
        ".###11##11####...",
        "..##11##11###....",
        "..#...#..#.......",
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


def bunny(cap=2):
    """A rabbit sitting face-on: two tall ears, a round head with eyes and a nose, a round body
    on big feet."""
    return puffed([
        "..##...##..",
        ".####.####.",
        ".#11#.#11#.",
        ".#11#.#11#.",
        ".####.####.",
        "..###.###..",
        "..#######..",
        ".#########.",
        ".##.###.##.",
        ".#########.",
        ".####o####.",
        "..#######..",
        "...#####...",
        "..#######..",
        ".#########.",
        "###########",
        "###########",
        "###########",
        ".#########.",
        "###.....###",
    ], cap, hollow=True)


def pumpkin_ribs(cap=3):
    """A pumpkin: a squat round fruit with grooves between its ribs and a curly stalk."""
    return puffed([
        "........##.......",
        ".......##........",
        "....####1####....",
        "..######1######..",
        ".####1##1##1####.",
        "####1###1###1####",
        "####1###1###1####",
        "####1###1###1####",
        "####1###1###1####",
        ".####1##1##1####.",
        "..######1######..",
        "....#########....",
    ], cap, hollow=True)



def frog_sitting(cap=2):
    """A frog face-on: two big round eyes standing up on top of a wide body, legs splayed out
    to the sides with long toes."""
    return puffed([
        "..####.....####..",
        ".######...######.",
        ".##..##...##..##.",
        ".##..##...##..##.",
        ".###############.",
        "..#############..",
        ".###############.",
        "#################",
        "#################",
        ".###############.",
        "#.##.#######.##.#",
        "##..#########..##",
        ".#....#...#....#.",
        "#.#..##...##..#.#",
    ], cap, hollow=True)


def lion_face():
    """A lion's face: a shaggy ring of mane round a rounded face with ears, eyes and a nose."""
    mane = puffed([
        ".....#.#.#.#.#.....",
        "...#############...",
        "..###############..",
        ".#####.......#####.",
        "####...........####",
        ".###...........###.",
        "####...........####",
        ".###...........###.",
        "####...........####",
        ".###...........###.",
        "####...........####",
        ".#####.......#####.",
        "..###############..",
        "...#############...",
        ".....#.#.#.#.#.....",
    ], 1, hollow=True)
    face = ellipsoid(5.4, 5.2, 2.8, 9, 7, -1.5, wall=1.0)
    face -= {(7, 8, z) for z in range(-6, 3)} | {(11, 8, z) for z in range(-6, 3)}
    face -= {(7, 9, z) for z in range(-6, 3)} | {(11, 9, z) for z in range(-6, 3)}
    face |= {(8, 5, -5), (9, 5, -5), (10, 5, -5), (9, 4, -5), (9, 4, -4)}
    return mane | face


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


def toadstools(cap=2):
    """Three toadstools of different sizes, spotted caps on stout stalks, growing from a mound."""
    return puffed([
        "......#######...............",
        "....###########.............",
        "...####..###..##.....#####..",
        "..###############..#########",
        ".######..####..##..###..####",
        "#################..#########",
        "......#####.........#####...",
        "......#####..####...#####...",
        "......#####.######..#####...",
        "......#####.######..#####...",
        "......#####...##....#####...",
        "....##################...#..",
    ], cap, hollow=True)


def palm(cap=1):
    """A palm tree: a curving trunk with rings, a crown of drooping fronds and coconuts, on
    a little island."""
    return puffed([
        "......####.....####.....",
        "...#######.#.########...",
        ".####....#####......###.",
        "##.....####o###.......##",
        "#.....##..o#..###......#",
        "#....##....#.....##.....",
        "....#......##.....#.....",
        "...........##...........",
        "...........11...........",
        "...........##...........",
        "..........##............",
        "..........11............",
        "..........##............",
        ".........##.............",
        ".........11.............",
        ".........##.............",
        "....###############.....",
        "..###################...",
    ], cap + 1)


def bumblebee(thickness=3, cap=None):
    """A bee: a round body in stripes (the gaps between them), a head with an eye, two wings
    above and legs below. Solid `thickness` cells, or a hollow pillow when `cap` is given."""
    rows = [
        "....###..###.....",
        "...#####.####....",
        "...#####.####....",
        "....###..###.....",
        "......#.##.......",
        "..##..##..###....",
        ".###..##..####...",
        "####..##..##.##..",
        "####..##..#####..",
        ".###..##..####...",
        "..##..##..###....",
        "..#...#..#.......",
    ]
    return puffed(rows, cap, hollow=True) if cap else picture(rows, thickness)


def lion_mane(cap=3):
    """A lion's face: a shaggy mane, round ears, eyes, a broad nose and a muzzle."""
    return puffed([
        ".....#.#.#.#.#.....",
        "...#############...",
        "..###############..",
        ".####.........####.",
        "###..##.....##..###",
        ".##.###########.##.",
        "###.##..###..##.###",
        ".##.##..###..##.##.",
        "###.###########.###",
        ".##.#####.#####.##.",
        "###.####...####.###",
        ".##..####.####..##.",
        "###...#.....#...###",
        ".###...#####...###.",
        "..####.......####..",
        "...#############...",
        ".....#.#.#.#.#.....",
    ], cap, hollow=True)


def lamb(thickness=2):
    """A sheep: a woolly body with a scalloped edge, a face with an ear, thin legs."""
    return picture([
        "...#.##.##.#.........",
        "..############..###..",
        ".#############.#####.",
        "###############.####.",
        ".###############.####",
        "###############...###",
        ".##############......",
        "###############......",
        ".#.#.#.#.#.#.#.......",
        "..##.......##........",
        "..##.......##........",
        "..##.......##........",
    ], thickness)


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
    ("squirrel", lambda: squirrel(2, True)),
    ("seahorse", lambda: seahorse(2, True)),
    ("camel", camel),
    ("jellyfish", jellyfish),
    ("octopus", octopus_face),
    ("flower_pot", flower_pot),
    ("horse", horse),
    ("pig", pig),
    ("dolphin", lambda: dolphin(2, True)),
    ("fox", lambda: fox(2, True)),
    ("cow", cow),
    ("cherries", lambda: cherries(1.3)),
    ("word_play", lambda: spell("PLAY", 2)),
    ("chick", chick_face),
    ("palm_tree", palm),
    ("tulip", tulip),
    ("penguin", penguin),
    ("bee", bumblebee),
    ("bird_flight", gull),
    ("spider", lambda: spider_face(3)),
    ("mouse", lambda: mouse(3, True)),
    ("sheep", lambda: sheep_side(3)),
    ("dinosaur", sauropod),
    ("hedgehog", lambda: hedgehog_side(3)),
    ("butterfly", butterfly_face),
    ("digits_123", lambda: spell("123", 3)),
    ("rabbit", hare),
    ("snail", snail),
    ("pumpkin", lambda: pumpkin_ribs(2)),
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
    ("pool_bee", lambda: bumblebee(cap=3)),
    ("pool_squirrel", lambda: squirrel(3, True)),
    ("pool_digits_2048", lambda: letter_steps("2048", 1, 3, 3)),
    ("pool_seahorse", lambda: seahorse(1)),
    ("pool_dolphin", lambda: dolphin(3, True)),
    ("pool_bird", lambda: gull(3)),
    ("pool_mouse", lambda: mouse(1)),
    ("pool_dinosaur", lambda: sauropod(3)),
]
