#!/usr/bin/env python3
"""Draws the demonstration picture with a second, independent model of every drawing rule.

This is the source of tests/data/demo_scene.pbm, the reference picture that the C++ scene is
compared with. It shares no code with the library: each primitive is written again here from its
stepping rules (the integer line walk, the midpoint circle and ellipse walks, the atan2 arc test,
the single-precision span ends of the triangle fill), and the glyphs are read straight from the
ASCII-art sheets in text/. Before it writes anything it checks its own primitives against the
pixel counts, spans and write orders that the drawing rules state; a model that disagrees with
them stops with a message instead of writing a picture.

    tools/reference_scene.py                      # check the model, rewrite the reference picture
    tools/reference_scene.py --text "ls -l" out.pbm   # the picture with a command line typed
    tools/reference_scene.py --check-only         # only run the self-checks

The PBM is binary (P4): its packed rows are the bit buffer's own bytes, so a lit pixel is a 1 bit
and shows black in a picture viewer (the window shows it white).
"""

import argparse
import math
import os
import random
import re
import struct
import sys

WIDTH = 400
HEIGHT = 300
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUTPUT = os.path.join(ROOT, "tests", "data", "demo_scene.pbm")

PI = 3.141592653589793
TWO_PI = 6.283185307179586


# --- 32-bit integer and single-precision helpers -------------------------------------------


