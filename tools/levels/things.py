"""Made things for the level pack: vehicles, buildings and everyday objects.

x points right, y up, z away from the viewer, as in shapes.py: a thing's best-known outline
is drawn in the x-y plane and given depth along z.
"""

import math

from shapes import ball, box, disc, ring, shell, shift

# --- helpers -------------------------------------------------------------------------------------


def art(rows, depth, z0=0, legend=None):
    """A picture (top row first) given depth along z. '#' fills every layer; 'o' leaves the
    front layer out (a recess: a window, a screen); 'f' is the front layer only; 'b' the back
    layer only; 'c' the layers between front and back; 'x' the front and back layers only (a
    hollow body)."""
    layers = {
        "#": range(depth),
        "o": range(1, depth),
        "f": range(0, 1),
        "b": range(depth - 1, depth),
        "c": range(1, max(1, depth - 1)),
        "x": sorted({0, depth - 1}),
    }
    if legend:
        layers.update(legend)
    cells = set()
    height = len(rows)
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            for t in layers.get(ch, ()):
                cells.add((c, height - 1 - r, z0 + t))
    return cells


def revolve(profile, cx=0.5, cz=0.5, y0=0):
    """Discs stacked upwards: each entry is a radius, or (radius, hollow radius)."""
    # disc() looks for cells round the origin only: build round a centre near it and move.
    bx, bz = math.floor(cx), math.floor(cz)
    cells = set()
    for i, p in enumerate(profile):
        r, h = p if isinstance(p, tuple) else (p, None)
        if r > 0:
            cells |= disc(r, y0 + i, cx - bx, cz - bz, h)
    return shift(cells, dx=bx, dz=bz)


def round_z(r, cx, cy, z, depth=1, hollow=None):
    """A disc standing in the x-y plane (a wheel, a clock face), `depth` layers from z."""
    cells = set()
    span = int(math.ceil(r)) + 1
    for x in range(int(cx) - span, int(cx) + span + 2):
        for y in range(int(cy) - span, int(cy) + span + 2):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= r * r and (hollow is None or d2 > hollow * hollow):
                for t in range(depth):
                    cells.add((x, y, z + t))
    return cells


def round_x(r, cy, cz, x0, length, hollow=None):
    """A cylinder lying along x (a boiler, a hull), its axis through (cy, cz)."""
    cells = set()
    span = int(math.ceil(r)) + 1
    for y in range(int(cy) - span, int(cy) + span + 2):
        for z in range(int(cz) - span, int(cz) + span + 2):
            d2 = (y - cy) ** 2 + (z - cz) ** 2
            if d2 <= r * r and (hollow is None or d2 > hollow * hollow):
                for x in range(x0, x0 + length):
                    cells.add((x, y, z))
    return cells


def wheel_pair(r, cx, cy, z_front, z_back, depth=1):
    """Two wheels on one axle: one in front of the body, one behind it."""
    return round_z(r, cx, cy, z_front, depth) | round_z(r, cx, cy, z_back, depth)


def hollow_box(w, h, d, x0=0, y0=0, z0=0):
    return shift(shell(w, h, d), x0, y0, z0)


def facing_left(cells):
    """The shape mirrored left to right: a vehicle drawn facing right then faces left."""
    return {(-x, y, z) for x, y, z in cells}


def turned_round(cells):
    """The shape turned half round about the upright: what was at the back is at the front."""
    return {(-x, y, -z) for x, y, z in cells}


# --- everyday objects ---------------------------------------------------------------------------


def dice():
    """A die with its pips pressed in: one on the front, six behind, two on top and five below,
    three on the left and four on the right."""
    n = 5
    cells = box(n, n, n)
    spots = {
        1: [(2, 2)],
        2: [(1, 1), (3, 3)],
        3: [(1, 1), (2, 2), (3, 3)],
        4: [(1, 1), (1, 3), (3, 1), (3, 3)],
        5: [(1, 1), (1, 3), (3, 1), (3, 3), (2, 2)],
        6: [(1, 1), (1, 2), (1, 3), (3, 1), (3, 2), (3, 3)],
    }
    for a, b in spots[1]:
        cells.discard((a, b, 0))
    for a, b in spots[6]:
        cells.discard((a, b, n - 1))
    for a, b in spots[2]:
        cells.discard((a, n - 1, b))
    for a, b in spots[5]:
        cells.discard((a, 0, b))
    for a, b in spots[3]:
        cells.discard((0, a, b))
    for a, b in spots[4]:
        cells.discard((n - 1, a, b))
    return cells


def candle():
    """A candle in a dish with a ring handle, a wick and a flame."""
    cells = disc(3.2, 0, 0.5, 0.5)
    cells |= revolve([1.6] + [(1.6, 0.8)] * 6, y0=1)
    cells |= {(0, 8, 0), (0, 9, 0), (1, 9, 0), (0, 10, 0), (0, 10, 1), (0, 11, 0)}
    cells |= {(4, 0, 0), (4, 0, 1), (5, 1, 0), (5, 1, 1), (4, 2, 0), (4, 2, 1)}  # the handle
    return cells


def hammer():
    """A claw hammer: a head across the top, split at its claw end, on a long handle."""
    cells = box(9, 3, 3, 0, 11, 0)
    cells -= {(x, y, 1) for x in (0, 1) for y in (11, 12)}  # the claw
    cells |= {(-1, 12, 0), (-1, 12, 2), (-1, 13, 0), (-1, 13, 2)}
    cells |= {(9, 11, z) for z in range(3)} | {(9, 13, z) for z in range(3)}  # the face
    cells |= box(2, 11, 2, 5, 0, 0) | box(2, 4, 2, 5, 0, 1)  # the handle, thicker at the grip
    return cells


def skeleton_key():
    """An old door key: a clover bow, a long shank and a toothed bit."""
    return art(
        [
            ".###.....................",
            "##.##....................",
            "#...#.###................",
            "##.##.#.#................",
            ".###############...#.#.#.",
            "##.###########.#########.",
            "#...#.#.#............###.",
            "##.##.###.............#..",
            ".###.....................",
        ],
        2,
    )


def mug_saucer():
    """A mug on a saucer, with its handle and a curl of steam."""
    cells = disc(4.4, 0, 0.5, 0.5, hollow_radius=2.7)
    cells |= revolve([2.6] + [(2.6, 1.5)] * 5, y0=0)
    for y in range(2, 6):
        cells.add((4 if y in (2, 5) else 5, y, 0))
        cells.add((4 if y in (2, 5) else 5, y, 1))
    cells |= {(0, 7, 0), (1, 8, 0), (0, 9, 0), (1, 10, 0)}  # steam
    return cells


def bottle(body_height=8, radius=2.6):
    """A bottle: a hollow body, round shoulders, a neck and a cap."""
    body = [(radius, radius - 1.1)] * body_height
    top = [(radius - 0.4, radius - 1.5), (radius - 1.0, None), 1.1, 1.1, 1.1, 1.4]
    return revolve([(radius, radius - 1.4)] + body + top)


