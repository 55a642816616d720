#!/usr/bin/env python3
"""The home-screen icons of the browser build, drawn here at build time: one arrow cube on the
first theme's sky, as the game draws its cubes (soft rounded faces, a darker rim between them, a
bold arrow on the faces along its way, a dot on the face it leaves through).

Every shape is a polygon measured by its signed distance at each pixel's centre, so each size is
drawn at its own resolution with one pixel of smoothing: crisp at 32 pixels and at 512 alike.
Only the standard library: PNG is written with zlib.

usage: make_icons.py OUTPUT_FOLDER
"""

import math
import multiprocessing
import os
import struct
import sys
import zlib

# The game's palette (content/art/palette.json): the sky theme behind, the default cube.
SKY_TOP = "#9ED8FF"
SKY_BOTTOM = "#E4F6FF"
CUBE_FACE = "#FFB547"
CUBE_EDGE = "#D9822B"
ARROW = "#2A2440"
SHADOW = "#2B4A7A"

# name, size in pixels, how the picture is framed
ICONS = [
    ("icon-512.png", 512, "rounded"),
    ("icon-192.png", 192, "rounded"),
    ("icon-maskable-512.png", 512, "maskable"),
    ("apple-touch-icon.png", 180, "square"),
    ("favicon-32.png", 32, "rounded"),
]