def c_div(a, b):
    """Integer division truncating toward zero, as the 32-bit C++ arithmetic does."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def c_rem(a, b):
    return a - b * c_div(a, b)


def f32(value):
    """Rounds a double to the nearest IEEE single-precision value.

    Every single-precision operation of the triangle fill is done in double and rounded here.
    For one addition or division of two single-precision operands the double result is exact
    enough that this second rounding gives the correctly rounded single-precision result.
    """
    return struct.unpack("<f", struct.pack("<f", value))[0]


def truncate(value):
    """Float to integer conversion toward zero."""
    return int(value)


# --- the frame -----------------------------------------------------------------------------


class Frame:
    """A packed bit buffer: pixel (x, y) is bit 7 - (i % 8) of byte i / 8, i = y * width + x."""

    def __init__(self, width=WIDTH, height=HEIGHT):
        self.width = width
        self.height = height
        self.bits = bytearray((width * height + 7) // 8)
        self.writes = []  # every set_pixel call that passed the clip, in order

    def set_pixel(self, x, y, on=True):
        if x < 0 or x >= self.width or y < 0 or y >= self.height:
            return
        self.writes.append((x, y))
        i = y * self.width + x
        mask = 0x80 >> (i % 8)
        if on:
            self.bits[i // 8] |= mask
        else:
            self.bits[i // 8] &= ~mask & 0xFF

    def lit(self, x, y):
        if x < 0 or x >= self.width or y < 0 or y >= self.height:
            return False
        i = y * self.width + x
        return bool(self.bits[i // 8] & (0x80 >> (i % 8)))

    def lit_pixels(self):
        return {(x, y) for y in range(self.height) for x in range(self.width) if self.lit(x, y)}

    def lit_count(self):
        return sum(bin(b).count("1") for b in self.bits)

    def row_runs(self, y):
        """The lit runs of row y as (first, last) column pairs."""
        runs = []
        x = 0
        while x < self.width:
            if self.lit(x, y):
                start = x
                while x + 1 < self.width and self.lit(x + 1, y):
                    x += 1
                runs.append((start, x))
            x += 1
        return runs


# --- lines and rectangles ------------------------------------------------------------------


def draw_line(f, x0, y0, x1, y1, on=True):
    dx = abs(x1 - x0)
    sx = 1 if x0 < x1 else -1
    dy = -abs(y1 - y0)
    sy = 1 if y0 < y1 else -1
    err = dx + dy
    x, y = x0, y0
    while True:
        f.set_pixel(x, y, on)
        if x == x1 and y == y1:
            return
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x += sx
        if e2 <= dx:
            err += dx
            y += sy


def draw_rectangle(f, x, y, w, h, on=True):
    x2, y2 = x + w - 1, y + h - 1
    draw_line(f, x, y, x2, y, on)
    draw_line(f, x, y2, x2, y2, on)
    draw_line(f, x, y, x, y2, on)
    draw_line(f, x2, y, x2, y2, on)


def draw_filled_rectangle(f, x, y, w, h, on=True):
    for i in range(max(h, 0)):
        draw_line(f, x, y + i, x + w - 1, y + i, on)


# --- circle stepping, circles, corner arcs, arcs ---------------------------------------------


def circle_steps(r):
    """The midpoint walk over one eighth: (radius offset, axis offset) pairs."""
    steps = []
    x, y, err = r, 0, 0
    while x >= y:
        steps.append((x, y))
        if err <= 0:
            y += 1
            err += 2 * y + 1
        if err > 0:
            x -= 1
            err -= 2 * x + 1
    return steps


def eight_offsets(x, y):
    return [(x, y), (y, x), (-y, x), (-x, y), (-x, -y), (-y, -x), (y, -x), (x, -y)]


def draw_circle(f, cx, cy, r, on=True):
    for x, y in circle_steps(r):
        for dx, dy in eight_offsets(x, y):
            f.set_pixel(cx + dx, cy + dy, on)


def draw_filled_circle(f, cx, cy, r, on=True):
    rr = r * r
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if dx * dx + dy * dy <= rr:
                f.set_pixel(cx + dx, cy + dy, on)


CORNER_SIGNS = {0: (1, 1), 1: (1, -1), 2: (-1, -1), 3: (-1, 1)}


def draw_corner_arc(f, cx, cy, r, quadrant, on=True):
    if quadrant not in CORNER_SIGNS:
        return
    sx, sy = CORNER_SIGNS[quadrant]
    for x, y in circle_steps(r):
        f.set_pixel(cx + sx * x, cy + sy * y, on)
        f.set_pixel(cx + sx * y, cy + sy * x, on)


def draw_rounded_rectangle(f, x, y, w, h, r, on=True):
    half = c_div(min(w, h), 2)
    if r > half:
        r = half
    if r < 0:
        r = 0
    if w > 2 * r:
        draw_line(f, x + r, y, x + w - r - 1, y, on)
        draw_line(f, x + r, y + h - 1, x + w - r - 1, y + h - 1, on)
    if h > 2 * r:
        draw_line(f, x, y + r, x, y + h - r - 1, on)
        draw_line(f, x + w - 1, y + r, x + w - 1, y + h - r - 1, on)
    if r >= 1:
        draw_corner_arc(f, x + r, y + r, r, 2, on)
        draw_corner_arc(f, x + w - r - 1, y + r, r, 1, on)
        draw_corner_arc(f, x + r, y + h - r - 1, r, 3, on)
        draw_corner_arc(f, x + w - r - 1, y + h - r - 1, r, 0, on)


def normalise_degrees(angle):
    rem = c_rem(angle, 360)
    return rem + 360 if rem < 0 else rem


def draw_arc_piece(f, cx, cy, r, low_degrees, high_degrees, on):
    low = low_degrees * PI / 180
    high = high_degrees * PI / 180
    for x, y in circle_steps(r):
        for dx, dy in eight_offsets(x, y):
            angle = math.atan2(float(dy), float(dx))
            if angle < 0:
                angle += TWO_PI
            if low <= angle <= high:
                f.set_pixel(cx + dx, cy + dy, on)


def draw_arc(f, cx, cy, r, start, end, on=True):
    start = normalise_degrees(start)
    end = normalise_degrees(end)
    if start > end:
        draw_arc_piece(f, cx, cy, r, start, 360, on)
        draw_arc_piece(f, cx, cy, r, 0, end, on)
    else:
        draw_arc_piece(f, cx, cy, r, start, end, on)


# --- ellipses ------------------------------------------------------------------------------


def ellipse_regions(rx, ry):
    """The steps of both midpoint regions of the outline, as two lists of (x, y) offsets."""
    a2, b2 = rx * rx, ry * ry
    fa2, fb2 = 4 * a2, 4 * b2
    first = []
    x, y = 0, ry
    sigma = 2 * b2 + a2 * (1 - 2 * ry)
    while b2 * x <= a2 * y:
        first.append((x, y))
        if sigma >= 0:
            sigma += fa2 * (1 - y)
            y -= 1
        sigma += b2 * (4 * x + 6)
        x += 1
    second = []
    x, y = rx, 0
    sigma = 2 * a2 + b2 * (1 - 2 * rx)
    while a2 * y <= b2 * x:
        second.append((x, y))
        if sigma >= 0:
            sigma += fb2 * (1 - x)
            x -= 1
        sigma += a2 * (4 * y + 6)
        y += 1
    return first, second


def draw_ellipse(f, cx, cy, rx, ry, on=True):
    first, second = ellipse_regions(rx, ry)
    for x, y in first + second:
        f.set_pixel(cx + x, cy + y, on)
        f.set_pixel(cx - x, cy + y, on)
        f.set_pixel(cx + x, cy - y, on)
        f.set_pixel(cx - x, cy - y, on)


def filled_ellipse_half_widths(rx, ry):
    """Half-width of rows 0 to ry by the search that starts from the previous row's slope."""
    hh, ww = ry * ry, rx * rx
    hhww = hh * ww
    hw, dec = rx, 0
    widths = [rx]
    for y in range(1, ry + 1):
        c = hw - (dec - 1)
        while c > 0 and c * c * hh + y * y * ww > hhww:
            c -= 1
        dec = hw - c
        hw = c
        widths.append(hw)
    return widths


