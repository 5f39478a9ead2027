#!/usr/bin/env python3
"""Draws seeded random renderer calls with the library and with the independent model and
compares the two buffers byte for byte.

This is the one place where random renderer calls are made and checked. Every primitive is
called with both colour flags, over dark, lit and noisy buffers of many sizes (widths that are
not multiples of 8, single rows and columns, sizes such as 0 x 6 and 7 x -3 without pixels, up to
1024 a side), with shapes wholly on the buffer, coordinates near, partly off and far off it and
at the ends of the 32-bit range, zero and negative sizes, angles over the whole 32-bit range, rows
and columns (set_row_run, set_column_run and lines) up to the longest run a line may have,
discs, rectangles and glyph blocks of any size, degenerate triangles and concave polygons, every
text operation with every font the library lists, bitmaps of both bit orders with odd widths, and
inverted regions whose far edges leave the 32-bit range; all within the limits the drawing rules
set, and outlines kept to radii the model walks in well under a second. The first cases of every seed are fixed extreme ones (EXTREME_CASES). The
library draws into a buffer between guard zones: a write outside it fails the case.

On a difference it names the first call after which the buffers differ, shrinks that call to a
smallest single-call case that still differs, and prints the two pictures ('#' lit, '.' dark).

    compare_with_model.py --driver build-test/tests/differential/render_calls
    compare_with_model.py --driver ... --cases 40000 --seed 7 --jobs 8
    DIFFERENTIAL_CASES=40000 ctest --test-dir build-test -R differential   # through ctest

The library side is the render_calls program, which reads the calls as scene text; see its
source for the few lines of its own.
"""

import argparse
import math
import multiprocessing
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools"))

import reference_model as model  # noqa: E402

INT32_MIN = -(1 << 31)
INT32_MAX = (1 << 31) - 1
DEFAULT_CASES = 5000
DEFAULT_SEED = 1
BATCH = 250  # cases per run of the library program
LARGE_SHARE = 0.04  # of the calls: long walks, large radii, positions near the 32-bit limits
FAR_SHARE = 0.06  # of the calls: positions far off, sizes over the 32-bit range where walks are short
INSIDE_SHARE = 0.15  # of the calls: shapes wholly on the buffer, which write without bound tests


# --- call lists ---------------------------------------------------------------------------
#
# A call is a tuple (name, args): args are integers in the renderer's argument order, on last as
# 0 or 1; polygons carry a list of vertices, text calls a font name first and their text as bytes.
#
# The library side reads them as scene text, the scene files' own lines (scene/scene.h), with a
# set_font line before each text call. Only the forms a scene cannot write keep a line of the
# driver's own (DRIVER_CALLS): images of any size given as hex, and the std::string text with
# `on` (opaque or not), whose NULs are drawn.


def scene_string(data):
    """Bytes as a scene file's string: printable ASCII as itself, any other byte as \\xHH."""
    out = []
    for b in data:
        if b in (0x22, 0x5C):
            out.append("\\" + chr(b))
        elif 32 <= b < 127:
            out.append(chr(b))
        else:
            out.append("\\x%02X" % b)
    return '"' + "".join(out) + '"'


COLOUR_WORDS = ("off", "on")


def scene_call(call):
    name, args = call
    if name in ("draw_polygon", "draw_filled_polygon"):
        points, on = args
        return " ".join([name] + ["%d,%d" % p for p in points] + [COLOUR_WORDS[on]])
    if name in ("draw_char_vcol", "draw_char_scaled", "draw_string", "draw_string_scaled"):
        font_name, x, y, *rest = args
        if name == "draw_string":
            gap, text = rest
            rest = [scene_string(text), gap]
        elif name == "draw_string_scaled":
            factor, gap, text = rest
            rest = [scene_string(text), factor, gap]
        return "set_font font_%s\n%s %d %d %s" % (font_name, name, x, y,
                                                   " ".join(str(a) for a in rest))
    if name in ("draw_text", "draw_string_scaled_coloured"):
        # The fonts of any size are set_font's too; the scaled forms end at the first NUL.
        font_name, x, y, factor, gap, on, opaque, text = args
        return "set_font font_%s\ndraw_string_scaled%s %d %d %s %d %d %s" % (
            font_name, "_opaque" if opaque else "", x, y, scene_string(text), factor, gap,
            COLOUR_WORDS[on])
    if name == "invert_rectangle":
        return " ".join([name] + [str(a) for a in args])
    *numbers, on = args
    return " ".join([name] + [str(a) for a in numbers] + [COLOUR_WORDS[on]])


def format_call(call):
    name, args = call
    if name not in DRIVER_CALLS:
        return scene_call(call)
    return " ".join([name] + [str(a) for a in args[:-1]] + ["x" + args[-1].hex()])


def format_case(case):
    width, height, fill, calls = case
    return "buffer %d %d %d\n" % (width, height, fill) + "".join(
        format_call(c) + "\n" for c in calls)


def buffer_bytes(width, height):
    """A side of 0 or less leaves a buffer without pixels."""
    return (max(width, 0) * max(height, 0) + 7) // 8


def initial_bits(width, height, fill):
    size = buffer_bytes(width, height)
    if fill in (0, -1):
        return bytearray([0 if fill == 0 else 0xFF] * size)
    state = fill & 0xFFFFFFFF
    out = bytearray(size)
    for k in range(size):
        state = (state * 1103515245 + 12345) & 0xFFFFFFFF
        out[k] = state >> 24
    return out


# --- the model side ------------------------------------------------------------------------

FONTS = {}


def font_of_any_size(name):
    if name not in FONTS:
        FONTS[name] = model.read_font_file_header(name)
    return FONTS[name]


def font(name):
    if name not in FONTS:
        FONTS[name] = model.read_font_sheet(name)
    return FONTS[name]


