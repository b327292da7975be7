#!/usr/bin/env python3
"""Draws Brindlewick's artwork: the 16x16 menu images and the program
icon (a cream paw print on a brindle tile).

Writes resources/menu/ITEM.png (named for the menu item's objectName), resources/icons/brindlewick.png (64x64, used by
the program), resources/icons/brindlewick-SIZE.png for the desktop's icon
theme and resources/icons/brindlewick.svg. Needs nothing beyond Python 3.
Run it again after changing a drawing: python3 resources/art/draw_art.py
"""
import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
RESOURCES = HERE.parent


# --- colours -----------------------------------------------------------------

def rgb(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


PALETTE = {
    ".": None,
    "k": rgb("2b2b2b"),  # outline
    "w": rgb("ffffff"),
    "g": rgb("d9d9d9"),
    "G": rgb("8c8c8c"),
    "o": rgb("e0a526"),  # folder back
    "y": rgb("f7d154"),  # folder front, pencil
    "Y": rgb("a8720f"),
    "b": rgb("4a86d8"),
    "B": rgb("1f4a8a"),
    "l": rgb("a9cdf5"),
    "r": rgb("d8392b"),
    "R": rgb("8e1c12"),
    "n": rgb("9a6630"),  # wood
    "N": rgb("5a3716"),
    "t": rgb("e8c08a"),
    "e": rgb("5cc24f"),
    "E": rgb("246b22"),
    "s": rgb("c4e6ff"),
    "p": rgb("f2a0a0"),  # eraser
}


# --- a small canvas with anti-aliased shapes ---------------------------------

class Canvas:
    def __init__(self, size, design=16):
        self.size = size
        self.scale = size / design
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]

    def blend(self, x, y, colour, coverage):
        if coverage <= 0:
            return
        r, g, b, a = colour
        sa = a / 255.0 * coverage
        dr, dg, db, da = self.px[y][x]
        oa = sa + da * (1 - sa)
        if oa <= 0:
            return
        mix = lambda s, d: (s * sa + d * da * (1 - sa)) / oa
        self.px[y][x] = (mix(r, dr), mix(g, dg), mix(b, db), oa)

    def grid(self, rows, dx=0, dy=0):
        """Hard pixels from a picture in palette letters ('.' leaves the pixel)."""
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                colour = PALETTE[ch]
                if colour is not None:
                    self.blend(x + dx, y + dy, colour, 1.0)

    def fill(self, shape, colour, clip=None, samples=4):
        """Fills a shape given in design units; colour may depend on (x, y)."""
        x0, y0, x1, y1 = shape.bounds()
        s = self.scale
        lo_x, lo_y = max(0, int(x0 * s) - 1), max(0, int(y0 * s) - 1)
        hi_x, hi_y = min(self.size, int(x1 * s) + 2), min(self.size, int(y1 * s) + 2)
        step = 1.0 / samples
        for py in range(lo_y, hi_y):
            for px in range(lo_x, hi_x):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        ux = (px + (sx + 0.5) * step) / s
                        uy = (py + (sy + 0.5) * step) / s
                        if shape.contains(ux, uy) and (clip is None or clip.contains(ux, uy)):
                            hits += 1
                if hits:
                    c = colour((px + 0.5) / s, (py + 0.5) / s) if callable(colour) else colour
                    self.blend(px, py, c, hits / (samples * samples))

    def png(self, path):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for r, g, b, a in row:
                raw += bytes((round(r), round(g), round(b), round(a * 255)))
        chunk = lambda tag, data: (struct.pack(">I", len(data)) + tag + data
                                   + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
        data = (b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        Path(path).write_bytes(data)


class Circle:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def bounds(self):
        return self.cx - self.r, self.cy - self.r, self.cx + self.r, self.cy + self.r

    def contains(self, x, y):
        return (x - self.cx) ** 2 + (y - self.cy) ** 2 <= self.r ** 2

    def svg(self, fill):
        return f'<circle cx="{self.cx:g}" cy="{self.cy:g}" r="{self.r:g}" fill="{fill}"/>'


class Ellipse:
    def __init__(self, cx, cy, rx, ry, degrees=0.0):
        self.cx, self.cy, self.rx, self.ry, self.deg = cx, cy, rx, ry, degrees
        self.cos, self.sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))

    def bounds(self):
        r = max(self.rx, self.ry)
        return self.cx - r, self.cy - r, self.cx + r, self.cy + r

    def contains(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        u = dx * self.cos + dy * self.sin
        v = -dx * self.sin + dy * self.cos
        return (u / self.rx) ** 2 + (v / self.ry) ** 2 <= 1

    def svg(self, fill):
        return (f'<ellipse cx="{self.cx:g}" cy="{self.cy:g}" rx="{self.rx:g}" ry="{self.ry:g}" '
                f'transform="rotate({self.deg:g} {self.cx:g} {self.cy:g})" fill="{fill}"/>')


class Polygon:
    def __init__(self, points):
        self.points = points

    def bounds(self):
        xs, ys = [p[0] for p in self.points], [p[1] for p in self.points]
        return min(xs), min(ys), max(xs), max(ys)

    def contains(self, x, y):
        inside = False
        pts = self.points
        for i in range(len(pts)):
            (x1, y1), (x2, y2) = pts[i], pts[i - 1]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                inside = not inside
        return inside

    def svg(self, fill):
        pts = " ".join(f"{x:g},{y:g}" for x, y in self.points)
        return f'<polygon points="{pts}" fill="{fill}"/>'


class RoundRect:
    def __init__(self, x, y, w, h, r):
        self.x, self.y, self.w, self.h, self.r = x, y, w, h, r

    def bounds(self):
        return self.x, self.y, self.x + self.w, self.y + self.h

    def contains(self, x, y):
        if not (self.x <= x <= self.x + self.w and self.y <= y <= self.y + self.h):
            return False
        cx = min(max(x, self.x + self.r), self.x + self.w - self.r)
        cy = min(max(y, self.y + self.r), self.y + self.h - self.r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= self.r ** 2

    def svg(self, fill):
        return (f'<rect x="{self.x:g}" y="{self.y:g}" width="{self.w:g}" height="{self.h:g}" '
                f'rx="{self.r:g}" fill="{fill}"/>')


class Stroke:
    """A polyline of the given width with round ends and joins."""

    def __init__(self, points, width):
        self.points, self.half = points, width / 2

    def bounds(self):
        xs, ys = [p[0] for p in self.points], [p[1] for p in self.points]
        return min(xs) - self.half, min(ys) - self.half, max(xs) + self.half, max(ys) + self.half

    def contains(self, x, y):
        for (x1, y1), (x2, y2) in zip(self.points, self.points[1:]):
            dx, dy = x2 - x1, y2 - y1
            t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
            if (x - x1 - t * dx) ** 2 + (y - y1 - t * dy) ** 2 <= self.half ** 2:
                return True
        return False


class Ring:
    def __init__(self, cx, cy, r, width):
        self.outer, self.inner = Circle(cx, cy, r + width / 2), Circle(cx, cy, r - width / 2)

    def bounds(self):
        return self.outer.bounds()

    def contains(self, x, y):
        return self.outer.contains(x, y) and not self.inner.contains(x, y)


def arc(cx, cy, r, start, end, steps=24):
    """Points on a circle, angles in degrees, counted clockwise from the right."""
    return [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
            for a in (start + (end - start) * i / steps for i in range(steps + 1))]


# --- the menu images ---------------------------------------------------------

PAGE = [  # 11 x 14, folded top right corner
    "kkkkkkkk...",
    "kwwwwwwkk..",
    "kwwwwwwkgk.",
    "kwwwwwwkggk",
    "kwwwwwwkkkk",
    "kwwwwwwwwwk",
    "kwwwwwwwwwk",
    "kwwwwwwwwwk",
    "kwwwwwwwwwk",
    "kwwwwwwwwwk",
    "kwwwwwwwwwk",
    "kwwwwwwwwwk",
    "kwwwwwwwwwk",
    "kkkkkkkkkkk",
]

FLOPPY = [  # 14 x 14
    "BBBBBBBBBBBBB.",
    "BbbggggggGgbbB",
    "BbbggggggGgbbB",
    "BbbggggggGgbbB",
    "BbbggggggggbbB",
    "BbbbbbbbbbbbbB",
    "BbbbbbbbbbbbbB",
    "BbwwwwwwwwwwbB",
    "BbwGGGGGGGGwbB",
    "BbwwwwwwwwwwbB",
    "BbwGGGGGGGGwbB",
    "BbwwwwwwwwwwbB",
    "BbwwwwwwwwwwbB",
    "BBBBBBBBBBBBBB",
]


def text_lines(c, x0, x1, rows, colour="G"):
    for y in rows:
        c.grid(["".join(colour for _ in range(x0, x1))], x0, y)


def icon_new(c):
    c.grid(PAGE, 2, 1)
    c.grid([
        "..EEE..",
        "..EeE..",
        "EEEeEEE",
        "EeeeeeE",
        "EEEeEEE",
        "..EeE..",
        "..EEE..",
    ], 9, 9)


def icon_open(c):
    c.grid([
        ".YYYY...........",
        "YooooYYYYYYYY...",
        "YoooooooooooY...",
        "YooYYYYYYYYYYYYY",
        "YooYyyyyyyyyyyyY",
        "YoYyyyyyyyyyyyY.",
        "YoYyyyyyyyyyyyY.",
        "YYyyyyyyyyyyyY..",
        "YYyyyyyyyyyyyY..",
        "YYYYYYYYYYYYY...",
    ], 0, 3)


def icon_save(c):
    c.grid(FLOPPY, 1, 1)


def pencil(c, x, y):
    """A pencil lying from bottom left (its point) to top right (its eraser)."""
    c.fill(Stroke([(x + 1.8, y + 6.2), (x + 6.6, y + 1.4)], 3.4), PALETTE["k"])
    c.fill(Stroke([(x + 3.2, y + 4.8), (x + 5.4, y + 2.6)], 1.6), PALETTE["y"])
    c.fill(Stroke([(x + 5.8, y + 2.2), (x + 6.6, y + 1.4)], 1.6), PALETTE["p"])
    c.fill(Polygon([(x + 0.2, y + 7.8), (x + 1.2, y + 4.4), (x + 3.6, y + 6.8)]), PALETTE["t"])
    c.fill(Polygon([(x + 0.2, y + 7.8), (x + 0.7, y + 6.1), (x + 1.9, y + 7.3)]), PALETTE["k"])


def icon_save_as(c):
    c.grid(FLOPPY, 0, 0)
    pencil(c, 7.5, 7.5)


def icon_export(c):
    c.grid(PAGE, 1, 0)
    text_lines(c, 3, 9, [6, 8])
    globe = Circle(11, 11, 4.6)
    c.fill(Circle(11, 11, 5.1), PALETTE["B"])
    c.fill(globe, PALETTE["b"])
    land = [Polygon([(8, 8), (11, 7.2), (12, 9), (10.5, 10.5), (10, 13), (8.4, 12), (7.6, 10)]),
            Polygon([(12.6, 11.2), (15, 10.4), (15.2, 13), (13, 14.6)])]
    for piece in land:
        c.fill(piece, PALETTE["e"], clip=globe)
    c.fill(Ring(11, 11, 4.6, 0.01), PALETTE["B"])


def icon_exit(c):
    c.grid([
        "NNNNNNNNN",
        "NtttttttN",
        "NtnnnnnnN",
        "NtnnnnnnN",
        "NtnnnnnnN",
        "NtnnnnnnN",
        "NtnnnnnnN",
        "NtnnnnYnN",
        "NtnnnnnnN",
        "NtnnnnnnN",
        "NtnnnnnnN",
        "NtnnnnnnN",
        "NtnnnnnnN",
        "NNNNNNNNN",
    ], 1, 1)
    c.fill(Stroke([(7.5, 8), (12.5, 8)], 3.6), PALETTE["E"])
    c.fill(Polygon([(11, 3.6), (15.8, 8), (11, 12.4)]), PALETTE["E"])
    c.fill(Stroke([(7.5, 8), (12.5, 8)], 1.8), PALETTE["e"])
    c.fill(Polygon([(11.9, 5.8), (14.4, 8), (11.9, 10.2)]), PALETTE["e"])


def arrow_path():
    return [(5.5, 5.5), (9.5, 5.5)] + arc(9.5, 9.25, 3.75, -90, 90) + [(5, 13)]


def icon_undo(c):
    c.fill(Stroke(arrow_path(), 3.6), PALETTE["B"])
    c.fill(Polygon([(0.4, 5.5), (6.6, 0.6), (6.6, 10.4)]), PALETTE["B"])
    c.fill(Stroke(arrow_path(), 1.8), PALETTE["b"])
    c.fill(Polygon([(2.4, 5.5), (5.6, 2.9), (5.6, 8.1)]), PALETTE["b"])


def icon_cut(c):
    blades = ([(5.4, 9.4), (11.0, 1.8)], [(10.6, 9.4), (5.0, 1.8)])
    for blade in blades:
        c.fill(Stroke(blade, 2.6), PALETTE["k"])
    for blade in blades:
        c.fill(Stroke(blade, 1.0), PALETTE["g"])
    c.fill(Circle(8, 5.9, 0.9), PALETTE["k"])
    for cx in (4.6, 11.4):
        c.fill(Ring(cx, 12.2, 2.0, 2.0), PALETTE["R"])
        c.fill(Ring(cx, 12.2, 2.0, 1.0), PALETTE["r"])


def icon_copy(c):
    small = [row[:9] + row[-1] for row in PAGE[:5]] + ["kwwwwwwwwk"] * 6 + ["kkkkkkkkkk"]
    small[0] = "kkkkkkk..."
    small[1] = "kwwwwwkk.."
    small[2] = "kwwwwwkgk."
    small[3] = "kwwwwwkkkk"
    small[4] = "kwwwwwwwwk"
    c.grid(small, 0, 0)
    text_lines(c, 2, 8, [6, 8])
    c.grid(small, 6, 4)
    text_lines(c, 8, 14, [10, 12])


def icon_paste(c):
    c.grid([
        "....NNNNN.....",
        "NNNNGgggGNNNN.",
        "NnnNGGGGGNnnN.",
        "NnnnnnnnnnnnN.",
        "NnnnnnnnnnnnN.",
        "NnnnnnnnnnnnN.",
        "NnnnnnnnnnnnN.",
        "NnnnnnnnnnnnN.",
        "NnnnnnnnnnnnN.",
        "NnnnnnnnnnnnN.",
        "NnnnnnnnnnnnN.",
        "NnnnnnnnnnnnN.",
        "NnnnnnnnnnnnN.",
        "NNNNNNNNNNNNN.",
    ], 0, 1)
    c.grid([
        "kkkkkkk...",
        "kwwwwwkk..",
        "kwwwwwkgk.",
        "kwwwwwkkkk",
        "kwwwwwwwwk",
        "kwwwwwwwwk",
        "kwwwwwwwwk",
        "kwwwwwwwwk",
        "kwwwwwwwwk",
        "kwwwwwwwwk",
        "kkkkkkkkkk",
    ], 6, 5)
    text_lines(c, 8, 14, [10, 12])


def icon_delete(c):
    cross = ([(3, 3), (13, 13)], [(13, 3), (3, 13)])
    for line in cross:
        c.fill(Stroke(line, 4.6), PALETTE["R"])
    for line in cross:
        c.fill(Stroke(line, 2.6), PALETTE["r"])


def icon_select_all(c):
    c.grid([
        "kkkkkkkkkkkkkk",
        "kwwwwwwwwwwwwk",
        "kwbbbbbbbbbbwk",
        "kwbbbbbbbbbbwk",
        "kwwwwwwwwwwwwk",
        "kwbbbbbbbbwwwk",
        "kwbbbbbbbbwwwk",
        "kwwwwwwwwwwwwk",
        "kwbbbbbbbbbbwk",
        "kwbbbbbbbbbbwk",
        "kwwwwwwwwwwwwk",
        "kwbbbbbbwwwwwk",
        "kwbbbbbbwwwwwk",
        "kkkkkkkkkkkkkk",
    ], 1, 1)
    # a marching-ants frame around everything
    for i in range(16):
        if i % 4 < 2:
            for x, y in ((i, 0), (i, 15), (0, i), (15, i)):
                c.blend(x, y, PALETTE["B"], 1.0)


def icon_champion(c):
    c.fill(Polygon([(5, 8), (8, 9), (6.6, 15.6), (5.2, 13.8), (3, 14.6)]), PALETTE["R"])
    c.fill(Polygon([(11, 8), (8, 9), (9.4, 15.6), (10.8, 13.8), (13, 14.6)]), PALETTE["R"])
    c.fill(Polygon([(5.6, 9), (7.6, 9.6), (6.5, 14.4), (5.5, 13.1), (4.1, 13.6)]), PALETTE["r"])
    c.fill(Polygon([(10.4, 9), (8.4, 9.6), (9.5, 14.4), (10.5, 13.1), (11.9, 13.6)]), PALETTE["r"])
    scallops = [Circle(8 + 4.9 * math.cos(math.radians(a)), 6.2 + 4.9 * math.sin(math.radians(a)), 1.6)
                for a in range(0, 360, 30)]
    for s in scallops:
        c.fill(Circle(s.cx, s.cy, s.r + 0.6), PALETTE["R"])
    c.fill(Circle(8, 6.2, 5.3), PALETTE["R"])
    for s in scallops:
        c.fill(s, PALETTE["r"])
    c.fill(Circle(8, 6.2, 4.6), PALETTE["r"])
    c.fill(Circle(8, 6.2, 2.7), PALETTE["Y"])
    c.fill(Circle(8, 6.2, 2.0), PALETTE["y"])


def icon_insert_image(c):
    c.grid([
        "NNNNNNNNNNNNNNNN",
        "NttttttttttttttN",
        "NtssssssssssssnN",
        "NtssssssssyyssnN",
        "NtssssssssyyssnN",
        "NtssssssssssssnN",
        "NtsssssssssssenN",
        "NtssssEsssssEenN",
        "NtsssEeEsssEeenN",
        "NtssEeeeEsEeeenN",
        "NtsEeeeeeEeeeenN",
        "NteeeeeeeeeeeenN",
        "NteeeeeeeeeeeenN",
        "NnnnnnnnnnnnnnnN",
        "NNNNNNNNNNNNNNNN",
    ], 0, 1)


def icon_help(c):
    c.fill(Circle(8, 8, 7.6), PALETTE["B"])
    c.fill(Circle(8, 8, 6.6), PALETTE["b"])
    c.fill(Stroke(arc(8, 6, 2.4, 180, 360, 12) + arc(8, 6, 2.4, 0, 60, 6) + [(8, 9.6)], 1.9), PALETTE["w"])
    c.fill(Circle(8, 12.2, 1.2), PALETTE["w"])


def paw(c, cx, cy, unit, colour, clip=None):
    """A paw print centred near (cx, cy); unit is the width of a toe."""
    u = unit
    # the main pad: a wide top lobe over two lower ones
    c.fill(Ellipse(cx, cy + 1.2 * u, 2.1 * u, 1.45 * u), colour, clip)
    for side in (-1, 1):
        c.fill(Ellipse(cx + side * 1.15 * u, cy + 2.05 * u, 1.25 * u, 0.95 * u, side * 20), colour, clip)
    for dx, dy, deg in ((-2.9, -1.0, -25), (-1.0, -2.6, -8), (1.0, -2.6, 8), (2.9, -1.0, 25)):
        c.fill(Ellipse(cx + dx * u, cy + dy * u, 0.75 * u, 1.0 * u, deg), colour, clip)


def icon_about(c):
    c.fill(Circle(8, 8, 7.6), PALETTE["N"])
    c.fill(Circle(8, 8, 6.6), PALETTE["n"])
    paw(c, 8, 8.4, 1.35, rgb("fff6dc"))


def icon_export_pdf(c):
    c.grid(PAGE, 1, 0)
    text_lines(c, 3, 9, [6, 8])
    # a red band across the foot of the page, with a white arrow pointing out
    c.fill(RoundRect(4.6, 9.2, 11, 6.4, 1.2), PALETTE["R"])
    c.fill(RoundRect(5.3, 9.9, 9.6, 5.0, 0.8), PALETTE["r"])
    c.fill(Stroke([(7, 12.4), (11.2, 12.4)], 1.4), PALETTE["w"])
    c.fill(Polygon([(10.4, 10.4), (13.4, 12.4), (10.4, 14.4)]), PALETTE["w"])


def icon_print_preview(c):
    c.grid(PAGE, 0, 0)
    text_lines(c, 2, 8, [6, 8, 10])
    # a magnifying glass over the page's lower right
    c.fill(Stroke([(11.6, 11.6), (14.8, 14.8)], 2.8), PALETTE["N"])
    c.fill(Stroke([(11.9, 11.9), (14.6, 14.6)], 1.2), PALETTE["n"])
    c.fill(Circle(9.6, 9.6, 3.9), PALETTE["k"])
    c.fill(Circle(9.6, 9.6, 2.9), PALETTE["s"])
    c.fill(Circle(8.7, 8.7, 1.0), PALETTE["w"])


def icon_print(c):
    c.grid([  # the sheet going in at the top
        "kkkkkkkk",
        "kwwwwwwk",
        "kwGGGGwk",
        "kwwwwwwk",
        "kwGGGGwk",
    ], 4, 0)
    c.fill(RoundRect(0.5, 5, 15, 7.5, 1.6), PALETTE["k"])
    c.fill(RoundRect(1.5, 6, 13, 5.5, 1.0), PALETTE["g"])
    c.fill(Stroke([(2.8, 7.4), (13.2, 7.4)], 0.8), PALETTE["G"])
    c.fill(Circle(12.2, 9.6, 0.8), PALETTE["e"])
    c.grid([  # the printed sheet coming out at the front
        "kkkkkkkkkk",
        "kwwwwwwwwk",
        "kwGGGGGGwk",
        "kwwwwwwwwk",
        "kwGGGGwwwk",
        "kkkkkkkkkk",
    ], 3, 10)


def icon_analysis(c):
    # a small pedigree bracket looked at through a magnifying glass
    for x0, x1, y in ((1, 5, 8), (5, 9, 4), (5, 9, 12)):
        c.fill(Stroke([(x0, y), (x1, y)], 1.2), PALETTE["G"])
    c.fill(Stroke([(5, 4), (5, 12)], 1.2), PALETTE["G"])
    c.fill(Stroke([(11.4, 11.4), (14.8, 14.8)], 2.6), PALETTE["N"])
    c.fill(Circle(9, 9, 4.6), PALETTE["s"])
    c.fill(Ring(9, 9, 4.4, 1.5), PALETTE["B"])
    c.fill(Stroke([(7, 8), (9.6, 8)], 1.0), PALETTE["r"])
    c.fill(Stroke([(7, 10.2), (10.8, 10.2)], 1.0), PALETTE["r"])


def icon_highlight(c):
    # two boxes coloured alike, one left white
    for y, colour in ((1, "y"), (6, "w"), (11, "y")):
        c.fill(RoundRect(1, y, 14, 4, 1), PALETTE["k"])
        c.fill(RoundRect(2, y + 1, 12, 2, 0.5), PALETTE[colour])
    text_lines(c, 4, 11, [2, 12], "Y")
    text_lines(c, 4, 9, [7])


def icon_trial_mating(c):
    # the sire's and the dam's paws meeting
    paw(c, 4.6, 5.4, 0.95, PALETTE["B"])
    paw(c, 11.4, 5.4, 0.95, PALETTE["r"])
    c.fill(Stroke([(4.6, 9.6), (8, 13.2), (11.4, 9.6)], 1.4), PALETTE["G"])
    c.fill(Circle(8, 13.6, 1.6), PALETTE["N"])


def icon_breeding_rules(c):
    # a rule book with a tick: the club's rules a mating is held against
    c.fill(RoundRect(2.5, 1.5, 10, 13, 1.0), PALETTE["B"])
    c.fill(RoundRect(4, 2.5, 8, 11, 0.5), PALETTE["w"])
    text_lines(c, 5, 11, [4, 6])
    c.fill(Stroke([(7.2, 10.4), (9.4, 12.6), (14.4, 6.6)], 1.8), PALETTE["E"])


def icon_fill_ancestors(c):
    # a bracket whose empty ends are filled in from a folder
    for x0, x1, y in ((1, 5, 8), (5, 9, 4), (5, 9, 12)):
        c.fill(Stroke([(x0, y), (x1, y)], 1.2), PALETTE["G"])
    c.fill(Stroke([(5, 4), (5, 12)], 1.2), PALETTE["G"])
    c.fill(RoundRect(9.5, 2, 6, 4, 1), PALETTE["E"])
    c.fill(RoundRect(10.3, 2.8, 4.4, 2.4, 0.5), PALETTE["e"])
    c.fill(RoundRect(9.5, 10, 6, 4, 1), PALETTE["E"])
    c.fill(RoundRect(10.3, 10.8, 4.4, 2.4, 0.5), PALETTE["e"])


def icon_mating_planner(c):
    # a small table of matings with one row picked out
    c.fill(RoundRect(0.5, 1.5, 15, 13, 1.2), PALETTE["k"])
    c.fill(RoundRect(1.5, 2.5, 13, 11, 0.6), PALETTE["w"])
    c.fill(RoundRect(1.5, 2.5, 13, 2.6, 0.6), PALETTE["B"])
    c.fill(RoundRect(1.5, 8, 13, 2.4, 0.3), PALETTE["y"])
    c.fill(Stroke([(6, 2.5), (6, 13.5)], 0.8), PALETTE["G"])
    c.fill(Stroke([(10.5, 2.5), (10.5, 13.5)], 0.8), PALETTE["G"])
    for y in (6.4, 11.8):
        c.fill(Stroke([(1.5, y), (14.5, y)], 0.6), PALETTE["g"])


def icon_library_folder(c):
    # a folder holding pedigree pages
    c.grid([
        ".YYYY...........",
        "YooooYYYYYYYY...",
        "YoooooooooooY...",
    ], 0, 2)
    c.fill(RoundRect(3, 3.5, 9, 8, 0.5), PALETTE["k"])
    c.fill(RoundRect(3.8, 4.3, 7.4, 6.4, 0.3), PALETTE["w"])
    text_lines(c, 5, 10, [6, 8])
    c.fill(RoundRect(0.5, 7.5, 15, 7, 1.0), PALETTE["Y"])
    c.fill(RoundRect(1.3, 8.3, 13.4, 5.4, 0.6), PALETTE["y"])


# Each menu item's picture, by the item's objectName.
MENU = {
    "mnuFileNew": icon_new,
    "mnuFileOpen": icon_open,
    "mnuFileSave": icon_save,
    "mnuFileSaveAs": icon_save_as,
    "mnuFileExportAsHTML": icon_export,
    "mnuFileExit": icon_exit,
    "mnuEditUndo": icon_undo,
    "mnuEditCut": icon_cut,
    "mnuEditCopy": icon_copy,
    "mnuEditPaste": icon_paste,
    "mnuEditDelete": icon_delete,
    "mnuEditSelectAll": icon_select_all,
    "mnuToolsColorChampionNameRed": icon_champion,
    "mnuToolsInsertImage": icon_insert_image,
    "mnuHelpShowHelp": icon_help,
    "mnuHelpAbout": icon_about,
    "mnuFileExportAsPDF": icon_export_pdf,
    "mnuFilePrintPreview": icon_print_preview,
    "mnuFilePrint": icon_print,
    "mnuToolsAnalysis": icon_analysis,
    "mnuToolsHighlightRepeated": icon_highlight,
    "mnuToolsTrialMating": icon_trial_mating,
    "mnuPreferencesBreedingRules": icon_breeding_rules,
    "mnuToolsFillAncestors": icon_fill_ancestors,
    "mnuToolsMatingPlanner": icon_mating_planner,
    "mnuPreferencesLibraryFolder": icon_library_folder,
}


# --- the program icon ----------------------------------------------------------
# Drawn on a 64-unit square: a brindle tile (fawn with dark wavy stripes) and a
# cream paw print. The same shapes are written to the SVG.

TILE = RoundRect(3, 3, 58, 58, 11)
FAWN_TOP, FAWN_BOTTOM = rgb("d9a35c"), rgb("9c6330")
STRIPE = rgb("4a2a12", 150)
CREAM, CREAM_EDGE = rgb("fff4d8"), rgb("3b2210")


def stripes():
    shapes = []
    for i, x in enumerate(range(-18, 74, 11)):
        wobble = 2.5 if i % 2 else -2.0
        left = [(x + 0.0, 0), (x + 6 + wobble, 16), (x + 2, 32), (x + 8 + wobble, 48), (x + 4, 64)]
        width = 3.2 if i % 2 else 4.4
        right = [(px + width, py) for px, py in reversed(left)]
        shapes.append(Polygon(left + right))
    return shapes


def fawn(x, y):
    t = min(1.0, max(0.0, (y - 3) / 58))
    return tuple(FAWN_TOP[k] + (FAWN_BOTTOM[k] - FAWN_TOP[k]) * t for k in range(3)) + (255,)


def program_icon(size):
    c = Canvas(size, design=64)
    samples = 4 if size <= 128 else 2
    c.fill(RoundRect(2, 2, 60, 60, 12), rgb("3b2210"), samples=samples)
    c.fill(TILE, fawn, samples=samples)
    for stripe in stripes():
        c.fill(stripe, STRIPE, clip=TILE, samples=samples)
    # the paw: a dark edge first, then the cream print over it
    spread = 0.9
    for dx, dy in ((-spread, 0), (spread, 0), (0, -spread), (0, spread)):
        paw(c, 32 + dx, 31 + dy, 6.9, CREAM_EDGE)
    paw(c, 32, 31, 6.9, CREAM)
    return c


class SvgRecorder:
    """Collects the paw's shapes so that the SVG uses exactly the same ones."""

    def __init__(self):
        self.shapes = []
        self.scale = 1

    def fill(self, shape, colour, clip=None, samples=4):
        self.shapes.append(shape)


def program_svg():
    paw_shapes = SvgRecorder()
    paw(paw_shapes, 32, 31, 6.9, CREAM)
    hexa = lambda c: "#%02x%02x%02x" % c[:3]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">',
           '<defs>',
           f'<linearGradient id="fawn" x1="0" y1="3" x2="0" y2="61" gradientUnits="userSpaceOnUse">'
           f'<stop offset="0" stop-color="{hexa(FAWN_TOP)}"/><stop offset="1" stop-color="{hexa(FAWN_BOTTOM)}"/>'
           '</linearGradient>',
           f'<clipPath id="tile">{TILE.svg("black")}</clipPath>',
           '</defs>',
           RoundRect(2, 2, 60, 60, 12).svg(hexa(rgb("3b2210"))),
           TILE.svg("url(#fawn)"),
           f'<g clip-path="url(#tile)" fill-opacity="{STRIPE[3] / 255:.3f}">']
    out += [s.svg(hexa(STRIPE)) for s in stripes()]
    out.append('</g>')
    out.append(f'<g stroke="{hexa(CREAM_EDGE)}" stroke-width="1.8" stroke-linejoin="round">')
    out += [s.svg(hexa(CREAM)) for s in paw_shapes.shapes]
    out.append('</g>')
    out.append(f'<g>{"".join(s.svg(hexa(CREAM)) for s in paw_shapes.shapes)}</g>')
    out.append('</svg>')
    return "\n".join(out) + "\n"


def main():
    for item, draw in MENU.items():
        canvas = Canvas(16)
        draw(canvas)
        canvas.png(RESOURCES / "menu" / f"{item}.png")
    program_icon(64).png(RESOURCES / "icons" / "brindlewick.png")
    for size in (16, 32, 48, 128, 256):
        program_icon(size).png(RESOURCES / "icons" / f"brindlewick-{size}.png")
    (RESOURCES / "icons" / "brindlewick.svg").write_text(program_svg())


if __name__ == "__main__":
    main()