def draw_filled_ellipse(f, cx, cy, rx, ry, on=True):
    widths = filled_ellipse_half_widths(rx, ry)
    draw_line(f, cx - rx, cy, cx + rx, cy, on)
    for y in range(1, ry + 1):
        hw = widths[y]
        draw_line(f, cx - hw, cy - y, cx + hw, cy - y, on)
        draw_line(f, cx - hw, cy + y, cx + hw, cy + y, on)


# --- triangles and polygons ----------------------------------------------------------------


def draw_triangle(f, x1, y1, x2, y2, x3, y3, on=True):
    draw_line(f, x1, y1, x2, y2, on)
    draw_line(f, x2, y2, x3, y3, on)
    draw_line(f, x3, y3, x1, y1, on)


def fill_bottom_flat_triangle(f, x1, y1, x2, y2, x3, y3, on):
    s1 = f32(f32(x2 - x1) / f32(y2 - y1))
    s2 = f32(f32(x3 - x1) / f32(y3 - y1))
    c1 = c2 = f32(x1)
    y = y1
    while y <= y2:
        draw_line(f, truncate(c1), y, truncate(c2), y, on)
        c1 = f32(c1 + s1)
        c2 = f32(c2 + s2)
        y += 1


def fill_top_flat_triangle(f, x1, y1, x2, y2, x3, y3, on):
    s1 = f32(f32(x3 - x1) / f32(y3 - y1))
    s2 = f32(f32(x3 - x2) / f32(y3 - y2))
    c1 = c2 = f32(x3)
    y = y3
    while y > y1:
        draw_line(f, truncate(c1), y, truncate(c2), y, on)
        c1 = f32(c1 - s1)
        c2 = f32(c2 - s2)
        y -= 1


def draw_filled_triangle(f, x1, y1, x2, y2, x3, y3, on=True):
    v = [(x1, y1), (x2, y2), (x3, y3)]
    for a, b in ((0, 1), (0, 2), (1, 2)):
        if v[a][1] > v[b][1]:
            v[a], v[b] = v[b], v[a]
    (x1, y1), (x2, y2), (x3, y3) = v
    if y2 == y3:
        if y1 == y3:
            # All three on one row: the loop draws only (x1, y1) before the slopes matter.
            draw_line(f, x1, y1, x1, y1, on)
            return
        fill_bottom_flat_triangle(f, x1, y1, x2, y2, x3, y3, on)
    elif y1 == y2:
        fill_top_flat_triangle(f, x1, y1, x2, y2, x3, y3, on)
    else:
        x4 = x1 + c_div((y2 - y1) * (x3 - x1), y3 - y1)
        fill_bottom_flat_triangle(f, x1, y1, x2, y2, x4, y2, on)
        fill_top_flat_triangle(f, x2, y2, x4, y2, x3, y3, on)


def draw_polygon(f, points, on=True):
    n = len(points)
    if n < 3:
        return
    for i in range(n):
        j = (i + 1) % n
        draw_line(f, points[i][0], points[i][1], points[j][0], points[j][1], on)


def draw_filled_polygon(f, points, on=True):
    n = len(points)
    if n < 3:
        return
    for i in range(1, n - 1):
        draw_filled_triangle(f, *points[0], *points[i], *points[i + 1], on)