def apply_call(frame, call):
    name, args = call
    if name in BITMAP_CALLS:
        x, y, width, height, on, rows = args
        getattr(model, name)(frame, x, y, rows, width, height, bool(on))
    elif name == "invert_rectangle":
        model.invert_rectangle(frame, *args)
    elif name in ("draw_polygon", "draw_filled_polygon"):
        points, on = args
        getattr(model, name)(frame, points, bool(on))
    elif name.startswith("draw_char"):
        getattr(model, name)(frame, font(args[0]), *args[1:])
    elif name == "draw_string_coloured":
        font_name, x, y, gap, on, opaque, text = args
        model.draw_string_coloured(frame, font(font_name), x, y, text, gap, bool(on), bool(opaque))
    elif name == "draw_string_scaled_coloured":
        font_name, x, y, factor, gap, on, opaque, text = args
        model.draw_string_coloured(frame, font(font_name), x, y, text, gap, bool(on), bool(opaque),
                                   factor)
    elif name == "draw_text":
        font_name, x, y, factor, gap, on, opaque, text = args
        model.draw_text(frame, font_of_any_size(font_name), x, y, text, factor, gap, bool(on),
                        bool(opaque))
    elif name == "draw_string":
        font_name, x, y, gap, text = args
        model.draw_string(frame, font(font_name), x, y, text, gap)
    elif name == "draw_string_scaled":
        font_name, x, y, factor, gap, text = args
        model.draw_string_scaled(frame, font(font_name), x, y, text, factor, gap)
    else:
        *numbers, on = args
        if name == "set_pixel":
            frame.set_pixel(*numbers, bool(on))
        else:
            getattr(model, name)(frame, *numbers, bool(on))


# After the buffer's bytes the library side writes one byte, 1 when a call wrote outside the
# buffer (its guard zones or the unused bits after the last pixel) or read the guard zones.
INSIDE_THE_BUFFER = b"\x00"


def model_frames(case, every_call=False):
    """The model's buffer after the case (or after each of its calls), as bytes."""
    width, height, fill, calls = case
    frame = model.Frame(width, height, initial_bits(width, height, fill), record_writes=False)
    after = []
    for call in calls:
        apply_call(frame, call)
        if every_call:
            after.append(bytes(frame.bits) + INSIDE_THE_BUFFER)
    return after if every_call else bytes(frame.bits) + INSIDE_THE_BUFFER


# --- the library side ----------------------------------------------------------------------


class LibraryFailed(Exception):
    """The library's side crashed or wrote the wrong amount; raised rather than exited, so that
    it also ends a run whose batches are checked in worker processes."""


def library_buffers(driver, cases):
    """The library's buffers for a list of cases, from one run of the driver."""
    text = "".join(format_case(c) for c in cases)
    result = subprocess.run([driver], input=text.encode("ascii"), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, check=False)
    if result.returncode != 0:
        raise LibraryFailed("compare_with_model: %s failed (status %d): %s" % (
            driver, result.returncode, result.stderr.decode(errors="replace").strip()))
    out, buffers, offset = result.stdout, [], 0
    for width, height, _, _ in cases:
        size = buffer_bytes(width, height) + len(INSIDE_THE_BUFFER)
        buffers.append(out[offset:offset + size])
        offset += size
    if offset != len(out):
        raise LibraryFailed("compare_with_model: %s wrote %d bytes, expected %d" %
                            (driver, len(out), offset))
    return buffers


LIBRARY_FONTS = []


def use_library_fonts(driver):
    """The fonts the text calls choose from: the library's own list, which the driver prints."""
    if not LIBRARY_FONTS:
        result = subprocess.run([driver, "--fonts"], stdout=subprocess.PIPE, check=False)
        if result.returncode != 0 or not result.stdout.split():
            sys.exit("compare_with_model: %s --fonts listed no fonts" % driver)
        LIBRARY_FONTS.extend(result.stdout.decode("ascii").split())


# --- random cases --------------------------------------------------------------------------