def rgb(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Polygon:
    """A closed polygon in pixel units with its edges' constants kept for the distance test."""

    def __init__(self, points):
        self.points = points
        self.edges = []
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            self.edges.append((ax, ay, ex, ey, 1.0 / max(ex * ex + ey * ey, 1e-12)))
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def distance(self, px, py):
        """Signed distance from (px, py): negative inside."""
        best = float("inf")
        inside = False
        for ax, ay, ex, ey, inv in self.edges:
            wx, wy = px - ax, py - ay
            t = (wx * ex + wy * ey) * inv
            t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
            dx, dy = wx - ex * t, wy - ey * t
            d = dx * dx + dy * dy
            if d < best:
                best = d
            # Crossing count along +x.
            if (ay <= py) != (ay + ey <= py):
                if px < ax + ex * (py - ay) / ey:
                    inside = not inside
        d = math.sqrt(best)
        return -d if inside else d


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def blend(self, x, y, color, alpha):
        if alpha <= 0.0:
            return
        p = self.pixels[y * self.size + x]
        out = alpha + p[3] * (1.0 - alpha)
        if out <= 0.0:
            return
        for i in range(3):
            p[i] = (color[i] * alpha + p[i] * p[3] * (1.0 - alpha)) / out
        p[3] = out

    def fill(self, polygon, paint, round_by=0.0, soften=1.0, opacity=1.0):
        """Paints the polygon grown by `round_by` pixels (round corners for a polygon shrunk by as
        much); `paint(x, y)` gives the colour at a pixel centre; `soften` is the edge's width."""
        x0, y0, x1, y1 = polygon.box
        grow = round_by + soften
        xa, xb = max(0, int(x0 - grow)), min(self.size - 1, int(x1 + grow) + 1)
        ya, yb = max(0, int(y0 - grow)), min(self.size - 1, int(y1 + grow) + 1)
        for y in range(ya, yb + 1):
            cy = y + 0.5
            for x in range(xa, xb + 1):
                cx = x + 0.5
                d = polygon.distance(cx, cy) - round_by
                coverage = 0.5 - d / soften
                if coverage <= 0.0:
                    continue
                self.blend(x, y, paint(cx, cy), min(coverage, 1.0) * opacity)

    def png(self):
        rows = bytearray()
        for y in range(self.size):
            rows.append(0)
            for x in range(self.size):
                p = self.pixels[y * self.size + x]
                rows.extend(max(0, min(255, int(round(c * 255.0)))) for c in p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


def shrink(points, by):
    """The convex polygon moved inwards by `by` along each corner's bisector (for rounding)."""
    n = len(points)
    cx = sum(p[0] for p in points) / n
    cy = sum(p[1] for p in points) / n
    out = []
    for x, y in points:
        dx, dy = cx - x, cy - y
        length = math.hypot(dx, dy) or 1.0
        out.append((x + dx / length * by, y + dy / length * by))
    return out


def draw(size, frame):
    s = float(size)
    canvas = Canvas(size)
    sky_top, sky_bottom = rgb(SKY_TOP), rgb(SKY_BOTTOM)
    sky = lambda x, y: mix(sky_top, sky_bottom, y / s)

    # The sky: the whole square for a maskable or touch icon (the system cuts its own shape), a
    # rounded square elsewhere.
    if frame == "rounded":
        corner = 0.2 * s
        canvas.fill(Polygon(shrink([(0, 0), (s, 0), (s, s), (0, s)], corner * math.sqrt(2))), sky, corner)
    else:
        canvas.fill(Polygon([(-2, -2), (s + 2, -2), (s + 2, s + 2), (-2, s + 2)]), sky)

    # A maskable icon keeps what matters inside the middle circle of 80% of its width. A tab's
    # icon is a few pixels across: a larger cube with bolder marks and no shadow reads there.
    small = size <= 48
    radius = (0.29 if frame == "maskable" else 0.4 if small else 0.345) * s
    cx, cy = 0.5 * s, (0.5 if small else 0.49) * s
    w = radius * math.cos(math.radians(30))
    top, bottom = (cx, cy - radius), (cx, cy + radius)
    upper_left, upper_right = (cx - w, cy - radius / 2), (cx + w, cy - radius / 2)
    lower_left, lower_right = (cx - w, cy + radius / 2), (cx + w, cy + radius / 2)
    near = (cx, cy)

    # A soft shadow grounds the cube.
    shadow = rgb(SHADOW)
    shadow_y = cy + radius * 1.13
    ellipse = [(cx + 0.78 * w * math.cos(a), shadow_y + 0.17 * radius * math.sin(a))
               for a in (i * 2 * math.pi / 48 for i in range(48))]
    if not small:
        canvas.fill(Polygon(ellipse), lambda x, y: shadow, soften=max(1.0, 0.09 * radius), opacity=0.28)

    face, edge, arrow = rgb(CUBE_FACE), rgb(CUBE_EDGE), rgb(ARROW)
    rounding = 0.11 * radius
    # The rim: the cube's outline, darker, showing between the faces.
    hexagon = [top, upper_right, lower_right, bottom, lower_left, upper_left]
    canvas.fill(Polygon(shrink(hexagon, rounding)), lambda x, y: mix(edge, (0.45, 0.22, 0.1), 0.15), rounding)

    def quad(a, b, d):
        """The face a, b, b + d - a, d, and its mapping from (u, v) in the unit square."""
        ux, uy = b[0] - a[0], b[1] - a[1]
        vx, vy = d[0] - a[0], d[1] - a[1]
        return lambda u, v: (a[0] + u * ux + v * vx, a[1] + u * uy + v * vy)

    # Each face maps u along the cube's way (towards the right face); the right face is where it
    # leaves. The light comes from the upper left: the top is lightest, the right face darkest.
    faces = [
        (quad(upper_left, near, top), mix(face, (1.0, 1.0, 1.0), 0.28), mix(face, (1.0, 1.0, 1.0), 0.12), "arrow"),
        (quad(upper_left, near, lower_left), face, mix(face, edge, 0.25), "arrow"),
        (quad(near, upper_right, bottom), mix(face, edge, 0.7), mix(face, edge, 0.95), "dot"),
    ]
    gap = 0.045
    for to_screen, light, dark, mark in faces:
        corners = [to_screen(gap, gap), to_screen(1 - gap, gap), to_screen(1 - gap, 1 - gap), to_screen(gap, 1 - gap)]
        y_top = min(p[1] for p in corners)
        y_span = max(p[1] for p in corners) - y_top
        paint = lambda x, y, light=light, dark=dark, y_top=y_top, y_span=y_span: mix(light, dark, (y - y_top) / y_span)
        canvas.fill(Polygon(shrink(corners, 0.75 * rounding)), paint, 0.75 * rounding)
        if mark == "arrow" and small:
            shape = [(0.14, 0.34), (0.46, 0.34), (0.46, 0.12), (0.88, 0.5), (0.46, 0.88), (0.46, 0.66), (0.14, 0.66)]
        elif mark == "arrow":
            shape = [(0.2, 0.4), (0.5, 0.4), (0.5, 0.22), (0.81, 0.5), (0.5, 0.78), (0.5, 0.6), (0.2, 0.6)]
        else:
            dot = 0.24 if small else 0.17
            shape = [(0.5 + dot * math.cos(a), 0.5 + dot * math.sin(a))
                     for a in (i * 2 * math.pi / 40 for i in range(40))]
        canvas.fill(Polygon([to_screen(u, v) for u, v in shape]), lambda x, y: arrow, 0.012 * radius)
    return canvas.png()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icons.py OUTPUT_FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    # One process per icon: the drawing is plain Python, a few seconds for the large ones.
    with multiprocessing.Pool(len(ICONS)) as pool:
        pictures = pool.starmap(draw, [(size, frame) for _, size, frame in ICONS])
    for (name, _, _), data in zip(ICONS, pictures):
        # Written whole, then moved in: a stopped build leaves no half icon behind.
        path = os.path.join(folder, name)
        with open(path + ".part", "wb") as out:
            out.write(data)
        os.replace(path + ".part", path)


if __name__ == "__main__":
    main()