# --- fonts and text ------------------------------------------------------------------------


def read_font_sheet(name):
    """Glyph column bytes of text/font_<name>.h, read from its ASCII-art sheet.

    The sheet has 12 bands of 8 rows; band b shows the glyphs of codes 32 + 8b to 39 + 8b side by
    side, 6 columns each and one space apart; '#' is lit. Bit j of a column byte is row j.
    """
    path = os.path.join(ROOT, "text", "font_%s.h" % name)
    with open(path, encoding="ascii") as source:
        text = source.read()
    body = text[text.index("font_%s_sheet[] =" % name):]
    body = re.sub(r"//[^\n]*", "", body)  # the band captions quote characters such as ';'
    body = body[:body.index(";")]
    rows = re.findall(r'"([#. ]*)\\n"', body)
    if len(rows) != 96 or any(len(row) != 55 for row in rows):
        sys.exit("reference_scene: %s does not hold a 96-row sheet of 55-column rows" % path)
    glyphs = [[0] * 6 for _ in range(96)]
    for sheet_row, row in enumerate(rows):
        band, bit = divmod(sheet_row, 8)
        for cell in range(8):
            for column in range(6):
                if row[cell * 7 + column] == "#":
                    glyphs[band * 8 + cell][column] |= 1 << bit
    return glyphs


def draw_char_scaled(f, font, x, y, code, scale):
    if code < 32 or code > 127:
        return
    scale = max(scale, 1)
    glyph = font[code - 32]
    for column in range(6):
        for row in range(8):
            if glyph[column] >> row & 1:
                for dy in range(scale):
                    for dx in range(scale):
                        f.set_pixel(x + column * scale + dx, y + row * scale + dy)


def draw_string_scaled(f, font, x, y, text, scale, spacing):
    s = max(scale, 1)
    for i, byte in enumerate(text.encode("latin-1")):
        if byte == 0:
            break
        code = byte - 256 if byte >= 128 else byte  # characters are signed bytes
        draw_char_scaled(f, font, x + i * (spacing + 6) * s, y, code, scale)


# --- the scene -----------------------------------------------------------------------------

HEXAGON = [(250, 130), (280, 145), (280, 175), (250, 190), (220, 175), (220, 145)]
STAR = [(320, 140), (325, 155), (340, 155), (330, 170), (335, 185),
        (320, 175), (305, 185), (310, 170), (300, 155), (315, 155)]


def scene_steps(fonts, command_text):
    """The 20 calls of the scene as closures over a frame, in their order."""
    title_font = fonts["acme_5_outlines"]
    command_font = fonts["5x5"]
    return [
        lambda f: draw_rectangle(f, 10, 50, 80, 60),
        lambda f: draw_filled_rectangle(f, 110, 50, 80, 60),
        lambda f: draw_rounded_rectangle(f, 210, 50, 80, 60, 10),
        lambda f: draw_triangle(f, 20, 130, 80, 130, 50, 180),
        lambda f: draw_filled_triangle(f, 120, 130, 180, 130, 150, 180),
        lambda f: draw_polygon(f, HEXAGON),
        lambda f: draw_filled_polygon(f, STAR),
        lambda f: draw_arc(f, 60, 270, 25, 45, 315),
        lambda f: draw_arc(f, 160, 270, 25, 0, 180),
        lambda f: draw_ellipse(f, 60, 220, 30, 20),
        lambda f: draw_filled_ellipse(f, 160, 220, 30, 20),
        lambda f: draw_circle(f, 60, 160, 25),
        lambda f: draw_filled_circle(f, 160, 160, 25),
        lambda f: draw_circle(f, 260, 160, 15),
        lambda f: draw_line(f, 10, 200, 90, 250),
        lambda f: draw_line(f, 110, 200, 190, 250),
        # Steps 17 and 19 select the font; the model passes it to the text call instead.
        lambda f: draw_string_scaled(f, title_font, 10, 10, "Drawing Demo", 2, 1),
        lambda f: draw_string_scaled(f, command_font, 10, 270, command_text, 1, 1),
    ]


def draw_scene(fonts, command_text="", order=None):
    frame = Frame()
    steps = scene_steps(fonts, command_text)
    for index in order if order is not None else range(len(steps)):
        steps[index](frame)
    return frame