def coordinate(rng, extent):
    """A coordinate near the buffer along an axis of `extent` pixels: inside, at an edge, or off."""
    kind = rng.random()
    if kind < 0.65:
        return rng.randint(-extent // 8 - 2, extent + extent // 8 + 2)
    if kind < 0.9:
        edge = rng.choice((0, extent))
        return edge + rng.randint(-4, 4)
    return rng.randint(-2 * extent - 60, 3 * extent + 60)


def size(rng, extent):
    kind = rng.random()
    if kind < 0.3:
        return rng.randint(-3, 3)
    if kind < 0.85:
        return rng.randint(1, extent + 8)
    return rng.randint(-extent - 8, -1)


def radius(rng):
    kind = rng.random()
    if kind < 0.4:
        return rng.randint(0, 6)
    if kind < 0.93:
        return rng.randint(0, 60)
    return rng.randint(-8, -1)


def angle(rng):
    kind = rng.random()
    if kind < 0.3:
        return rng.randint(INT32_MIN, INT32_MAX)
    if kind < 0.6:
        return 45 * rng.randint(-20, 20)
    if kind < 0.7:
        return rng.choice((0, 359, 360, -1, -360, 720, INT32_MIN, INT32_MAX))
    return rng.randint(-800, 800)


def flag(rng, fill):
    """The colour flag, mostly the one that shows on the buffer's starting contents."""
    if fill == 0:
        return 0 if rng.random() < 0.1 else 1
    if fill == -1:
        return 1 if rng.random() < 0.1 else 0
    return rng.randint(0, 1)


def point(rng, w, h):
    return (coordinate(rng, w), coordinate(rng, h))


def triangle(rng, w, h):
    a, b, c = point(rng, w, h), point(rng, w, h), point(rng, w, h)
    kind = rng.random()
    if kind < 0.2:  # two or three vertices on one row
        b = (b[0], a[1])
        if rng.random() < 0.3:
            c = (c[0], a[1])
    elif kind < 0.3:  # collinear, possibly coinciding
        k = rng.randint(-2, 2)
        c = (a[0] + k * (b[0] - a[0]), a[1] + k * (b[1] - a[1]))
    elif kind < 0.35:  # on one column
        b = (a[0], b[1])
        c = (a[0], c[1])
    vertices = [a, b, c]
    rng.shuffle(vertices)
    return [v for p in vertices for v in p]


def polygon(rng, w, h):
    n = rng.choice((0, 1, 2)) if rng.random() < 0.1 else rng.randint(3, 12)
    cx, cy = point(rng, w, h)
    spread = rng.randint(1, max(w, h) // 2 + 20)
    if rng.random() < 0.5:
        # A star-like walk around the centre: alternating radii give concave shapes.
        points = []
        turn = rng.uniform(0, 6.3)
        for i in range(n):
            r = spread * (rng.uniform(0.2, 1.0) if i % 2 else 1.0)
            a = turn + 2 * math.pi * i / max(n, 1)
            points.append((cx + int(r * math.cos(a)), cy + int(r * math.sin(a))))
    else:
        points = [(cx + rng.randint(-spread, spread), cy + rng.randint(-spread, spread))
                  for _ in range(n)]
    if n >= 3 and rng.random() < 0.15:
        points[-1] = points[0]  # last vertex repeats the first
    if n >= 3 and rng.random() < 0.15:
        i = rng.randrange(n)
        points.insert(i, points[i])  # a repeated vertex
    return points


def text_bytes(rng, longest):
    n = rng.randint(0, longest)
    out = bytearray()
    for _ in range(n):
        kind = rng.random()
        if kind < 0.8:
            out.append(rng.randint(32, 127))
        elif kind < 0.85:
            out.append(0)
        else:
            out.append(rng.randint(0, 255))
    return bytes(out)


def character(rng):
    return rng.randint(32, 127) if rng.random() < 0.8 else rng.randint(-128, 127)


def scale(rng):
    return rng.choice((-3, -1, 0, 1, 1, 1, 2, 2, 3, 4))


def spacing(rng):
    return rng.choice((-8, -6, -3, -1, 0, 1, 1, 1, 2, 5))


def wide(rng, largest):
    """A magnitude up to `largest`, spread evenly over its orders of magnitude, either sign."""
    value = int(math.exp(rng.uniform(0, math.log(largest + 1)))) - 1
    return value if rng.random() < 0.5 else -value


def far_coordinate(rng, reach):
    """A coordinate so close to the 32-bit limits that only sums within `reach` still fit."""
    margin = reach + rng.randint(0, 5)
    return INT32_MAX - margin if rng.random() < 0.5 else INT32_MIN + margin


def large_call(rng, w, h, fill):
    """Calls with long walks, large radii and half-axes, and positions near the 32-bit limits,
    all within the drawing rules' limits but kept to what the model draws in well under a second.
    """
    name = rng.choice(CALL_NAMES)
    on = flag(rng, fill)
    if name in BITMAP_CALLS or name == "invert_rectangle":
        return large_image_or_region_call(rng, name, w, h, on)
    cx, cy = point(rng, w, h)
    if name == "set_pixel":
        return name, [rng.choice((INT32_MIN, INT32_MAX, cx)), rng.choice((INT32_MIN, INT32_MAX)), on]
    if name == "set_row_run":
        return name, [pinned(cx + wide(rng, 20000)), pinned(cx + wide(rng, 20000)), cy, on]
    if name == "set_column_run":
        return name, [cx, pinned(cy + wide(rng, 20000)), pinned(cy + wide(rng, 20000)), on]
    if name == "draw_line":
        if rng.random() < 0.3:
            x, y = far_coordinate(rng, 20), rng.choice((cy, far_coordinate(rng, 20)))
            return name, [x, y, x + rng.randint(-15, 15), y + rng.randint(-15, 15), on]
        return name, [cx, cy, cx + wide(rng, 20000), cy + wide(rng, 20000), on]
    if name == "draw_rectangle":
        return name, [cx, cy, wide(rng, 3000), wide(rng, 3000), on]
    if name == "draw_filled_rectangle":
        return name, [cx, cy, wide(rng, 3000), rng.randint(-5, 100), on]
    if name == "draw_rounded_rectangle":
        return name, [cx, cy, wide(rng, 2000), wide(rng, 2000), wide(rng, 1500), on]
    if name == "draw_corner_arc":
        return name, [cx, cy, wide(rng, 5000), rng.randint(-1, 4), on]
    if name == "draw_circle":
        r = abs(wide(rng, 5000))
        if rng.random() < 0.2:
            cx = far_coordinate(rng, r)
        return name, [cx, cy, r, on]
    if name == "draw_filled_circle":
        return name, [cx, cy, abs(wide(rng, 150)), on]
    if name == "draw_ellipse":
        rx, ry = wide(rng, 46340), wide(rng, 46340)
        if rng.random() < 0.2:
            cy = far_coordinate(rng, abs(ry))
        return name, [cx, cy, rx, ry, on]
    if name == "draw_filled_ellipse":
        rx = wide(rng, 46340)
        ry = wide(rng, 46340 // max(abs(rx), 1))
        return name, [cx, cy, rx, ry, on]
    if name == "draw_arc":
        r = abs(wide(rng, 5000))
        if rng.random() < 0.2:
            cx = far_coordinate(rng, r)
        return name, [cx, cy, r, angle(rng), angle(rng), on]
    if name in ("draw_triangle", "draw_filled_triangle", "fill_bottom_flat_triangle",
                "fill_top_flat_triangle"):
        def vertex():
            return (rng.randint(-300, w + 300), rng.randint(-600, h + 600))
        (x1, y1), (x2, y2), (x3, y3) = vertex(), vertex(), vertex()
        if name == "fill_bottom_flat_triangle":
            y3 = y2 = y2 if y2 != y1 else y1 + 1
        elif name == "fill_top_flat_triangle":
            y2 = y1
            y3 = y3 if y3 != y1 else y1 + 1
        return name, [x1, y1, x2, y2, x3, y3, on]
    if name in ("draw_polygon", "draw_filled_polygon"):
        points = [(rng.randint(-400, w + 400), rng.randint(-300, h + 300))
                  for _ in range(rng.randint(3, 12))]
        return name, (points, on)
    font_name = rng.choice(LIBRARY_FONTS)
    factor = rng.randint(-20, 12)
    if rng.random() < 0.3:
        x = far_coordinate(rng, 30000)
        y = rng.choice((cy, far_coordinate(rng, 8 * 20)))
    else:
        x, y = cx - rng.randint(0, 100), cy - rng.randint(0, 100)
    if name == "draw_char_vcol":
        return name, [font_name, x, y, character(rng)]
    if name == "draw_char_scaled":
        return name, [font_name, x, y, character(rng), factor]
    if name == "draw_string":
        return name, [font_name, x, y, rng.randint(-20, 20), text_bytes(rng, 60)]
    return name, [font_name, x, y, factor, rng.randint(-12, 4), text_bytes(rng, 40)]


FAR_AWAY = 1000000
LONGEST_RUN = (1 << 29) - 1  # the longest run a line may have
# Magnitudes where the library's arithmetic changes width or a product leaves 32 bits.
BOUNDARY_MAGNITUDES = (0, 1, 2, 32767, 32768, 46340, 46341, 65535, 65536, 1 << 29, (1 << 29) + 1,
                       1 << 30, INT32_MAX // 2, INT32_MAX)


def pinned(value):
    return min(max(value, INT32_MIN), INT32_MAX)


def edge_value(rng):
    """Anywhere in the 32-bit range, weighted to its ends, powers of two and the magnitudes
    where the arithmetic changes."""
    kind = rng.random()
    if kind < 0.35:
        value = rng.choice(BOUNDARY_MAGNITUDES) + rng.randint(-1, 1)
        return pinned(value if rng.random() < 0.5 else -value)
    if kind < 0.55:
        return (1 if rng.random() < 0.5 else -1) << rng.randint(0, 30)
    if kind < 0.8:
        inward = rng.randint(0, 255)
        return INT32_MIN + inward if rng.random() < 0.5 else INT32_MAX - inward
    return rng.randint(INT32_MIN, INT32_MAX)


def magnitude(rng):
    return min(abs(edge_value(rng)), INT32_MAX)


def far_position(rng, extent):
    """Near the buffer, a long way off (up to FAR_AWAY), or anywhere in the 32-bit range."""
    kind = rng.random()
    if kind < 0.4:
        return coordinate(rng, extent)
    if kind < 0.7:
        distance = rng.randint(FAR_AWAY // 2, FAR_AWAY)
        return distance if rng.random() < 0.5 else -distance
    return edge_value(rng)


def run_length(rng):
    """A row's or column's length up to the longest a line may have."""
    kind = rng.random()
    if kind < 0.3:
        return LONGEST_RUN
    if kind < 0.6:
        return rng.randint(0, 1 << 20)
    return min(magnitude(rng), LONGEST_RUN)


def far_call(rng, w, h, fill):
    """Calls whose arguments lie far off or reach the ends of the 32-bit range where the walk
    stays short: pixels and short shapes anywhere, rows and columns up to the longest run,
    rectangles, discs, glyph blocks and images of any size, outlines far beside the buffer."""
    name = rng.choice(CALL_NAMES)
    on = flag(rng, fill)
    x, y = far_position(rng, w), far_position(rng, h)
    if name in BITMAP_CALLS or name == "invert_rectangle":
        return large_image_or_region_call(rng, name, w, h, on)
    if name == "set_pixel":
        return name, [x, y, on]
    if name == "set_row_run":
        return name, [x, pinned(x + rng.choice((-1, 1)) * run_length(rng)), coordinate(rng, h), on]
    if name == "set_column_run":
        return name, [coordinate(rng, w), y, pinned(y + rng.choice((-1, 1)) * run_length(rng)), on]
    if name == "draw_line":
        along = run_length(rng) * (1 if rng.random() < 0.5 else -1)
        if rng.random() < 0.5:
            return name, [x, y, pinned(x + along), y, on]
        if rng.random() < 0.8:
            return name, [x, y, x, pinned(y + along), on]
        return name, [x, y, pinned(x + rng.randint(-40, 40)), pinned(y + rng.randint(-40, 40)), on]
    if name in ("draw_rectangle", "draw_filled_rectangle"):
        side = (lambda: min(max(edge_value(rng), -LONGEST_RUN), LONGEST_RUN))
        return name, [x, y, side(), side(), on]
    if name == "draw_rounded_rectangle":
        return name, [x, y, size(rng, w), size(rng, h), radius(rng) - 2, on]
    if name == "draw_filled_circle":
        r = magnitude(rng)
        if rng.random() < 0.5:
            # The centre about a radius off, so that only the disc's edge crosses the buffer.
            x = pinned(rng.randint(-2, w + 2) + rng.choice((-1, 1)) * (r + rng.randint(-30, 30)))
        return name, [x, y, r, on]
    if name in ("draw_circle", "draw_corner_arc", "draw_arc", "draw_ellipse",
                "draw_filled_ellipse"):
        # Outlines are walked step by step in the model too, so only their position is far.
        call_name, args = random_call(rng, w, h, fill, name)
        return call_name, [x, y] + args[2:]
    if name in ("draw_triangle", "draw_polygon"):
        reach = 3000
    else:
        reach = 1500
    def vertex():
        return (coordinate(rng, w) + rng.randint(-reach, reach),
                coordinate(rng, h) + rng.randint(-reach, reach))
    if name in ("draw_polygon", "draw_filled_polygon"):
        return name, ([vertex() for _ in range(rng.randint(0, 9))], on)
    if name in ("draw_triangle", "draw_filled_triangle"):
        (x1, y1), (x2, y2), (x3, y3) = vertex(), vertex(), vertex()
        if rng.random() < 0.25:
            y2 = y1
        return name, [x1, y1, x2, y2, x3, y3, on]
    if name in ("fill_bottom_flat_triangle", "fill_top_flat_triangle"):
        x1, upper = vertex()
        x2, x3 = vertex()[0], vertex()[0]
        # Now and then the apex on the flat edge's row, where the slopes divide by zero.
        lower = upper if rng.random() < 0.2 else upper + rng.randint(-4, 2 * h + 10)
        if name == "fill_bottom_flat_triangle":
            return name, [x1, upper, x2, lower, x3, lower, on]
        return name, [x1, upper, x2, upper, x3, lower, on]
    font_name = rng.choice(LIBRARY_FONTS)
    glyph_scale = magnitude(rng) if rng.random() < 0.3 else rng.randint(-3, 40)
    if name == "draw_char_vcol":
        return name, [font_name, x, y, character(rng)]
    if name == "draw_char_scaled":
        return name, [font_name, x, y, character(rng), glyph_scale]
    gap = edge_value(rng) if rng.random() < 0.3 else rng.randint(-14, 6)
    if name == "draw_string":
        return name, [font_name, x, y, gap, text_bytes(rng, 24)]
    return name, [font_name, x, y, glyph_scale, gap, text_bytes(rng, 24)]


def image_rows(rng, width, height):
    """The bytes of a random image of the size: noise, solid, empty or one lit bit a row."""
    count = height * ((width + 7) // 8) if width > 0 and height > 0 else 0
    kind = rng.random()
    if kind < 0.6:
        return bytes(rng.randint(0, 255) for _ in range(count))
    if kind < 0.75:
        return bytes([0xFF] * count)
    if kind < 0.85:
        return bytes(count)
    return bytes(rng.choice((0x80, 0x01, 0x10)) for _ in range(count))


def bitmap_call(rng, name, x, y, width, height, on):
    return name, [x, y, width, height, on, image_rows(rng, width, height)]


def image_side(rng, extent):
    kind = rng.random()
    if kind < 0.1:
        return rng.randint(-3, 0)
    if kind < 0.5:
        return rng.randint(1, 17)
    return rng.randint(1, extent + 20)


def large_image_or_region_call(rng, name, w, h, on):
    """Positions and sizes near the 32-bit limits, where x + width leaves the range."""
    def position(extent):
        return rng.choice((INT32_MIN, INT32_MIN + rng.randint(0, 40), INT32_MAX,
                           INT32_MAX - rng.randint(0, 40), rng.randint(-40, extent + 40)))
    x, y = position(w), position(h)
    if name == "invert_rectangle":
        def extent_from(start, extent):
            # Among them, sizes whose box ends just inside or just past the buffer's far edge.
            reaching = min(max(-start + rng.randint(-2, extent + 2), INT32_MIN), INT32_MAX)
            return rng.choice((INT32_MAX, INT32_MAX - rng.randint(0, 40), reaching,
                               rng.randint(-5, extent + 5), INT32_MIN))
        return name, [x, y, extent_from(x, w), extent_from(y, h)]
    width = rng.choice((rng.randint(1, 300), rng.randint(-5, 5), INT32_MIN, -1))
    height = rng.choice((rng.randint(1, 60), rng.randint(-5, 5)))
    if width > 0 and height > 0 and rng.random() < 0.4:
        # Far enough off that only a part of the image reaches the buffer.
        x = -rng.randint(0, width)
    return bitmap_call(rng, name, x, y, width, height, on)


def inside_point(rng, w, h, margin_x=0, margin_y=0):
    return rng.randint(margin_x, w - 1 - margin_x), rng.randint(margin_y, h - 1 - margin_y)


def inside_box(rng, extent):
    """A start and a length that keep a side within 0 .. extent - 1, at times touching both."""
    start = rng.choice((0, rng.randint(0, extent - 1)))
    return start, rng.choice((extent - start, rng.randint(1, extent - start)))


def inside_call(rng, w, h, fill):
    """Shapes and texts that lie wholly on the buffer, often touching its edges: the case the
    walks take without bound tests, on whole-byte rows and on rows that are not."""
    name = rng.choice(INSIDE_CALLS)
    on = flag(rng, fill)
    if name in ("draw_circle", "draw_filled_circle", "draw_arc", "draw_corner_arc"):
        r = rng.randint(0, (min(w, h) - 1) // 2)
        args = [*inside_point(rng, w, h, r, r), r]
        if name == "draw_arc":
            args += [angle(rng), angle(rng)]
        if name == "draw_corner_arc":
            args.append(rng.randint(0, 3))
        return name, args + [on]
    if name in ("draw_ellipse", "draw_filled_ellipse"):
        rx, ry = rng.randint(0, (w - 1) // 2), rng.randint(0, (h - 1) // 2)
        return name, [*inside_point(rng, w, h, rx, ry), rx, ry, on]
    if name in ("draw_rectangle", "draw_filled_rectangle", "draw_rounded_rectangle"):
        (x, width), (y, height) = inside_box(rng, w), inside_box(rng, h)
        args = [x, y, width, height]
        if name == "draw_rounded_rectangle":
            args.append(rng.randint(-1, min(width, height) // 2 + 1))
        return name, args + [on]
    if name in ("draw_line", "draw_triangle", "draw_filled_triangle"):
        count = 2 if name == "draw_line" else 3
        return name, [v for _ in range(count) for v in inside_point(rng, w, h)] + [on]
    if name == "set_row_run":
        (x0, y), x1 = inside_point(rng, w, h), rng.randint(0, w - 1)
        return name, [x0, x1, y, on]
    if name == "set_column_run":
        (x, y0), y1 = inside_point(rng, w, h), rng.randint(0, h - 1)
        return name, [x, y0, y1, on]
    if name in ("draw_polygon", "draw_filled_polygon"):
        return name, ([inside_point(rng, w, h) for _ in range(rng.randint(3, 12))], on)
    font_name = rng.choice(LIBRARY_FONTS)
    x, y = inside_point(rng, w, h)
    if name == "draw_char_vcol":
        return name, [font_name, x, y, character(rng)]
    if name == "draw_char_scaled":
        return name, [font_name, x, y, character(rng), rng.randint(1, 6)]
    if name == "draw_string":
        return name, [font_name, x, y, spacing(rng), text_bytes(rng, 16)]
    return name, [font_name, x, y, rng.randint(1, 4), spacing(rng), text_bytes(rng, 12)]


COLOURED_TEXT_CALLS = ("draw_string_coloured", "draw_string_scaled_coloured", "draw_text")
# The fonts of any size that draw_text draws: the larger built-in ones.
LARGE_FONTS = ("text_6x12", "text_8x13", "digits_24", "digits_32")
COLOURED_TEXT_SHARE = 0.08  # of the calls: dark and opaque text, and the fonts of any size


def text_position(rng, extent):
    kind = rng.random()
    if kind < 0.15:
        return rng.choice((INT32_MIN, INT32_MIN + 5, INT32_MAX - 5, INT32_MAX))
    if kind < 0.25:
        return far_coordinate(rng, 3000)
    return coordinate(rng, extent) - rng.randint(0, 40)


def text_scale(rng):
    kind = rng.random()
    if kind < 0.1:
        return rng.choice((INT32_MAX, 1000, 25, -3, 0))
    return rng.randint(1, 4)


def utf8_text(rng, font_name):
    """Bytes of the font's characters, others it lacks, and ill-formed UTF-8, at most 8 pieces."""
    glyphs = sorted(font_of_any_size(font_name)["glyphs"])
    pieces = []
    for _ in range(rng.randint(0, 8)):
        kind = rng.random()
        if kind < 0.7:
            pieces.append(chr(rng.choice(glyphs)).encode("utf-8"))
        elif kind < 0.8:
            pieces.append(chr(rng.choice((0x4E2D, 0x1F600, 0x3A9, 0x10FFFF))).encode("utf-8"))
        else:
            pieces.append(rng.choice((b"\x80", b"\xC3", b"\xE2\x82", b"\xED\xA0\x80",
                                      b"\xF4\x90\x80\x80", b"\xC0\xAF", b"\x00", b"\xFF")))
    return b"".join(pieces)


def coloured_text_call(rng, w, h, fill):
    """Dark and opaque text of the built-in fonts and text of the fonts of any size, at every
    edge and the 32-bit ends, at scales up to 2^31 - 1."""
    name = rng.choice(COLOURED_TEXT_CALLS)
    x, y = text_position(rng, w), text_position(rng, h)
    on, opaque = flag(rng, fill), rng.randint(0, 1)
    gap = rng.randint(-8, 4) if rng.random() < 0.9 else rng.choice((INT32_MIN, INT32_MAX))
    if name == "draw_text":
        font_name = rng.choice(LARGE_FONTS)
        return name, [font_name, x, y, text_scale(rng), gap, on, opaque, utf8_text(rng, font_name)]
    font_name = rng.choice(LIBRARY_FONTS)
    if name == "draw_string_coloured":
        return name, [font_name, x, y, gap, on, opaque, text_bytes(rng, 12)]
    return name, [font_name, x, y, text_scale(rng), gap, on, opaque, text_bytes(rng, 12)]


def random_call(rng, w, h, fill, name=None):
    if name is None and rng.random() < COLOURED_TEXT_SHARE:
        return coloured_text_call(rng, w, h, fill)
    if name is None:
        kind = rng.random()
        if kind < LARGE_SHARE:
            return large_call(rng, w, h, fill)
        if kind < LARGE_SHARE + FAR_SHARE:
            return far_call(rng, w, h, fill)
        if kind < LARGE_SHARE + FAR_SHARE + INSIDE_SHARE:
            return inside_call(rng, w, h, fill)
        name = rng.choice(CALL_NAMES)
    on = flag(rng, fill)
    if name in BITMAP_CALLS:
        return bitmap_call(rng, name, coordinate(rng, w) - rng.randint(0, 10),
                           coordinate(rng, h) - rng.randint(0, 10), image_side(rng, w),
                           image_side(rng, h), on)
    if name == "invert_rectangle":
        return name, [*point(rng, w, h), size(rng, w), size(rng, h)]
    if name == "set_pixel":
        return name, [coordinate(rng, w), coordinate(rng, h), on]
    if name == "set_row_run":
        return name, [coordinate(rng, w), coordinate(rng, w), coordinate(rng, h), on]
    if name == "set_column_run":
        return name, [coordinate(rng, w), coordinate(rng, h), coordinate(rng, h), on]
    if name == "draw_line":
        return name, [*point(rng, w, h), *point(rng, w, h), on]
    if name in ("draw_rectangle", "draw_filled_rectangle"):
        return name, [*point(rng, w, h), size(rng, w), size(rng, h), on]
    if name == "draw_rounded_rectangle":
        return name, [*point(rng, w, h), size(rng, w), size(rng, h), radius(rng) - 2, on]
    if name == "draw_corner_arc":
        return name, [*point(rng, w, h), radius(rng), rng.randint(-1, 4), on]
    if name in ("draw_circle", "draw_filled_circle"):
        return name, [*point(rng, w, h), radius(rng), on]
    if name in ("draw_ellipse", "draw_filled_ellipse"):
        rx, ry = radius(rng), radius(rng)
        if rng.random() < 0.2:
            rx = -rx
        return name, [*point(rng, w, h), rx, ry, on]
    if name == "draw_arc":
        return name, [*point(rng, w, h), radius(rng), angle(rng), angle(rng), on]
    if name in ("draw_triangle", "draw_filled_triangle"):
        return name, triangle(rng, w, h) + [on]
    if name == "fill_bottom_flat_triangle":
        # The worker as draw_filled_triangle calls it: apex above (or, drawing nothing, below)
        # a flat bottom edge on another row.
        (x1, y1), x2, x3 = point(rng, w, h), coordinate(rng, w), coordinate(rng, w)
        y2 = y1 + rng.choice((-1, 1)) * rng.randint(1, h + 4)
        return name, [x1, y1, x2, y2, x3, y2, on]
    if name == "fill_top_flat_triangle":
        (x1, y1), x2, x3 = point(rng, w, h), coordinate(rng, w), coordinate(rng, w)
        y3 = y1 + rng.choice((-1, 1)) * rng.randint(1, h + 4)
        return name, [x1, y1, x2, y1, x3, y3, on]
    if name in ("draw_polygon", "draw_filled_polygon"):
        return name, (polygon(rng, w, h), on)
    font_name = rng.choice(LIBRARY_FONTS)
    x, y = coordinate(rng, w) - rng.randint(0, 12), coordinate(rng, h) - rng.randint(0, 12)
    if name == "draw_char_vcol":
        return name, [font_name, x, y, character(rng)]
    if name == "draw_char_scaled":
        return name, [font_name, x, y, character(rng), scale(rng)]
    if name == "draw_string":
        return name, [font_name, x, y, spacing(rng), text_bytes(rng, 16)]
    return name, [font_name, x, y, scale(rng), spacing(rng), text_bytes(rng, 12)]


CALL_NAMES = (
    "set_pixel", "set_row_run", "set_column_run", "draw_line", "draw_rectangle",
    "draw_filled_rectangle", "draw_rounded_rectangle", "draw_corner_arc", "draw_circle",
    "draw_filled_circle", "draw_ellipse", "draw_filled_ellipse", "draw_arc", "draw_triangle",
    "draw_filled_triangle", "fill_bottom_flat_triangle", "fill_top_flat_triangle", "draw_polygon",
    "draw_filled_polygon", "draw_char_vcol", "draw_char_scaled", "draw_string",
    "draw_string_scaled", "invert_rectangle", "draw_bitmap", "draw_bitmap_opaque", "draw_xbm",
    "draw_xbm_opaque")
BITMAP_CALLS = ("draw_bitmap", "draw_bitmap_opaque", "draw_xbm", "draw_xbm_opaque")
DRIVER_CALLS = BITMAP_CALLS + ("draw_string_coloured",)
INSIDE_CALLS = (
    "set_row_run", "set_column_run", "draw_line", "draw_rectangle", "draw_filled_rectangle", "draw_rounded_rectangle",
    "draw_corner_arc", "draw_circle", "draw_filled_circle", "draw_ellipse", "draw_filled_ellipse",
    "draw_arc", "draw_triangle", "draw_filled_triangle", "draw_polygon", "draw_filled_polygon",
    "draw_char_vcol", "draw_char_scaled", "draw_string", "draw_string_scaled")


# Widths that are multiples of 8 and widths that are not, single rows and columns, and sizes
# with no pixels at all, whose every write lands in a guard zone.
ODD_SIZES = ((37, 23), (13, 7), (64, 16), (121, 3), (9, 1), (1, 9), (8, 8), (0, 6), (7, -3))


def buffer_size(rng):
    kind = rng.random()
    if kind < 0.12:
        return model.WIDTH, model.HEIGHT
    if kind < 0.3:
        return rng.choice(ODD_SIZES)
    if kind < 0.33:
        sides = [rng.randint(-3, 0), rng.randint(-3, 61)]
        rng.shuffle(sides)
        return tuple(sides)
    if kind < 0.34:
        return (rng.randint(1, 1024), rng.randint(1, 200)) if rng.random() < 0.5 else (
            rng.randint(1, 200), rng.randint(1, 1024))
    if kind < 0.55:
        return 8 * rng.randint(1, 12), rng.randint(1, 61)  # rows of whole bytes
    return rng.randint(1, 97), rng.randint(1, 61)


def random_case(seed, index):
    """Case number `index` of a seed; the same pair always gives the same case. The first
    cases of every seed are the fixed EXTREME_CASES."""
    if index < len(EXTREME_CASES):
        return EXTREME_CASES[index]
    rng = random.Random("%d:%d" % (seed, index))
    width, height = buffer_size(rng)
    fill = rng.choice((0, 0, -1, rng.randint(1, INT32_MAX)))
    # Arguments are made for a buffer of at least one pixel each way.
    w, h = max(width, 1), max(height, 1)
    # Now and then a long list, as the fuzzer draws, where earlier calls leave the buffer.
    count = rng.randint(1, 4) if rng.random() < 0.99 else rng.randint(5, 48)
    calls = [random_call(rng, w, h, fill) for _ in range(count)]
    return width, height, fill, calls


NEAR_MAX = INT32_MAX - 3
NEAR_MIN = INT32_MIN + 3
# Arguments at the ends of the 32-bit range that once overflowed a sum or a product or walked
# for hours: huge scales, advances and radii, shapes far off, a fill from far above the buffer
# whose span ends are the rounded sums of two million steps.
EXTREME_CASES = [
    (37, 23, fill, [(name, args + ([] if name.startswith("draw_char") or name.startswith(
        "draw_string") else [on]))])
    for fill, on in ((0, 1), (-1, 0), (12345, 1))
    for name, args in (
        ("draw_char_scaled", ["acme_5_outlines", -1, -1, ord("A"), INT32_MAX]),
        ("draw_string_scaled", ["acme_5_outlines", -1, -1, INT32_MAX, INT32_MAX, b"AAAA"]),
        ("draw_string_scaled", ["acme_5_outlines", -1, -1, INT32_MAX, INT32_MIN, b"AAAA"]),
        ("draw_char_scaled", ["5x5", -(1 << 30) + 5, INT32_MIN + 5, ord("A"), 1 << 30]),
        ("draw_filled_circle", [18, 11, INT32_MAX]),
        ("draw_filled_circle", [INT32_MIN, INT32_MIN, INT32_MAX]),
        ("draw_filled_circle", [18, 10 - (1 << 30), 1 << 30]),
        ("draw_filled_circle", [18, 23 - 12 + (1 << 30), 1 << 30]),
        ("draw_filled_rectangle", [3, INT32_MIN, 5, INT32_MAX]),
        ("draw_filled_rectangle", [3, -(1 << 30), 5, INT32_MAX]),
        ("draw_rounded_rectangle", [NEAR_MAX, 0, 9, 9, 4]),
        ("draw_string", ["acme_5_outlines", NEAR_MAX, 0, INT32_MAX, b"WWWW"]),
        ("draw_string_scaled", ["acme_5_outlines", -100, 0, 16, INT32_MIN, b"WW"]),
        ("draw_filled_triangle", [7, -2000000, 30, 20, -4, 20]),
    )
    if name != "draw_filled_triangle" or fill == 0  # two million rows take the model seconds
]


# --- checking and shrinking ----------------------------------------------------------------


def check_batch(job):
    """The indexes of the differing cases among cases first to last - 1 of a seed."""
    driver, seed, first, last = job
    use_library_fonts(driver)
    cases = [random_case(seed, i) for i in range(first, last)]
    library = library_buffers(driver, cases)
    differing = [first + k for k, case in enumerate(cases) if model_frames(case) != library[k]]
    return differing, sum(len(c[3]) for c in cases)


def first_differing_call(driver, case):
    """The index of the first call after which the two buffers differ."""
    width, height, fill, calls = case
    prefixes = [(width, height, fill, calls[:k + 1]) for k in range(len(calls))]
    library = library_buffers(driver, prefixes)
    for k, expected in enumerate(model_frames(case, every_call=True)):
        if expected != library[k]:
            return k
    return len(calls) - 1


def smaller_numbers(value):
    out = []
    for candidate in (0, value // 2 if value > 0 else -((-value) // 2), value - 1 if value > 0
                      else value + 1):
        if abs(candidate) < abs(value) and candidate not in out:
            out.append(candidate)
    return out


def simpler_calls(call):
    """Calls like `call` with one argument nearer zero, one vertex fewer or one character fewer."""
    name, args = call
    if name in ("draw_polygon", "draw_filled_polygon"):
        points, on = args
        for i in range(len(points)):
            yield name, (points[:i] + points[i + 1:], on)
        for i, (x, y) in enumerate(points):
            for v in smaller_numbers(x):
                yield name, (points[:i] + [(v, y)] + points[i + 1:], on)
            for v in smaller_numbers(y):
                yield name, (points[:i] + [(x, v)] + points[i + 1:], on)
        return
    numeric = range(len(args) - 1)  # the colour flag, or a text call's text, stays
    if name in BITMAP_CALLS:
        numeric = range(2)  # the size must keep matching the image's bytes
    elif name == "invert_rectangle":
        numeric = range(len(args))
    if name.startswith("draw_char") or name.startswith("draw_string") or name == "draw_text":
        numeric = range(1, len(args) - (0 if name.startswith("draw_char") else 1))
        if name in COLOURED_TEXT_CALLS:
            numeric = range(1, len(args) - 3)  # the colour and opaque flags stay too
        if name.startswith("draw_string") or name == "draw_text":
            text = args[-1]
            for i in range(len(text)):
                yield name, args[:-1] + [text[:i] + text[i + 1:]]
    for i in numeric:
        for v in smaller_numbers(args[i]):
            yield name, args[:i] + [v] + args[i + 1:]


def differs(driver, cases):
    """Whether each case still differs. A shrunk candidate can reach values the generator never
    makes (a slope of infinity turned into an integer, say) on which the model cannot run: such a
    candidate is not the same failure."""
    library = library_buffers(driver, cases)
    return [model_differs(c, library[k]) for k, c in enumerate(cases)]


def model_differs(case, library_bits):
    try:
        return model_frames(case) != library_bits
    except (OverflowError, ValueError):
        return False


def shrink(driver, case):
    """A single-call case, as small as greedy steps make it, that still differs."""
    width, height, fill, calls = case
    k = first_differing_call(driver, case)
    # The buffer as the earlier calls left it is the starting point; a dark or lit start is
    # simpler, so it is tried first.
    call = calls[k]
    candidates = [(width, height, f, [call]) for f in (0, -1)]
    state_before = (width, height, fill, calls[:k])
    found = [c for c, d in zip(candidates, differs(driver, candidates)) if d]
    if found:
        best = found[0]
    else:
        best = None
    if best is None:
        return k, state_before, call
    for _ in range(400):
        w, h, f, (current,) = best
        options = [(w, h, f, [c]) for c in simpler_calls(current)]
        options += [(w2, h, f, [current]) for w2 in smaller_numbers(w) if w2 >= 1]
        options += [(w, h2, f, [current]) for h2 in smaller_numbers(h) if h2 >= 1]
        if not options:
            break
        hits = [c for c, d in zip(options, differs(driver, options)) if d]
        if not hits:
            break
        best = hits[0]
    return k, None, best


def picture_rows(bits, width, height, x0, y0, x1, y1):
    rows = []
    for y in range(y0, y1 + 1):
        row = ""
        for x in range(x0, x1 + 1):
            i = y * width + x
            row += "#" if bits[i // 8] & (0x80 >> (i % 8)) else "."
        rows.append(row)
    return rows


def describe(case, library_bits, model_bits):
    width, height = case[0], case[1]
    lines = []
    if library_bits[-1:] != INSIDE_THE_BUFFER:
        lines.append("the library wrote outside the buffer (into the guard zones around it or "
                     "the unused bits after its last pixel) or read the guard zones")
    diff = [(x, y) for y in range(height) for x in range(width)
            if picture_rows(library_bits, width, height, x, y, x, y) !=
            picture_rows(model_bits, width, height, x, y, x, y)]
    if not diff:
        return "\n".join(lines or ["the buffers' unused bits after the last pixel differ"])
    if width <= 100 and height <= 64:
        x0, y0, x1, y1 = 0, 0, width - 1, height - 1
    else:
        x0 = max(min(x for x, _ in diff) - 3, 0)
        y0 = max(min(y for _, y in diff) - 3, 0)
        x1 = min(max(x for x, _ in diff) + 3, width - 1, x0 + 119)
        y1 = min(max(y for _, y in diff) + 3, height - 1, y0 + 59)
    lines.append("%d pixels differ, e.g. (%d, %d); pictures of x %d..%d, y %d..%d:" %
                 (len(diff), diff[0][0], diff[0][1], x0, x1, y0, y1))
    model_rows = picture_rows(model_bits, width, height, x0, y0, x1, y1)
    library_rows = picture_rows(library_bits, width, height, x0, y0, x1, y1)
    column = max(x1 - x0 + 1, len("library"))
    lines.append("  %s   %s" % ("model".ljust(column), "library"))
    for m, lib in zip(model_rows, library_rows):
        lines.append("  %s   %s" % (m.ljust(column), lib))
    return "\n".join(lines)


def report(driver, seed, index):
    case = random_case(seed, index)
    k, state_before, small = shrink(driver, case)
    print("case %d of seed %d, call %d of %d differs:" % (index, seed, k + 1, len(case[3])))
    print("".join("  " + line + "\n" for line in format_call(case[3][k]).splitlines()), end="")
    if state_before is not None:
        print("  (it differs only over the buffer the earlier calls left; full case below)")
        small = (case[0], case[1], case[2], case[3][:k + 1])
    else:
        print("smallest single-call case found:")
    print("".join("  " + line + "\n" for line in format_case(small).splitlines()), end="")
    print(describe(small, library_buffers(driver, [small])[0], model_frames(small)))


WHAT_TO_DO = (
    "The library and the independent model disagree. If the model is right, fix the library. "
    "If the library is right (an intended change of a drawing rule), change "
    "tools/reference_model.py the same way; then run `make reference-scene` to redraw "
    "tests/data/demo_scene.pbm.")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--driver", required=True, help="the render_calls program")
    parser.add_argument("--cases", type=int,
                        default=int(os.environ.get("DIFFERENTIAL_CASES", DEFAULT_CASES)))
    parser.add_argument("--seed", type=int,
                        default=int(os.environ.get("DIFFERENTIAL_SEED", DEFAULT_SEED)))
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("DIFFERENTIAL_JOBS", 1)))
    parser.add_argument("--report", type=int, default=3,
                        help="differing cases to shrink and show (default 3)")
    parser.add_argument("--show", metavar="INDEX", type=int,
                        help="print the call list of one case of the seed and stop")
    args = parser.parse_args()
    use_library_fonts(args.driver)
    if args.show is not None:
        print(format_case(random_case(args.seed, args.show)), end="")
        return 0

    jobs = [(args.driver, args.seed, first, min(first + BATCH, args.cases))
            for first in range(0, args.cases, BATCH)]
    try:
        if args.jobs > 1:
            with multiprocessing.Pool(args.jobs) as pool:
                results = pool.map(check_batch, jobs, chunksize=1)
        else:
            results = [check_batch(job) for job in jobs]
    except LibraryFailed as failure:
        print(failure, file=sys.stderr)
        print("A crash or a sanitizer report is the library's fault, whatever the model draws; "
              "run the program on the case's call list (--show INDEX prints it).", file=sys.stderr)
        return 1
    differing = sorted(i for found, _ in results for i in found)
    calls = sum(n for _, n in results)
    for index in differing[:args.report]:
        report(args.driver, args.seed, index)
        print()
    if differing:
        print("differing cases: " + " ".join(str(i) for i in differing[:50]) +
              (" ..." if len(differing) > 50 else ""))
        print(WHAT_TO_DO)
    print("differential: seed %d, %d cases, %d calls" % (args.seed, args.cases, calls))
    print("%d passed, %d failed" % (args.cases - len(differing), len(differing)))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