def hourglass(waist=0.7, posts=((-3, -3), (3, -3), (0, 3))):
    """Two glass bulbs meeting at a waist, between square plates on three posts."""
    cells = box(7, 1, 7, -3, 0, -3) | box(7, 1, 7, -3, 12, -3)
    bulb = [(2.6, 1.5), (2.4, 1.3), (2.0, 0.9), 1.5, 1.0]
    profile = [(2.5, 1.2)] + bulb + [waist] + list(reversed(bulb))
    cells |= revolve(profile, cx=0, cz=0, y0=1)
    for x, z in posts:
        cells |= {(x, y, z) for y in range(1, 12)}
    return cells


def bell():
    """A church bell: flaring to a lip, a clapper hanging inside, a loop to hang it by."""
    profile = [(4.4, 3.2), (3.8, 2.6), (3.3, 2.2), (3.0, 2.0), (2.9, 1.8), (2.8, 1.6),
               (2.6, 1.3), 2.4, 1.8]
    cells = revolve(profile, cx=0, cz=0, y0=0)
    cells |= {(0, y, 0) for y in range(-1, 8)}  # the clapper
    cells |= {(-1, -1, 0), (1, -1, 0), (0, -1, -1), (0, -1, 1)}
    cells |= {(-1, 9, 0), (1, 9, 0), (-1, 10, 0), (1, 10, 0), (0, 11, 0)}  # the loop
    return cells


def table_lamp():
    """A lamp: a round foot, a thin stem and a flared shade."""
    cells = revolve([3.2, 2.0], cx=0, cz=0)
    cells |= {(0, y, 0) for y in range(2, 9)}
    shade = [(4.2, 3.0), (3.8, 2.7), (3.4, 2.3), (3.0, 1.9), (2.6, 1.5), 2.3]
    cells |= revolve(shade, cx=0, cz=0, y0=7)
    cells |= {(3, y, 0) for y in range(4, 7)}  # the pull cord
    return cells


def rook(base=3.8, shaft=2.5, top=3.6, wall=1.2, height=5):
    """The chess castle: a wide foot, a squat round shaft and a crenellated top."""
    profile = ([base, (base - 0.2, base - 1.4)] + [(shaft, shaft - wall)] * height
               + [(top, top - 1.0), (top, top - 1.0)])
    cells = revolve(profile)
    for x, y, z in disc(top, 0, 0.5, 0.5, top - 1.0):
        angle = math.atan2(z - 0.5, x - 0.5)
        if int((angle + math.pi) / (math.pi / 4)) % 2 == 0:
            cells.add((x, len(profile), z))
    return cells


def trophy(bowl=(1.4, (2.2, 1.0), (2.8, 1.6), (3.2, 2.0), (3.4, 2.2), (3.6, 2.4))):
    """A cup with two ear handles on a stem and a stepped plinth."""
    cells = box(7, 2, 5, -3, 0, -2) | box(5, 1, 3, -2, 2, -1)
    cells |= {(0, y, z) for y in range(3, 6) for z in (0, 1)} - {(0, 3, 1)}
    cells |= revolve(bowl, cx=0, cz=0.5, y0=6)
    for side in (-1, 1):
        for dx, y in ((4, 11), (5, 11), (6, 10), (6, 9), (5, 8), (4, 7)):
            cells.add((side * dx, y, 0))
            cells.add((side * dx, y, 1))
    return cells