def encode_pbm(frame):
    # With a width that is a multiple of 8, PBM's byte-padded rows are the packed buffer itself.
    assert frame.width % 8 == 0
    return b"P4\n%d %d\n" % (frame.width, frame.height) + bytes(frame.bits)


# --- self-checks against the stated figures --------------------------------------------------


class Checks:
    def __init__(self):
        self.failures = []
        self.passed = 0

    def equal(self, what, actual, expected):
        if actual == expected:
            self.passed += 1
        else:
            self.failures.append("%s: got %r, expected %r" % (what, actual, expected))

    def true(self, what, condition):
        self.equal(what, bool(condition), True)


def drawn(draw, *args):
    frame = Frame()
    draw(frame, *args)
    return frame


def drawn_offsets(draw, cx, cy, *args):
    """The distinct lit offsets from (cx, cy) of one shape drawn in a frame."""
    frame = drawn(draw, cx, cy, *args)
    return {(x - cx, y - cy) for x, y in frame.lit_pixels()}


def check_lines(checks):
    table = {
        (5, 2): [(0, 0), (1, 0), (2, 1), (3, 1), (4, 2), (5, 2)],
        (2, 5): [(0, 0), (0, 1), (1, 2), (1, 3), (2, 4), (2, 5)],
        (-5, 2): [(0, 0), (-1, 0), (-2, 1), (-3, 1), (-4, 2), (-5, 2)],
        (-2, 5): [(0, 0), (0, 1), (-1, 2), (-1, 3), (-2, 4), (-2, 5)],
        (5, -2): [(0, 0), (1, 0), (2, -1), (3, -1), (4, -2), (5, -2)],
        (2, -5): [(0, 0), (0, -1), (1, -2), (1, -3), (2, -4), (2, -5)],
        (-5, -2): [(0, 0), (-1, 0), (-2, -1), (-3, -1), (-4, -2), (-5, -2)],
        (-2, -5): [(0, 0), (0, -1), (-1, -2), (-1, -3), (-2, -4), (-2, -5)],
        (3, 3): [(0, 0), (1, 1), (2, 2), (3, 3)],
        (6, 0): [(0, 0), (1, 0), (2, 0), (3, 0), (4, 0), (5, 0), (6, 0)],
        (0, -3): [(0, 0), (0, -1), (0, -2), (0, -3)],
    }
    for (ex, ey), pixels in table.items():
        frame = drawn(draw_line, 100, 100, 100 + ex, 100 + ey)
        checks.equal("line to %r" % ((ex, ey),), [(x - 100, y - 100) for x, y in frame.writes],
                     pixels)
    checks.equal("line (0,0)-(4,2)", drawn(draw_line, 0, 0, 4, 2).writes,
                 [(0, 0), (1, 1), (2, 1), (3, 2), (4, 2)])
    checks.equal("line (4,2)-(0,0)", drawn(draw_line, 4, 2, 0, 0).writes,
                 [(4, 2), (3, 1), (2, 1), (1, 0), (0, 0)])
    checks.equal("demo rectangle", drawn(draw_rectangle, 10, 50, 80, 60).lit_count(), 276)
    checks.equal("demo filled rectangle",
                 drawn(draw_filled_rectangle, 110, 50, 80, 60).lit_count(), 4800)
    checks.equal("rectangle w = h = 0", drawn(draw_rectangle, 5, 5, 0, 0).lit_pixels(),
                 {(4, 4), (5, 4), (4, 5), (5, 5)})


def check_rounded_rectangle(checks):
    frame = drawn(draw_rounded_rectangle, 210, 50, 80, 60, 10)
    checks.equal("rounded rectangle writes", len(frame.writes), 256)
    checks.equal("rounded rectangle pixels", frame.lit_count(), 248)
    lit = frame.lit_pixels()
    neighbours = {p: sum((p[0] + dx, p[1] + dy) in lit for dx in (-1, 0, 1) for dy in (-1, 0, 1)
                         if (dx, dy) != (0, 0)) for p in lit}
    checks.true("rounded rectangle is a closed curve", set(neighbours.values()) == {2})
    arc = drawn(draw_corner_arc, 220, 60, 10, 2)
    checks.equal("top-left corner arc order", arc.writes,
                 [(210, 60), (220, 50), (211, 59), (219, 51), (211, 58), (218, 51), (211, 57),
                  (217, 51), (212, 56), (216, 52), (212, 55), (215, 52), (213, 54), (214, 53)])
    checks.equal("rounded 5x5 r=1", drawn(draw_rounded_rectangle, 0, 0, 5, 5, 1).lit_count(), 12)


