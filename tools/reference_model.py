#!/usr/bin/env python3
"""A second, independent model of every drawing rule of the renderer, in plain Python.

It shares no code with the library: each primitive is written again here from its stepping rules
(the integer line walk, the midpoint circle and ellipse walks, the atan2 arc test, the
single-precision span ends of the triangle fill), and the glyphs are read straight from the
ASCII-art sheets in text/. tools/reference_scene.py draws the demonstration picture with it, and
tests/differential/compare_with_model.py checks the library against it call by call.

Every drawing function takes a Frame first and the renderer's own arguments after it, in the
renderer's order; the text functions take the glyph table (see read_font_sheet) before them.
"""

import math
import os
import re
import struct
import sys

WIDTH = 400
HEIGHT = 300
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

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


def f32_quotient(a, b):
    """a / b in single precision; a zero divisor gives infinity or NaN, as in IEEE arithmetic."""
    if b == 0:
        return math.nan if a == 0 else math.copysign(math.inf, a)
    return f32(a / b)


def truncate(value):
    """Float to integer conversion toward zero."""
    return int(value)


# --- the frame -----------------------------------------------------------------------------


class Frame:
    """A packed bit buffer: pixel (x, y) is bit 7 - (i % 8) of byte i / 8, i = y * width + x."""

    def __init__(self, width=WIDTH, height=HEIGHT, bits=None, record_writes=True):
        self.width = width
        self.height = height
        # a side of 0 or less leaves a frame without pixels
        size = (max(width, 0) * max(height, 0) + 7) // 8
        self.bits = bytearray(size) if bits is None else bytearray(bits)
        # every set_pixel call that passed the clip, in order; None when not recorded
        self.writes = [] if record_writes else None

    def set_pixel(self, x, y, on=True):
        if x < 0 or x >= self.width or y < 0 or y >= self.height:
            return
        if self.writes is not None:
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

    def invert(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.set_pixel(x, y, not self.lit(x, y))


# --- bitmaps and inverted regions ----------------------------------------------------------


def image_bit(rows, width, column, row, least_significant_first):
    """Pixel (column, row) of a one-bit image whose rows each start on a byte of their own."""
    byte = rows[row * ((width + 7) // 8) + column // 8]
    bit = column % 8 if least_significant_first else 7 - column % 8
    return (byte >> bit) & 1 == 1


def draw_image(f, x, y, rows, width, height, on, opaque, least_significant_first):
    """Every pixel of the frame that the image's box covers, from the image's bit there."""
    for py in range(max(y, 0), min(y + height, f.height)):
        for px in range(max(x, 0), min(x + width, f.width)):
            column, row = px - x, py - y
            if image_bit(rows, width, column, row, least_significant_first):
                f.set_pixel(px, py, on)
            elif opaque:
                f.set_pixel(px, py, not on)


def draw_bitmap(f, x, y, rows, width, height, on=True):
    draw_image(f, x, y, rows, width, height, on, False, False)


def draw_bitmap_opaque(f, x, y, rows, width, height, on=True):
    draw_image(f, x, y, rows, width, height, on, True, False)


def draw_xbm(f, x, y, rows, width, height, on=True):
    draw_image(f, x, y, rows, width, height, on, False, True)


def draw_xbm_opaque(f, x, y, rows, width, height, on=True):
    draw_image(f, x, y, rows, width, height, on, True, True)


def invert_rectangle(f, x, y, width, height):
    """Python's integers do not overflow, so the box's far edges are plain sums."""
    for py in range(max(y, 0), min(y + height, f.height)):
        for px in range(max(x, 0), min(x + width, f.width)):
            f.invert(px, py)


# --- lines and rectangles ------------------------------------------------------------------


def frame_part_of_run(start, end, extent):
    """The coordinates from start to end, both included and in that order, that lie in 0 to
    extent - 1."""
    if start <= end:
        return range(max(start, 0), min(end, extent - 1) + 1)
    return range(min(start, extent - 1), max(end, 0) - 1, -1)


def set_row_run(f, x0, x1, y, on=True):
    """Pixels x0 to x1 of row y, in either order, each as set_pixel would write it."""
    for x in frame_part_of_run(min(x0, x1), max(x0, x1), f.width):
        f.set_pixel(x, y, on)


def set_column_run(f, x, y0, y1, on=True):
    """Pixels y0 to y1 of column x, in either order, each as set_pixel would write it."""
    for y in frame_part_of_run(min(y0, y1), max(y0, y1), f.height):
        f.set_pixel(x, y, on)


def draw_line(f, x0, y0, x1, y1, on=True):
    if y0 == y1 or x0 == x1:
        # The walk of a row or a column visits every pixel from one end to the other and no
        # other, so only the frame's part of it is visited here, in the walk's order: runs of
        # 2^29 pixels take no time.
        for y in frame_part_of_run(y0, y1, f.height):
            for x in frame_part_of_run(x0, x1, f.width):
                f.set_pixel(x, y, on)
        return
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
    # Rows off the frame light nothing, so only the frame's rows are drawn.
    for i in range(max(-y, 0), min(h, f.height - y)):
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
    # Offsets whose pixel lies off the frame are left out: set_pixel would drop them.
    for dy in range(max(-r, -cy), min(r, f.height - 1 - cy) + 1):
        for dx in range(max(-r, -cx), min(r, f.width - 1 - cx) + 1):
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
    if rx == 0 and ry == 0:
        # Both region tests compare 0 with 0 for ever; the walk's first step is the centre, which
        # is all that this ellipse can show.
        f.set_pixel(cx, cy, on)
        return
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
    s1 = f32_quotient(f32(x2 - x1), f32(y2 - y1))
    s2 = f32_quotient(f32(x3 - x1), f32(y3 - y1))
    c1 = c2 = f32(x1)
    y = y1
    while y <= y2:
        draw_line(f, truncate(c1), y, truncate(c2), y, on)
        c1 = f32(c1 + s1)
        c2 = f32(c2 + s2)
        y += 1


def fill_top_flat_triangle(f, x1, y1, x2, y2, x3, y3, on):
    s1 = f32_quotient(f32(x3 - x1), f32(y3 - y1))
    s2 = f32_quotient(f32(x3 - x2), f32(y3 - y2))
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
        sys.exit("reference_model: %s does not hold a 96-row sheet of 55-column rows" % path)
    glyphs = [[0] * 6 for _ in range(96)]
    for sheet_row, row in enumerate(rows):
        band, bit = divmod(sheet_row, 8)
        for cell in range(8):
            for column in range(6):
                if row[cell * 7 + column] == "#":
                    glyphs[band * 8 + cell][column] |= 1 << bit
    return glyphs


def character_codes(text):
    """The characters of a text as signed 8-bit codes; a str is taken byte for byte."""
    data = text.encode("latin-1") if isinstance(text, str) else bytes(text)
    return [byte - 256 if byte >= 128 else byte for byte in data]


def draw_char_vcol(f, font, x, y, code):
    if code < 32 or code > 127:
        return
    glyph = font[code - 32]
    for column in range(6):
        for row in range(8):
            if glyph[column] >> row & 1:
                f.set_pixel(x + column, y + row)


def draw_string(f, font, x, y, text, spacing):
    # The length counts: a NUL draws nothing but keeps its place.
    for i, code in enumerate(character_codes(text)):
        draw_char_vcol(f, font, x + i * (6 + spacing), y, code)


def draw_char_scaled(f, font, x, y, code, scale):
    if code < 32 or code > 127:
        return
    scale = max(scale, 1)
    glyph = font[code - 32]
    for column in range(6):
        for row in range(8):
            if glyph[column] >> row & 1:
                # Each lit bit is a scale x scale block; only its part on the frame is visited.
                left, top = x + column * scale, y + row * scale
                for py in range(max(top, 0), min(top + scale, f.height)):
                    for px in range(max(left, 0), min(left + scale, f.width)):
                        f.set_pixel(px, py)


def draw_string_scaled(f, font, x, y, text, scale, spacing):
    s = max(scale, 1)
    for i, code in enumerate(character_codes(text)):
        if code == 0:
            break
        draw_char_scaled(f, font, x + i * (spacing + 6) * s, y, code, scale)


def set_block(f, left, top, width, height, on):
    """The pixels of a box, only its part on the frame visited."""
    for py in range(max(top, 0), min(top + height, f.height)):
        for px in range(max(left, 0), min(left + width, f.width)):
            f.set_pixel(px, py, on)


def draw_string_coloured(f, font, x, y, text, spacing, on, opaque, scale=None):
    """draw_string (scale None: the whole text, NULs included) or draw_string_scaled (up to the
    first NUL) written `on`; opaque first writes each character's cell !on: from its position to
    the next one's, 8 * scale rows tall, nothing where the advance is 0 or less."""
    s = 1 if scale is None else max(scale, 1)
    codes = character_codes(text)
    if scale is not None and 0 in codes:
        codes = codes[:codes.index(0)]
    advance = (6 + spacing) * s
    if opaque and advance > 0:
        for i in range(len(codes)):
            set_block(f, x + i * advance, y, advance, 8 * s, not on)
    for i, code in enumerate(codes):
        if code < 32 or code > 127:
            continue
        glyph = font[code - 32]
        for column in range(6):
            for row in range(8):
                if glyph[column] >> row & 1:
                    set_block(f, x + i * advance + column * s, y + row * s, s, s, on)


def read_font_file_header(name):
    """A font of the font format from text/font_<name>.h: its glyphs by code point as (bit index,
    width, height, x offset, y offset, advance), its bitmap bytes, ascent, descent and the default
    glyph's code point (None for none)."""
    path = os.path.join(ROOT, "text", "font_%s.h" % name)
    with open(path, encoding="ascii") as source:
        text = source.read()
    bitmap_text = text[text.index("font_%s_bitmap[] = {" % name):]
    bitmap_text = bitmap_text[bitmap_text.index("{") + 1:bitmap_text.index("};")]
    bitmap = bytes(int(b, 16) for b in re.findall(r"0x([0-9A-F]{2})", bitmap_text))
    glyph_text = text[text.index("font_%s_glyphs[] = {" % name):]
    glyph_text = glyph_text[:glyph_text.index("};")]
    rows = re.findall(r"\{0x([0-9A-F]+), (\d+), (\d+), (\d+), (-?\d+), (-?\d+), (-?\d+)\}",
                      glyph_text)
    glyphs = [(int(r[0], 16),) + tuple(int(v) for v in r[1:]) for r in rows]
    font_line = re.search(r"Font font_%s = \{font_%s_glyphs, (\d+), font_%s_bitmap, (-?\d+), "
                          r"(-?\d+), (-?\d+)\};" % (name, name, name), text)
    count, ascent, descent, default = (int(v) for v in font_line.groups())
    if count != len(glyphs):
        sys.exit("reference_model: %s holds %d glyphs, its Font says %d" % (path, len(glyphs), count))
    return {
        "glyphs": {g[0]: g[1:] for g in glyphs},
        "bitmap": bitmap,
        "ascent": ascent,
        "descent": descent,
        "default": glyphs[default][0] if default >= 0 else None,
    }


def draw_text(f, font, x, y, text, scale, spacing, on, opaque):
    """draw_text of text/font.h: UTF-8 up to the first NUL, each ill-formed part one U+FFFD (as
    Python decodes with errors="replace"); a code point the font lacks takes the default glyph, or
    else draws nothing and moves by the space's advance. (x, y) is the line box's top-left corner,
    the baseline ascent * scale below it; each glyph pixel an s x s block."""
    data = bytes(text)
    if 0 in data:
        data = data[:data.index(0)]
    s = max(scale, 1)
    glyphs = font["glyphs"]
    space_advance = glyphs[32][5] if 32 in glyphs else 0
    placed = []
    pen = x
    for char in data.decode("utf-8", errors="replace"):
        code = ord(char)
        if code not in glyphs and font["default"] is not None:
            code = font["default"]
        glyph = glyphs.get(code)
        advance = glyph[5] if glyph else space_advance
        step = (advance + spacing) * s
        placed.append((glyph, pen, step))
        pen += step
    if opaque:
        line = (font["ascent"] + font["descent"]) * s
        for _, left, step in placed:
            if step > 0:
                set_block(f, left, y, step, line, not on)
    for glyph, left, _ in placed:
        if glyph is None:
            continue
        bit, width, height, x_offset, y_offset, _ = glyph
        top = y + (font["ascent"] - y_offset - height) * s
        for row in range(height):
            for column in range(width):
                i = bit + row * width + column
                if font["bitmap"][i // 8] >> (7 - i % 8) & 1:
                    set_block(f, left + (x_offset + column) * s, top + row * s, s, s, on)