def treasure_chest(w=8):
    """A chest: a box with a round lid, iron bands and a lock on the front."""
    cells = hollow_box(w, 5, 6)
    arc = ((5, 0), (5, 5), (6, 1), (6, 4), (7, 2), (7, 3))  # the lid's curve, front to back
    inside = ((5, 1), (5, 4), (6, 2), (6, 3))  # filled in at the two ends
    for x in range(w):
        for y, z in arc + (inside if x in (0, w - 1) else ()):
            cells.add((x, y, z))
    for x in (2, w - 1):
        cells |= {(x, y, -1) for y in range(0, 6)}  # bands
    cells |= {(x, y, -1) for x in (w // 2, w // 2 + 1) for y in (3, 4, 5)}  # the lock
    return cells


def camera(lens=4, depth=2):
    """A camera: a body with a grip, a big lens pointing at you, a viewfinder and a button."""
    cells = art(
        [
            "...#####...",
            "###########",
            "###########",
            "###########",
            "###########",
            "###########",
            "###########",
        ],
        depth,
    )
    cells |= box(2, 5, 1, 0, 0, -1)  # the grip
    cells |= {(8, 7, 1), (9, 7, 1)}  # the button
    for z in range(-lens, 0):
        cells |= round_z(2.6, 5.5, 3, z, 1, hollow=1.3)
    return cells


def television(aerial=5):
    """An old television: a cabinet with a framed screen, knobs, legs and an aerial."""
    cells = art(
        [
            "#############",
            "#ooooooooo###",
            "#ooooooooo#f#",
            "#ooooooooo###",
            "#ooooooooo#f#",
            "#ooooooooo###",
            "#ooooooooo###",
            "#############",
        ],
        3,
        legend={"f": range(-1, 3), "o": range(2, 3), "#": (0, 2)},
    )
    cells |= art(["#############"] * 8, 3, legend={"#": (1,)}) - {
        (x, y, 1) for x in range(2, 11) for y in range(2, 6)}
    cells = shift(cells, dy=2)
    cells |= {(x, y, z) for x in (1, 11) for y in (0, 1) for z in (0, 2)}  # the legs
    for i in range(aerial):
        cells |= {(5 - i, 10 + i, 1), (7 + i, 10 + i, 1)}  # the aerial
    return cells


def old_telephone():
    """A desk telephone: a hollow sloping body with a round dial, and a handset on its cradle."""
    cells = set()
    for y, (x0, x1) in enumerate(((0, 12), (0, 12), (1, 11), (1, 11), (2, 10))):
        for x in range(x0, x1 + 1):
            for z in range(0, 5 - (1 if y >= 3 else 0)):
                edge = x in (x0, x1) or z in (0, 4 - (1 if y >= 3 else 0)) or y in (0, 4)
                if edge:
                    cells.add((x, y, z))
    cells -= {(x, 0, z) for x in range(1, 12) for z in range(1, 4)}
    cells |= round_z(2.3, 6, 2.5, -1, 1, hollow=0.9)  # the dial
    cells.add((6, 2, -1))
    # The handset: earpiece and mouthpiece joined by a bowed handle.
    for z in (1, 2):
        cells |= {(x, 5, z) for x in (0, 1, 11, 12)}
        cells |= {(x, 6, z) for x in (0, 1, 11, 12)}
        cells |= {(x, 7, z) for x in range(1, 12)}
    return cells


def teapot():
    """A round pot with a spout, a handle, a lid and a knob."""
    body = [2.2, 3.0, (3.6, 2.4), (3.9, 2.7), (3.9, 2.7), (3.6, 2.4), 3.0, 2.2]
    cells = revolve(body, cx=0, cz=0)
    cells |= revolve([1.6, 0.8], cx=0, cz=0, y0=8)
    for i, (x, y) in enumerate(((4, 2), (5, 3), (5, 4), (6, 5), (6, 6), (7, 7))):
        cells |= {(x, y, 0), (x, y, -1) if i < 3 else (x, y, 0)}
    for x, y in ((-4, 2), (-5, 2), (-6, 3), (-6, 4), (-6, 5), (-5, 6), (-4, 6)):
        cells |= {(x, y, 0), (x, y, -1)}
    return cells


def alarm_clock(depth=3):
    """A round alarm clock: a drum with a face and hands standing out of it, two domed bells on
    top, a hammer between them and two feet."""
    cells = round_z(4.6, 0, 0, 0, 1)  # the face
    cells |= round_z(4.6, 0, 0, 1, depth, hollow=3.6)  # the drum, open at the back
    cells |= {(0, y, -1) for y in range(0, 4)} | {(x, 0, -1) for x in range(1, 3)}  # the hands
    cells |= {(0, 4, -1), (4, 0, -1), (-4, 0, -1), (0, -4, -1)}  # marks for twelve, three ...
    for side in (-1, 1):
        bell = {c for c in ball(1.9, hollow=0.9) if c[1] >= 0}
        cells |= shift(bell, dx=side * 3 - (1 if side < 0 else 0), dy=4, dz=1)
        cells |= {(side * 3, -5, z) for z in (0, depth)} | {(side * 4, -6, z) for z in (0, depth)}
    cells |= {(0, 5, 1), (0, 6, 1), (0, 7, 1), (-1, 7, 1), (1, 7, 1)}  # the hammer
    return cells


def guitar(neck=11):
    """An acoustic guitar: a waisted body with a sound hole, a long neck and a head."""
    body = art(
        [
            "...#####...",
            "..#.....#..",
            ".#.......#.",
            ".#.......#.",
            "..#.....#..",
            "..#.....#..",
            ".#.......#.",
            "#.........#",
            "#.........#",
            "#.........#",
            "#.........#",
            "#.........#",
            ".#.......#.",
            "..#.....#..",
            "....###....",
        ],
        3,
    )
    top = art(
        [
            "...........",
            "...#####...",
            "..#######..",
            "..#######..",
            "...#####...",
            "...#####...",
            "..###.###..",
            ".###...###.",
            ".###...###.",
            ".####.####.",
            ".#########.",
            ".#########.",
            "..#######..",
            "...#####...",
            "...........",
        ],
        1,
    )
    cells = body | top  # the back is left open
    head = 15 + neck
    cells |= {(5, y, z) for y in range(15, head) for z in (0, 1)}
    cells |= box(3, 4, 2, 4, head, 0)
    cells |= {(3, head + 1, 0), (3, head + 3, 0), (7, head + 1, 0), (7, head + 3, 0)}  # pegs
    cells |= {(x, 3, -1) for x in range(4, 7)}  # the bridge
    return cells


def lantern():
    """A lantern: posts round a glass, a candle inside, a peaked roof and a ring to carry it."""
    cells = box(5, 1, 5) | box(5, 1, 5, 0, 7, 0)
    for x in (0, 4):
        for z in (0, 4):
            cells |= {(x, y, z) for y in range(1, 7)}
    cells |= {(2, y, 2) for y in range(1, 4)} | {(2, 4, 2)}
    cells |= box(3, 1, 3, 1, 8, 1) | {(2, 9, 2)}
    cells |= {(1, 10, 2), (3, 10, 2), (1, 11, 2), (3, 11, 2), (2, 12, 2)}
    return cells


def sword():
    """A sword standing point down: a blade with a ridge, a wide guard, a grip and a pommel."""
    cells = set()
    for y in range(1, 16):
        cells |= {(-1, y, 0), (0, y, 0), (1, y, 0), (0, y, 1)}
    cells |= {(0, 0, 0)}
    cells |= box(9, 2, 3, -4, 16, -1)
    cells |= {(0, y, z) for y in range(18, 22) for z in (0, 1)}
    cells |= box(3, 2, 3, -1, 22, -1)
    return cells


def scooter():
    """A kick scooter: a deck between two wheels, a steering post and handlebars."""
    cells = round_z(2.1, 1, 2, 0, 2) | round_z(2.1, 12, 2, 0, 2)
    cells |= box(9, 1, 3, 3, 2, -0) - {(3, 2, 2)}
    cells |= {(x, y, z) for x, y in ((11, 3), (11, 4), (11, 5), (10, 6), (10, 7), (10, 8),
                                      (10, 9), (10, 10), (10, 11)) for z in (0, 1)}
    cells |= {(10, 12, z) for z in range(-3, 5)}
    cells |= {(10, 11, -3), (10, 11, 4)}
    return cells


def bicycle():
    """A bicycle: two spoked wheels, a diamond frame, a saddle and handlebars."""
    cells = ring(4.0, 3.0, 1, standing=True) | shift(ring(4.0, 3.0, 1, standing=True), dx=13)
    cells |= {(x, 0, 0) for x in range(-2, 3)} | {(0, y, 0) for y in range(-2, 3)}
    cells |= {(13 + x, 0, 0) for x in range(-2, 3)} | {(13, y, 0) for y in range(-2, 3)}
    # The frame: crank, seat tube, down tube, top tube and forks.
    for i in range(6):
        cells.add((6 + i, i, 1))  # down tube
        cells.add((1 + i, i // 2, 1))  # chain stay
        cells.add((6 - i // 3, i, 1))  # seat tube
    cells |= {(x, 6, 1) for x in range(5, 12)}
    for i in range(7):
        cells.add((12 + i // 4, 6 - i, 1))  # the fork
    cells |= {(4, 7, 1), (3, 7, 1), (5, 7, 1), (4, 7, 0), (4, 7, 2)}  # the saddle
    cells |= {(11, 7, 1), (11, 8, 1)} | {(11, 8, z) for z in range(-2, 5)}
    cells |= {(6, 0, z) for z in (-1, 0, 2, 3)}  # pedals
    return cells


def gift_box(n=6, h=4):
    """A present: a box tied with a ribbon both ways, and a bow of two loops on top."""
    cells = {(x, y, z) for x in range(n) for y in range(h) for z in range(n)
             if x in (0, n - 1) or z in (0, n - 1) or y == h - 1}
    mid = n // 2
    cells |= {(mid, y, -1) for y in range(h)} | {(mid, y, n) for y in range(h)}
    cells |= {(-1, y, mid) for y in range(h)} | {(n, y, mid) for y in range(h)}
    cells |= {(mid, h, z) for z in range(n)} | {(x, h, mid) for x in range(n)}
    for side in (-1, 1):
        loop = ((1, 1), (2, 2), (3, 2), (3, 1), (2, 1))
        cells |= {(mid + side * dx, h + dy, mid) for dx, dy in loop}
    cells |= {(mid, h + 1, mid)}
    return cells


# --- buildings -----------------------------------------------------------------------------------


def king():
    """The chess king: a stepped foot, a waisted body, a collar, a crown and a cross on top."""
    profile = [(3.4, 2.2), (3.0, 1.8), (2.4, 1.2), (2.0, 1.0), (1.8, 0.8), (1.7, 0.7), (1.7, 0.7),
               (1.8, 0.8), (2.0, 1.0), (2.9, 1.6), (2.2, 1.1), (2.4, 1.2), (2.7, 1.5), (2.9, 1.8),
               (2.4, None)]
    cells = revolve([(r, None if h is None else r - 1.2) for r, h in profile], cx=0, cz=0)
    top = len(profile)
    cells |= {(0, top, 0), (0, top + 1, 0), (0, top + 2, 0), (0, top + 3, 0)}
    cells |= {(-1, top + 2, 0), (1, top + 2, 0)}
    return cells


def knight(depth=2, foot=((3.4, 2.2), (3.0, 1.8), (2.6, 1.4))):
    """The chess knight: a round foot and a horse's head with an arched neck, a mane and ears."""
    cells = revolve(foot, cx=3.5, cz=1)
    head = art(
        [
            "...#.#....",
            "...#####..",
            "..#######.",
            ".#####.###",
            "#########.",
            "########..",
            ".##..###..",
            ".....###..",
            "....####..",
            "...#####..",
            "..######..",
            "..#######.",
        ],
        depth,
    )
    cells |= shift(head, dx=-1, dy=3, dz=0)
    return cells


def tepee(height=10):
    """A tepee: a cone of hides round crossed poles that stick out at the top, a door flap open."""
    cells = set()
    for y in range(height):
        r = 4.6 * (1 - y / height) + 0.6
        cells |= disc(r, y, 0.5, 0.5, hollow_radius=max(0.0, r - 1.2))
    for y in range(4):
        for x in range(-1, 3):
            if abs(x - 0.5) <= 1.5 - y * 0.4:
                cells -= {(x, y, z) for z in range(-6, 0)}  # the door
    for y in range(height - 2, height + 3):
        s = y - height + 2
        cells |= {(-s // 2, y, -s // 2), (1 + s // 2, y, 1 + s // 2), (1 + s // 2, y, -s // 2)}
    return cells


def igloo(outer=5.6, inner=4.6, squash=0.82):
    """A dome of snow blocks, a little taller than it is wide, with a tunnel to crawl in by."""
    cells = set()
    for x in range(-7, 8):
        for y in range(0, 9):
            for z in range(-7, 8):
                d2 = (x + 0.5) ** 2 + ((y + 0.5) * squash) ** 2 + (z + 0.5) ** 2
                if inner ** 2 < d2 <= outer ** 2:
                    cells.add((x, y, z))
    front = -int(outer) - 2
    for x in (-2, -1, 0, 1):
        for y in range(0, 3):
            for z in range(front, -2):
                cells.discard((x, y, z))
    tunnel = {(x, y, z) for x in range(-3, 3) for y in range(0, 4) for z in range(front - 1, -3)}
    inside = {(x, y, z) for x in range(-2, 2) for y in range(0, 3) for z in range(front - 1, -3)}
    cells |= {(x, y, z) for x, y, z in tunnel - inside if not (y == 3 and x in (-3, 2))}
    return cells


def barn(w=9, d=5):
    """A barn: walls under a bent roof, a big door crossed with boards and a hay loft window."""
    cells = set()
    for x, y, z in shell(w, 5, d):
        if 0 < x < w - 1 and 0 < z < d - 1:
            continue
        cells.add((x, y, z))
    profile = [(-1, 4), (0, 5), (1, 6), (2, 7), (3, 7), (4, 8), (5, 8)]
    for x, y in profile:
        for z in range(-1, d + 1):
            cells.add((x, y, z))
            cells.add((w - 1 - x, y, z))
    for x, y in profile[1:]:
        for xx in range(x + 1, w - 1 - x):
            cells.add((xx, y, 0))
            cells.add((xx, y, d - 1))
    for x in range(3, 8):
        for y in range(0, 4):
            cells.discard((x, y, 0))
    for i in range(5):
        cells.add((3 + i, round(i * 0.75), -1))
        cells.add((3 + i, 3 - round(i * 0.75), -1))
    cells |= {(x, y, -1) for x in (3, 7) for y in range(4)}
    cells -= {(5, 6, 0), (5, 7, 0), (4, 6, 0), (6, 6, 0)}  # the loft window
    return cells


def church(nave_d=8):
    """A church: a nave under a pitched roof, a tower with a spire and a cross, arched windows
    and a door."""
    cells = set()
    nave_w, walls = 7, 4
    for x in range(nave_w):
        for y in range(walls):
            for z in range(nave_d):
                if x in (0, nave_w - 1) or z == nave_d - 1 or (z == 0 and y == walls - 1):
                    cells.add((x, y, z))
    for step in range(4):
        for z in range(0, nave_d):
            cells.add((step - 1, walls + step, z))
            cells.add((nave_w - step, walls + step, z))
        for x in range(step, nave_w - step):
            cells.add((x, walls + step, nave_d - 1))
    cells |= {(3, walls + 3, z) for z in range(0, nave_d)}
    for z in (2, 4, 6):
        for y in (1, 2):
            cells.discard((0, y, z))
            cells.discard((nave_w - 1, y, z))
    # The tower at the front, with the door in it.
    cells |= {(x, y, z) for x in range(1, 6) for y in range(0, 9) for z in range(-2, 1)
              if x in (1, 5) or z in (-2, 0)}
    cells |= {(x, 9, z) for x in range(1, 6) for z in range(-2, 1)}
    for y in range(3):
        cells.discard((3, y, -2))
    cells -= {(3, 6, -2), (3, 7, -2), (1, 6, -1), (1, 7, -1), (5, 6, -1), (5, 7, -1)}  # belfry
    cells |= revolve([(2.0, 1.0), 1.5, 1.0, 0.6], cx=3, cz=-1, y0=10)
    cells |= {(3, 14, -1), (3, 15, -1), (2, 15, -1), (4, 15, -1), (3, 16, -1)}
    return cells


def step_temple():
    """A stepped pyramid temple: hollow terraces, a stair up the front and a shrine on top."""
    cells = set()
    base = 15
    for level in range(5):
        size = base - 3 * level
        if size <= 0:
            break
        off = level * 3 // 2
        for x in range(size):
            for z in range(size):
                if x in (0, size - 1) or z in (0, size - 1):
                    for y in (2 * level, 2 * level + 1):
                        cells.add((off + x, y, off + z))
        if level == 4 or size - 3 <= 0:
            break
    # The stair up the front.
    for y in range(10):
        z = y * 3 // 4 - 1
        for x in (6, 7, 8):
            cells.add((x, y, z))
    # The shrine on top.
    top = 2 * 5
    cells |= {(x, y, z) for x in range(5, 10) for y in (top, top + 3) for z in range(5, 10)}
    for x in (5, 9):
        for z in (5, 9):
            cells |= {(x, top + 1, z), (x, top + 2, z)}
    return cells


def arch_gate():
    """A triumphal arch: a tall middle opening, two small ones, a cornice and an attic."""
    return art(
        [
            "...###########...",
            "#################",
            "#xxxxxxxxxxxxxxx#",
            "#x...xx#.#xx...x#",
            "#x...x#...#x...x#",
            "#x...#.....#...x#",
            "####x.......x####",
            "#x...#.....#...x#",
            "#x...#.....#...x#",
            "#x...#.....#...x#",
            "#x...#.....#...x#",
            "###.##.....##.###",
        ],
        3,
    )


def skyscraper(tiers=((0, 9, 7, 0), (9, 6, 5, 1), (15, 4, 3, 2))):
    """A tower in three setbacks, windows in rows, and a mast on the roof."""
    cells = set()
    for y0, h, w, off in tiers:
        for x, y, z in shell(w, h, w):
            if 0 < x < w - 1 and 0 < z < w - 1:
                continue
            face_pos = x if z in (0, w - 1) else z
            if y % 2 == 1 and 0 < face_pos < w - 1 and y < h - 1:
                continue  # windows
            cells.add((off + x, y0 + y, off + z))
        if y0:
            cells |= {(off + x, y0, off + z) for x in range(w) for z in range(w)
                      if x in (0, w - 1) or z in (0, w - 1)}
    top = tiers[-1][0] + tiers[-1][1]
    cells |= {(3, y, 3) for y in range(top, top + 5)} | box(3, 1, 3, 2, top - 1, 2)
    return cells


def tower_bridge(gap=12, open_towers=True):
    """A bridge between two towers with pointed tops, a deck and a high walkway."""
    cells = set()
    for tx in (0, gap):
        for x, y, z in shell(4, 11, 3):
            if y in (3, 4, 7, 8) and x in (1, 2):
                continue  # arched openings
            if open_towers and z == 1 and 0 < x < 3:
                continue
            cells.add((tx + x, y, z))
        cells |= shift(revolve([2.3, 1.6, 0.9], cx=1.5, cz=1), tx, 11, 0)
        cells |= {(tx + 1, 14, 1)}
    end = gap + 8
    cells |= {(x, 4, z) for x in range(-4, end) for z in range(3)
              if not (0 < x < 3 or gap < x < gap + 3)}
    cells |= {(x, 5, z) for x in range(-4, end) for z in (0, 2)
              if not 0 <= x <= 3 and not gap <= x <= gap + 3}
    cells |= {(x, 9, z) for x in range(4, gap) for z in (0, 2)}
    cells |= {(x, 10, z) for x in range(4, gap) for z in range(3)}
    for x in range(-4, 0):
        cells |= {(x, y, 1) for y in range(0, 4) if y < 4 + x + 2}
    for x in range(gap + 4, end):
        cells |= {(x, y, 1) for y in range(0, 4) if y < 4 - (x - gap - 3) + 2}
    return cells


def tower_block(floors=4, w=9, d=5):
    """A block of flats: floors of windows and balconies, a door, a water tank on the roof."""
    cells = set()
    h = floors * 3 + 1
    for x in range(w):
        for y in range(h):
            for z in range(d):
                if not (x in (0, w - 1) or z in (0, d - 1)):
                    continue
                if z == 0 and y % 3 in (1, 2) and x % 2 == 1 and y < h - 1:
                    continue  # windows in the front
                if x in (0, w - 1) and y % 3 == 1 and z == 2:
                    continue
                cells.add((x, y, z))
    roof = {(x, h - 1, z) for x in range(w) for z in range(d)}
    cells |= roof - {(x, h - 1, 2) for x in range(2, 7)}  # a skylight along the roof
    for y in range(3, h - 1, 3):
        cells |= {(x, y, -1) for x in range(1, w - 1)}  # balconies
        cells |= {(1, y + 1, -1), (w - 2, y + 1, -1)}
    cells -= {(4, 1, 0), (4, 2, 0), (4, 0, 0)}  # the door
    cells |= {(x, h, z) for x in (3, 5) for z in (1, 3)} | box(3, 1, 3, 3, h + 1, 1)  # the tank
    return cells


def pagoda_round(radii=(4.2, 3.5, 2.8, 2.1), posts=True):
    """A round pagoda: drum-shaped storeys under wide eaves that turn up at the rim."""
    cells = set()
    y = 0
    for r in radii:
        for yy in range(2):
            if posts:
                cells |= {(x, y + yy, z) for x, _, z in disc(r - 1.0, 0, 0.5, 0.5, r - 2.2)
                          if (x + z) % 2 == 0}
            else:
                cells |= disc(r - 1.0, y + yy, 0.5, 0.5, hollow_radius=r - 2.2)
        y += 2
        cells |= disc(r + 0.9, y, 0.5, 0.5, hollow_radius=r - 1.2)
        cells |= disc(r + 1.4, y + 1, 0.5, 0.5, hollow_radius=r + 0.4)
        y += 2
    cells |= {(0, y + i, 0) for i in range(3)}
    return cells


def lighthouse_striped(height=12):
    """A tall lighthouse on a rock, with a gallery, a lamp room of posts and a domed cap."""
    cells = revolve([4.4, (3.8, 2.6)], cx=0.5, cz=0.5)
    top = 2 + height
    for y in range(2, top):
        r = 2.9 - (y - 2) * 0.06
        cells |= disc(r, y, 0.5, 0.5, hollow_radius=r - 1.2)
    for y in range(5, top - 2, 4):
        cells.discard((0, y, -2))  # windows up the stair
    cells |= disc(3.6, top, 0.5, 0.5, hollow_radius=1.0)
    cells |= disc(3.6, top + 1, 0.5, 0.5, hollow_radius=2.6)
    for y in (top + 1, top + 2, top + 3):
        for x, z in ((-1, -1), (-1, 2), (2, -1), (2, 2)):
            cells.add((x, y, z))
    cells |= disc(2.4, top + 4, 0.5, 0.5) | disc(1.5, top + 5, 0.5, 0.5) | {(0, top + 6, 0)}
    return cells


def piano(width=15):
    """An upright piano: a tall case, a row of keys with black ones above, a music rest, a
    stool."""
    cells = set()
    w = width
    for x in range(w):
        for y in range(10):
            for z in range(2, 5):
                side = x in (0, w - 1)
                if side or z == 4 or y in (0, 9) or (z == 2 and y >= 5):
                    cells.add((x, y, z))
    cells -= {(x, 0, z) for x in range(1, w - 1) for z in (2, 3)}
    cells |= {(x, 4, z) for x in range(1, w - 1) for z in (0, 1)}  # white keys
    cells |= {(x, 5, 1) for x in range(2, w - 2) if x % 7 not in (1, 4)}  # black keys
    cells |= {(x, y, 0) for x in (0, w - 1) for y in range(0, 5)}  # the legs and cheeks
    cells |= {(x, 4, 1) for x in (0, w - 1)}
    cells |= {(x, 7, 1) for x in range(4, w - 4)}  # the music rest
    cells |= {(x, 3, z) for x in range(4, w - 4) for z in (-4, -3)}  # the stool
    cells |= {(x, y, z) for x in (4, w - 5) for y in range(3) for z in (-4, -3)}
    return cells


def grandfather_clock():
    """A long-case clock: a hood with a round face, a tall trunk with a window on the pendulum,
    and a plinth."""
    cells = {(x, y, z) for x in range(7) for y in range(3) for z in range(4)
             if x in (0, 6) or z in (0, 3) or y == 2}  # the plinth
    cells |= {(x, y, z) for x in range(1, 6) for y in range(3, 13) for z in range(0, 3)
              if x in (1, 5) or z in (0, 2)}
    cells -= {(3, y, 0) for y in range(5, 12)} | {(2, y, 0) for y in range(6, 11)} | {
        (4, y, 0) for y in range(6, 11)}
    cells |= {(3, y, 1) for y in range(7, 12)} | {(2, 6, 1), (3, 6, 1), (4, 6, 1)}  # pendulum
    hood = {(x, y, z) for x in range(7) for y in range(13, 20) for z in range(3)
            if x in (0, 6) or z == 0 or y == 19}
    cells |= hood - round_z(2.6, 3, 16.5, 0, 1)
    cells |= {(3, 16, 1), (3, 17, 1), (3, 18, 1), (4, 16, 1), (5, 16, 1)}  # hands
    cells |= {(x, 20, z) for x in range(1, 6) for z in range(1, 3)} | {(3, 21, 1), (3, 21, 2)}
    return cells


# --- vehicles ------------------------------------------------------------------------------------


def tractor():
    """A farm tractor: big back wheels, small front ones, a bonnet, a cab of posts and a funnel."""
    cells = set()
    for z in (-1, 5):
        cells |= round_z(3.4, 3, 3.5, z, 1, hollow=2.2) | round_z(1.0, 3, 3.5, z, 1)
        cells |= round_z(1.9, 12, 1.9, z if z > 0 else 0, 1, hollow=0.9)
    cells |= {(3, 3, z) for z in range(0, 5)} | {(12, 2, z) for z in range(1, 4)}  # axles
    cells |= hollow_box(8, 3, 3, 6, 3, 1)  # the bonnet
    cells |= box(4, 1, 5, 2, 5, 0) | box(1, 3, 3, 2, 6, 1)  # the floor and the seat's back
    for x in (2, 5):
        for z in (0, 4):
            cells |= {(x, y, z) for y in range(6, 10)}
    cells |= box(5, 1, 5, 1, 10, 0)  # the cab roof
    cells |= {(11, y, 2) for y in range(6, 9)}  # the funnel
    return cells


def truck(cab_length=4):
    """A lorry: a cab with a windscreen, a long cargo box and six wheels."""
    cells = set()
    for x, y, z in shell(12, 5, 4):
        if x in (0, 11) or y in (0, 4) or z in (0, 3):
            if 0 < x < 11 and 0 < z < 3 and y == 0:
                continue
            cells.add((x, y + 2, z))
    cells |= {(x, 1, z) for x in range(0, 17) for z in (0, 3)}  # the chassis
    cab = {(x, y, z) for x in range(13, 13 + cab_length) for y in range(1, 6) for z in range(4)
           if x == 12 + cab_length or z in (0, 3) or y == 5}  # open behind, against the load
    cab -= {(12 + cab_length, y, z) for y in (4, 5) for z in (1, 2)}
    cab -= {(x, 4, 0) for x in (14, 15)} | {(x, 4, 3) for x in (14, 15)}
    cells |= cab
    cells |= {(13 + cab_length, 2, z) for z in (0, 3)}  # lamps
    for cx in (2, 6, 14):
        cells |= wheel_pair(1.6, cx, 1, -1, 4)
    return cells


def bus():
    """A bus: a long body with a strip of windows, doors, a destination sign and four wheels."""
    cells = set()
    length, h, d = 20, 7, 5
    for x, y, z in shell(length, h, d):
        side = z in (0, d - 1)
        if side and y in (4, 5) and 1 <= x <= length - 2 and x % 3 != 0:
            continue  # side windows
        if x == length - 1 and y in (3, 4, 5) and 1 <= z <= d - 2:
            continue  # the windscreen
        if z == 0 and x in (16, 17) and 1 <= y <= 3:
            continue  # the door
        cells.add((x, y + 1, z))
    cells |= {(x, 8, z) for x in (2, 17) for z in (1, 3)}
    for cx in (3, 15):
        cells |= wheel_pair(1.6, cx, 1, -1, d)
    cells |= {(length, 2, 1), (length, 2, 3)}
    return cells


def double_decker(length=14):
    """A double-decker bus: two rows of windows, stairs at the back, a door and four wheels."""
    cells = set()
    h, d = 10, 5
    for x in range(length):
        for y in range(h):
            for z in range(d):
                if not (x in (0, length - 1) or z in (0, d - 1) or y in (0, h - 1)):
                    continue
                if y == 0 and 0 < x < length - 1 and 0 < z < d - 1:
                    continue  # no floor
                if z in (0, d - 1) and y in (3, 4, 7, 8) and 0 < x < length - 1 and x % 3 != 0:
                    continue  # the windows of both decks
                if x == length - 1 and y in (3, 4, 7, 8) and 0 < z < d - 1:
                    continue  # the windscreens
                if z == 0 and x in (length - 4, length - 3) and 1 <= y <= 4:
                    continue  # the door
                cells.add((x, y + 1, z))
    for cx in (3, length - 4):
        cells |= wheel_pair(1.6, cx, 1, -1, d)
    cells |= {(length, 2, 1), (length, 2, 3)}
    return cells


def train_engine(chimney=11.5, dome=9.5):
    """A steam engine: a round boiler, a chimney and dome, a cab, a cow-catcher and wheels."""
    cells = round_x(1.6, 5.5, 2, 5, 10, hollow=0.9)  # the boiler
    cab = hollow_box(5, 7, 5, 0, 3, 0) - box(3, 2, 1, 1, 7, 0) - box(3, 2, 1, 1, 7, 4)
    cells |= cab - box(3, 5, 3, 1, 3, 1)
    cells |= box(6, 1, 5, -1, 10, 0)  # the cab roof
    cells |= {(x, 2, z) for x in range(0, 17) for z in (0, 4)} | {(x, 2, 2) for x in range(5, 17)}
    cells |= revolve([1.1, 1.1, 1.1, (1.6, 0.6)], cx=chimney, cz=2, y0=8)  # the chimney
    cells |= revolve([1.3, 1.0], cx=dome, cz=2, y0=8)  # the dome
    cells |= {(17, 1, z) for z in range(5)} | {(18, 0, z) for z in (0, 2, 4)}  # the cow-catcher
    for cx, r in ((3, 1.8), (8, 1.8), (13, 1.3)):
        cells |= wheel_pair(r, cx, 1.5 if r > 1.5 else 1, -1, 5)
    return cells


def tram():
    """A tram: a long car with windows all round, doors, a pantograph and bogies on a rail."""
    cells = set()
    length, h, d = 18, 6, 4
    for x, y, z in shell(length, h, d):
        if z in (0, d - 1) and y in (3, 4) and 1 <= x <= length - 2 and x % 4 != 0:
            continue
        if x in (0, length - 1) and y in (3, 4) and z in (1, 2):
            continue
        if z == 0 and x in (5, 6, 12, 13) and y in (1, 2):
            continue
        cells.add((x, y + 2, z))
    for x in range(length):
        cells.add((x, 8 + (1 if 3 <= x <= 14 else 0), 1) if x in (3, 14) else (x, 8, 1))
    cells -= {(x, 8, 1) for x in range(length) if x not in (3, 14)}
    # The pantograph: a diamond up to the wire.
    cells |= {(8, 9, 1), (7, 10, 1), (9, 10, 1), (6, 11, 1), (10, 11, 1), (7, 12, 1), (9, 12, 1),
              (8, 13, 1)} | {(x, 13, 1) for x in range(5, 12)}
    for bx in (2, 13):
        cells |= box(3, 1, 4, bx, 1, 0)
        cells |= {(bx, 0, z) for z in (0, 3)} | {(bx + 2, 0, z) for z in (0, 3)}
    return cells


def aeroplane():
    """An airliner seen from above: a long body, swept wings with engines, a tailplane and a
    fin standing up towards you."""
    rows = [
        ".........##.........",
        "........####........",
        "........####........",
        "........####........",
        "........####........",
        ".......######.......",
        "......########......",
        "....###.####.###....",
        "..#####.####.#####..",
        "#########..#########",
        "#########..#########",
        "........####........",
        "........####........",
        "........####........",
        "........####........",
        ".......######.......",
        ".....##########.....",
        "....####....####....",
        "........####........",
        ".........##.........",
    ]
    cells = art(rows, 2)
    cells -= {(x, y, z) for x, y, z in cells if rows[19 - y][x] == "#" and z == 1
              and (x < 8 or x > 11)}  # the wings and tailplane are thin
    cells |= {(x, y, z) for x in (9, 10) for y in range(9, 11) for z in (0, 1)}
    for ex in (4, 15):
        cells |= {(ex, y, -1) for y in range(11, 14)}  # engines under the wings
    cells |= {(9, y, -d) for y in range(1, 6) for d in range(1, 1 + min(4, 5 - y + 1))}
    return cells


def helicopter():
    """A helicopter from the side: a round cabin with a window, a tail boom and rotor, skids
    and a long rotor across the top."""
    cells = art(
        [
            "..........######....",
            "........##########..",
            ".......####ooooooo#.",
            "..........#ooooooo##",
            "#.........##########",
            "####################",
            "#.........#########.",
            "...........#######..",
        ],
        4,
        legend={"#": range(4), "o": range(1, 4)},
    )
    cells -= {(x, y, z) for x in range(0, 10) for y in range(0, 8) for z in (0, 3)}
    cells -= {(x, y, z) for x in range(1, 10) for y in (2,) for z in (1, 2)}
    cells = shift(cells, dy=2)
    cells |= {(0, y, 1) for y in range(5, 11)} | {(x, 8, 1) for x in range(-2, 3)}  # the tail rotor
    cells |= {(14, 10, z) for z in (1, 2)} | {(14, 11, z) for z in (1, 2)}  # the mast
    cells |= {(x, 12, 1) for x in range(5, 24)} | {(14, 12, z) for z in range(-7, 10)}
    for z in (-1, 4):
        cells |= {(x, 0, z) for x in range(10, 20)} | {(12, 1, z), (17, 1, z)}  # the skids
    return cells


def submarine():
    """A submarine: a long round hull tapering at each end, a conning tower with a periscope,
    hydroplanes and a propeller."""
    cells = set()
    for x in range(0, 22):
        r = 2.6
        if x < 4:
            r = 1.2 + x * 0.35
        if x > 17:
            r = 2.6 - (x - 17) * 0.45
        cells |= round_x(r, 3, 2, x, 1, hollow=r - 1.2 if 2 < x < 19 else None)
    cells |= box(5, 3, 3, 11, 6, 1)  # the conning tower
    cells |= {(12, y, 2) for y in range(9, 12)} | {(11, 11, 2), (12, 11, 2)}  # the periscope
    cells |= {(x, 7, z) for x in (12, 13) for z in (-1, 0, 4, 5)}  # fins on the tower
    cells |= {(-1, y, 2) for y in range(1, 6)} | {(-1, 3, z) for z in range(0, 5)}  # propeller
    cells |= {(x, 3, z) for x in (2, 3) for z in (-2, -1, 5, 6)}  # hydroplanes
    return cells


def sailing_ship(sails=((5, 3, 3), (9, 3, 2), (13, 2, 1))):
    """A three-masted ship: a hull with a raised stern, square sails on the masts and flags."""
    hull = art(
        [
            "##..................",
            "###################.",
            "#xxxxxxxxxxxxxxxxxx#",
            ".#xxxxxxxxxxxxxxxx#.",
            "..################..",
        ],
        4,
    )
    hull -= {(x, 3, z) for x in range(1, 19) for z in (1, 2)}
    cells = set(hull)
    for mx, top in ((5, 15), (10, 17), (15, 14)):
        cells |= {(mx, y, 1) for y in range(4, top)}
        for sail_y, rows, half in sails:
            if sail_y + rows < top:
                for y in range(sail_y, sail_y + rows):
                    inset = 1 if y == sail_y else 0  # each sail bellies out below its yard
                    for x in range(mx - half + inset, mx + half + 1 - inset):
                        cells.add((x, y, 2))
        cells |= {(mx + 1, top - 1, 1), (mx + 2, top - 1, 1)}  # flags
    cells |= {(20 + i, 4 + i // 2, 1) for i in range(4)}  # the bowsprit
    return cells


def hot_air_balloon(profile=(1.6, 2.4, 3.2, 3.9, 4.4, 4.7, 4.8, 4.7, 4.4, 3.8, 2.8), wall=1.0):
    """A hot-air balloon: a round envelope swelling up from its mouth, ropes and a basket."""
    cells = set()
    y = 4
    for r in profile:
        cells |= disc(r, y, 0.5, 0.5, hollow_radius=r - wall if r > wall + 0.3 else None)
        y += 1
    cells |= disc(profile[-1] - 1.0, y, 0.5, 0.5)  # the crown
    for x in (-1, 2):
        for z in (-1, 2):
            cells |= {(x, yy, z) for yy in (2, 3)}  # ropes
    cells |= {(x, yy, z) for x in range(-1, 3) for yy in (0, 1) for z in range(-1, 3)}  # the basket
    return cells


def flying_saucer():
    """A flying saucer: a wide lens-shaped hull, a glass dome on top, a rim of lights and legs."""
    cells = set()
    for y, (r, h) in enumerate(((2.8, None), (4.6, 3.6), (6.2, 5.2), (5.6, 3.6), (3.6, None))):
        cells |= disc(r, y + 2, 0.5, 0.5, h)
    cells |= {c for c in shift(ball(2.6, hollow=1.6), dy=7) if c[1] >= 7}
    for x, z in ((-4, 0), (5, 1), (0, 5), (1, -4)):
        cells |= {(x, 1, z), (x, 0, z)}
    for x, y, z in disc(6.8, 4, 0.5, 0.5, 6.2):
        if (x + z) % 4 == 0:
            cells.add((x, y, z))
    return cells


def sports_car():
    """A low sports car with a slanted windscreen and four wheels standing out at the sides."""
    cells = art(
        [
            "##...####....",
            "##..#oooo#...",
            "#xxxxxxxxxxx#",
            "#############",
        ],
        5,
        legend={"o": range(1, 4), "#": range(5)},
    )
    cells -= {(x, 1, z) for x in range(1, 12) for z in (1, 2, 3)}
    cells = shift(cells, dy=1)
    cells |= wheel_pair(1.6, 2.5, 1.2, -1, 5) | wheel_pair(1.6, 10, 1.2, -1, 5)
    cells |= {(13, 3, 1), (13, 3, 3)}
    return cells


def rocket_ship():
    """A space rocket with a window, three fins and a flame."""
    cells = set()
    profile = [(2.2, 1.0)] * 2 + [(2.6, 1.4)] * 9 + [2.4, 2.0, 1.5, 1.0, 0.6]
    cells |= revolve(profile, cx=0, cz=0, y0=3)
    cells -= {(0, 11, -2), (0, 11, -3), (1, 11, -2), (-1, 11, -2), (0, 12, -2), (0, 10, -2)}
    cells |= {(0, 11, -3)}
    for dx, dz in ((1, 0), (-1, 0), (0, 1)):
        for i in range(3):
            for y in range(2 + i, 7 - i // 2):
                cells.add((dx * (3 + i), y, dz * (3 + i)))
    cells |= {(0, 2, 0), (0, 1, 0), (1, 2, 0), (-1, 2, 0), (0, 2, 1), (0, 2, -1), (0, 0, 0)}
    return cells


def fire_engine():
    """A fire engine: a lorry with a ladder along the top of its body and a light on the cab."""
    cells = truck()
    for x in range(0, 12):
        cells.add((x, 7, 1))
        if x % 2 == 0:
            cells.add((x, 7, 2))  # the ladder's rungs
    cells.add((15, 6, 1))  # the light
    return cells


def steamship(funnels=(7,)):
    """A steamer: a hull, two decks of cabins with portholes and a tall funnel."""
    cells = art(
        [
            "###################",
            "#xxxxxxxxxxxxxxxxx#",
            ".#xxxxxxxxxxxxxxx#.",
            "..###############..",
        ],
        4,
    )
    cells |= {(x, y, z) for x in range(3, 16) for y in range(4, 7) for z in range(1, 3)
              if x in (3, 15) or y == 6 or z in (1, 2)} - {(x, 5, 1) for x in range(4, 15, 2)}
    cells |= {(x, y, z) for x in range(5, 12) for y in range(7, 9) for z in range(1, 3)} - {
        (x, 7, 1) for x in range(6, 11, 2)}
    for fx in funnels:
        cells |= {(x, y, z) for x in (fx, fx + 1) for y in range(9, 13) for z in (1, 2)
                  if y < 12 or x == fx}
    return cells


def cable_car(rise=1):
    """A cable car cabin hanging from its wheels on a long wire."""
    cells = set()
    for x, y, z in shell(9, 7, 5):
        if z in (0, 4) and y in (3, 4, 5) and 1 <= x <= 7:
            continue
        if x in (0, 8) and y in (3, 4, 5) and z in (1, 2, 3):
            continue
        if y == 0 and 0 < x < 8 and 0 < z < 4:
            continue
        cells.add((x, y, z))
    cells |= {(4, y, 2) for y in range(7, 11)}
    cells |= {(x, 10, 2) for x in range(3, 6)}
    cells |= round_z(1.2, 3, 11.5, 1) | round_z(1.2, 6, 11.5, 1)
    cells |= {(x, 12 + rise * ((x < 0) - (x > 9)), 2) for x in range(-4, 14)}
    return cells


# (shape name, builder) in the order they join the pack, after the levels of make_levels.py: by
# rising size, with a few small ones between as rests.
LEVELS = [
    ("dice", dice),
    ("candle", candle),
    ("gift_box", lambda: turned_round(gift_box())),
    ("hammer", hammer),
    ("sword", sword),
    ("skeleton_key", skeleton_key),
    ("tepee", tepee),
    ("mug_saucer", lambda: facing_left(mug_saucer())),
    ("bell", bell),
    ("table_lamp", table_lamp),
    ("knight", knight),
    ("sports_car", sports_car),
    ("teapot", lambda: facing_left(teapot())),
    ("old_telephone", old_telephone),
    ("scooter", scooter),
    ("alarm_clock", alarm_clock),
    ("king", king),
    ("tractor", lambda: facing_left(tractor())),
    ("igloo", igloo),
    ("camera", camera),
    ("bottle", bottle),
    ("rook", rook),
    ("flying_saucer", lambda: facing_left(flying_saucer())),
    ("aeroplane", aeroplane),
    ("trophy", trophy),
    ("guitar", guitar),
    ("bicycle", bicycle),
    ("television", television),
    ("hourglass", hourglass),
    ("rocket_ship", rocket_ship),
    ("skyscraper", skyscraper),
    ("barn", lambda: facing_left(barn(10, 5))),
    ("tram", tram),
    ("treasure_chest", treasure_chest),
    ("church", church),
    ("arch_gate", arch_gate),
    ("lantern", lantern),
    ("truck", truck),
    ("train_engine", lambda: facing_left(train_engine())),
    ("sailing_ship", sailing_ship),
    ("helicopter", helicopter),
    ("submarine", submarine),
    ("tower_bridge", lambda: facing_left(tower_bridge(13))),
    ("hot_air_balloon", hot_air_balloon),
    ("step_temple", step_temple),
    ("bus", bus),
]
# Entries for the pool of endless play.
POOL = [
    ("pool_cable_car", cable_car),
    ("pool_grandfather_clock", grandfather_clock),
    ("pool_round_pagoda", pagoda_round),
    ("pool_fire_engine", fire_engine),
    ("pool_tower_block", tower_block),
    ("pool_double_decker", double_decker),
    ("pool_steamship", steamship),
    ("pool_piano", piano),
    ("pool_tall_lighthouse", lighthouse_striped),
]