def check_circles(checks):
    checks.equal("circle steps r=15", circle_steps(15),
                 [(15, 0), (14, 1), (14, 2), (14, 3), (14, 4), (13, 5), (13, 6), (12, 7), (12, 8),
                  (11, 9), (10, 10)])
    checks.equal("circle steps r=25", circle_steps(25),
                 [(25, 0), (24, 1), (24, 2), (24, 3), (24, 4), (24, 5), (24, 6), (23, 7), (23, 8),
                  (22, 9), (22, 10), (21, 11), (21, 12), (20, 13), (20, 14), (19, 15), (18, 16),
                  (17, 17)])
    for r, writes, distinct, disc in ((15, 88, 80, 709), (25, 144, 136, 1961)):
        outline = drawn(draw_circle, 200, 150, r)
        checks.equal("circle r=%d writes" % r, len(outline.writes), writes)
        checks.equal("circle r=%d pixels" % r, outline.lit_count(), distinct)
        checks.equal("disc r=%d pixels" % r, drawn(draw_filled_circle, 200, 150, r).lit_count(),
                     disc)
    checks.equal("circle r=5 pixels", drawn(draw_circle, 50, 50, 5).lit_count(), 24)


def check_ellipses(checks):
    first, second = ellipse_regions(30, 20)
    checks.equal("ellipse 30x20 region 1", first,
                 [(x, 20) for x in range(7)] + [(x, 19) for x in range(7, 12)] +
                 [(12, 18), (13, 18), (14, 18), (15, 17), (16, 17), (17, 16), (18, 16), (19, 15),
                  (20, 15), (21, 14), (22, 14), (23, 13), (24, 12)])
    checks.equal("ellipse 30x20 region 2", second,
                 [(30, 0), (30, 1), (30, 2), (30, 3), (29, 4), (29, 5), (29, 6), (28, 7), (27, 8),
                  (27, 9), (26, 10), (25, 11)])
    outline = drawn(draw_ellipse, 60, 220, 30, 20)
    checks.equal("ellipse 30x20 writes", len(outline.writes), 148)
    checks.equal("ellipse 30x20 pixels", outline.lit_count(), 144)
    small = drawn(draw_ellipse, 10, 10, 3, 2)
    checks.equal("ellipse 3x2 writes and pixels", (len(small.writes), small.lit_count()), (20, 16))
    checks.equal("filled ellipse 30x20 half-widths", filled_ellipse_half_widths(30, 20),
                 [30, 29, 29, 29, 29, 29, 28, 28, 27, 26, 25, 25, 24, 22, 21, 19, 18, 15, 13, 9,
                  0])
    # A negative rx keeps its sign through the search; the rows span cx - hw to cx + hw all the same.
    checks.equal("filled ellipse -10x5 half-widths",
                 [abs(hw) for hw in filled_ellipse_half_widths(-10, 5)[1:]], [9, 7, 4, 0, 0])
    filled = drawn(draw_filled_ellipse, 60, 220, 30, 20)
    checks.equal("ellipse pixels outside the filled ellipse",
                 len(outline.lit_pixels() - filled.lit_pixels()), 76)


def check_arcs(checks):
    for start, end, writes, distinct in ((45, 315, 110, 103), (0, 180, 74, 69)):
        frame = drawn(draw_arc, 100, 100, 25, start, end)
        checks.equal("arc (%d, %d) r=25 writes" % (start, end), len(frame.writes), writes)
        checks.equal("arc (%d, %d) r=25 pixels" % (start, end), frame.lit_count(), distinct)
    opening = drawn_offsets(draw_arc, 100, 100, 25, 45, 315)
    checks.true("arc (45, 315) keeps both diagonals",
                {(17, 17), (17, -17)} <= opening and (25, 0) not in opening)
    lower = drawn_offsets(draw_arc, 100, 100, 25, 0, 180)
    checks.equal("arc (0, 180) is the lower half",
                 lower, {p for p in drawn_offsets(draw_circle, 100, 100, 25) if p[1] >= 0})
    checks.equal("arc (300, 60) r=5", drawn_offsets(draw_arc, 50, 50, 5, 300, 60),
                 {(5, 0), (4, 1), (4, -1), (4, 2), (4, -2), (3, 3), (3, -3)})
    checks.equal("arc (0, 359) r=58 is the whole circle",
                 drawn_offsets(draw_arc, 150, 150, 58, 0, 359),
                 drawn_offsets(draw_circle, 150, 150, 58))
    checks.equal("arc (0, 359) r=59 misses only (58, -1)",
                 drawn_offsets(draw_circle, 150, 150, 59) -
                 drawn_offsets(draw_arc, 150, 150, 59, 0, 359), {(58, -1)})


def check_triangles_and_polygons(checks):
    demo = drawn(draw_filled_triangle, 120, 130, 180, 130, 150, 180)
    checks.equal("demo filled triangle pixels", demo.lit_count(), 1529)
    checks.equal("demo filled triangle row 130", demo.row_runs(130), [])
    checks.equal("demo filled triangle row 131", demo.row_runs(131), [(120, 179)])
    checks.equal("demo filled triangle row 175", demo.row_runs(175), [(146, 153)])
    checks.equal("demo filled triangle row 180", demo.row_runs(180), [(150, 150)])
    split = drawn(draw_filled_triangle, 10, 10, 30, 14, 0, 20)
    checks.equal("split triangle spans", [split.row_runs(y) for y in range(10, 21)],
                 [[(10, 10)], [(9, 15)], [(8, 20)], [(7, 25)], [(6, 30)], [(5, 25)], [(4, 20)],
                  [(3, 15)], [(2, 10)], [(1, 5)], [(0, 0)]])
    checks.equal("split triangle pixels", split.lit_count(), 131)
    checks.equal("accumulated rounding row 9",
                 drawn(draw_filled_triangle, 0, 0, 0, 9, 3, 9).row_runs(9), [(0, 2)])
    checks.equal("truncation toward zero",
                 drawn(draw_filled_triangle, -1, 0, -3, 2, 0, 2).lit_pixels(), {(0, 1), (0, 2)})
    checks.equal("three equal rows",
                 drawn(draw_filled_triangle, 50, 5, 10, 5, 30, 5).lit_pixels(), {(50, 5)})
    checks.equal("demo hexagon pixels", drawn(draw_polygon, HEXAGON).lit_count(), 180)
    star = drawn(draw_filled_polygon, STAR)
    checks.equal("demo star pixels", star.lit_count(), 1029)
    checks.equal("demo star row 147", star.row_runs(147), [(310, 329)])
    checks.equal("demo star row 155", star.row_runs(155), [(299, 340)])
    checks.true("demo star rows 141 to 155 are single runs",
                all(len(star.row_runs(y)) == 1 for y in range(141, 156)))
    checks.true("demo star notch stays empty", not star.lit(320, 180))
    square = drawn(draw_filled_polygon, [(0, 0), (10, 0), (10, 10), (0, 10)])
    checks.equal("filled square pixels", square.lit_count(), 111)


def check_fonts(checks, fonts):
    checks.equal("acme 'A'", fonts["acme_5_outlines"][ord("A") - 32],
                 [0x7F, 0x41, 0x75, 0x41, 0x7F, 0x00])
    checks.equal("acme '0'", fonts["acme_5_outlines"][ord("0") - 32],
                 [0x7F, 0x41, 0x5D, 0x41, 0x7F, 0x00])
    checks.equal("acme '_'", fonts["acme_5_outlines"][ord("_") - 32],
                 [0xE0, 0xA0, 0xA0, 0xA0, 0xA0, 0xE0])
    if not any(any(glyph) for glyph in fonts["5x5"]):
        print("reference_scene: note: font_5x5 is still blank; its glyph checks are skipped",
              file=sys.stderr)
        return
    for char, columns in (("A", [0x7C, 0x24, 0x24, 0x24, 0x7C, 0x00]),
                          ("0", [0x7C, 0x64, 0x54, 0x4C, 0x7C, 0x00]),
                          ("!", [0x5C, 0x00, 0x00, 0x00, 0x00, 0x00]),
                          ("_", [0x40, 0x40, 0x40, 0x40, 0x40, 0x40])):
        checks.equal("5x5 %r" % char, fonts["5x5"][ord(char) - 32], columns)
    glyph = Frame()
    draw_char_scaled(glyph, fonts["5x5"], 0, 0, ord("A"), 1)
    checks.equal("5x5 'A' pixels", glyph.lit_count(), 16)


def text_only(fonts, text):
    frame = Frame()
    draw_string_scaled(frame, fonts["5x5"], 10, 270, text, 1, 1)
    return frame


def check_scene(checks, fonts):
    reference = draw_scene(fonts)
    # Union of shapes: no call clears a pixel, so any order gives the same bytes.
    for seed in range(3):
        order = list(range(18))
        random.Random(seed).shuffle(order)
        checks.equal("scene in order %r" % order, draw_scene(fonts, order=order).bits,
                     reference.bits)
    checks.equal("scene in reverse order", draw_scene(fonts, order=range(17, -1, -1)).bits,
                 reference.bits)
    title = Frame()
    scene_steps(fonts, "")[16](title)
    xs = [x for x, _ in title.lit_pixels()]
    ys = [y for _, y in title.lit_pixels()]
    checks.true("title within x 10..175 and y 10..25",
                min(xs) >= 10 and max(xs) <= 175 and min(ys) >= 10 and max(ys) <= 25)
    arcs = Frame()
    draw_arc(arcs, 60, 270, 25, 45, 315)
    draw_arc(arcs, 160, 270, 25, 0, 180)
    arc_columns = sorted({x for x, y in arcs.lit_pixels() if 270 <= y <= 277})
    checks.equal("arc columns on the command rows", arc_columns,
                 [35, 36, 37, 135, 136, 137, 183, 184, 185])
    if not any(any(glyph) for glyph in fonts["5x5"]):
        return
    # Command text: character i at x = 10 + 7 i on rows 270..277; 55 shows columns 0..4 only.
    text = "".join(chr(33 + i % 94) for i in range(55)) + "_" + "WXYZ"
    typed = draw_scene(fonts, text)
    alone = text_only(fonts, text)
    checks.equal("text merges with the scene", typed.lit_pixels(),
                 reference.lit_pixels() | alone.lit_pixels())
    checks.true("text stays on rows 270..277 and x >= 10",
                all(270 <= y <= 277 and x >= 10 for x, y in alone.lit_pixels()))
    checks.equal("character 55 ('_') shows x 395..399 on row 276",
                 sorted(x for x, y in alone.lit_pixels() if x >= 395), list(range(395, 400)))
    checks.equal("characters from 56 on light nothing", text_only(fonts, text[:56]).bits,
                 alone.bits)


def run_checks(fonts):
    checks = Checks()
    check_lines(checks)
    check_rounded_rectangle(checks)
    check_circles(checks)
    check_ellipses(checks)
    check_arcs(checks)
    check_triangles_and_polygons(checks)
    check_fonts(checks, fonts)
    check_scene(checks, fonts)
    return checks


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", nargs="?", default=DEFAULT_OUTPUT,
                        help="PBM file to write (default: tests/data/demo_scene.pbm)")
    parser.add_argument("--text", default="", help="command line text drawn at the bottom left")
    parser.add_argument("--check-only", action="store_true", help="run the self-checks only")
    args = parser.parse_args()
    if len(args.text) > 255 or any(not 32 <= ord(c) <= 126 for c in args.text):
        parser.error("--text holds at most 255 printable ASCII characters")

    fonts = {name: read_font_sheet(name) for name in ("acme_5_outlines", "5x5")}
    checks = run_checks(fonts)
    if checks.failures:
        for failure in checks.failures:
            print("reference_scene: check failed: " + failure, file=sys.stderr)
        sys.exit(1)
    print("reference_scene: %d checks passed" % checks.passed)
    if args.check_only:
        return
    frame = draw_scene(fonts, args.text)
    temporary = args.output + ".tmp"
    with open(temporary, "wb") as out:
        out.write(encode_pbm(frame))
    os.replace(temporary, args.output)
    print("reference_scene: wrote %s (%d lit pixels)" % (args.output, frame.lit_count()))


if __name__ == "__main__":
    main()
