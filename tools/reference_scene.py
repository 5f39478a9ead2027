#!/usr/bin/env python3
"""Draws the demonstration picture with a second, independent model of every drawing rule.

This is the source of tests/data/demo_scene.pbm, the reference picture that the C++ scene is
compared with. It reads the scene's calls from examples/scenes/demo.scene. Its primitives are those of tools/reference_model.py, which shares no code with
the library. Before it writes anything it checks its own primitives against the
pixel counts, spans and write orders that the drawing rules state; a model that disagrees with
them stops with a message instead of writing a picture.

    tools/reference_scene.py                      # check the model, rewrite the reference picture
    tools/reference_scene.py --text "ls -l" out.pbm   # the picture with a command line typed
    tools/reference_scene.py --check-only         # only run the self-checks

The PBM is binary (P4): its packed rows are the bit buffer's own bytes, so a lit pixel is a 1 bit
and shows black in a picture viewer (the window shows it white).
"""

import argparse
import itertools
import os
import random
import re
import sys

from reference_model import (HEIGHT, ROOT, WIDTH, Frame, circle_steps, draw_arc,
                             draw_char_scaled, draw_circle, draw_corner_arc, draw_ellipse,
                             draw_filled_circle, draw_filled_ellipse, draw_filled_polygon,
                             draw_filled_rectangle, draw_filled_triangle, draw_line, draw_polygon,
                             draw_rectangle, draw_rounded_rectangle, draw_string_scaled,
                             draw_triangle, ellipse_regions, filled_ellipse_half_widths,
                             read_font_sheet)

DEFAULT_OUTPUT = os.path.join(ROOT, "tests", "data", "demo_scene.pbm")


# --- the scene -----------------------------------------------------------------------------

SCENE_FILE = os.path.join(ROOT, "examples", "scenes", "demo.scene")

# The shapes of the scene file: the model's function and the count of integer arguments, None
# for a list of x,y points. The trailing on|off is left out, as the demo scene writes it.
SHAPES = {
    "draw_line": (draw_line, 4),
    "draw_rectangle": (draw_rectangle, 4),
    "draw_filled_rectangle": (draw_filled_rectangle, 4),
    "draw_rounded_rectangle": (draw_rounded_rectangle, 5),
    "draw_triangle": (draw_triangle, 6),
    "draw_filled_triangle": (draw_filled_triangle, 6),
    "draw_polygon": (draw_polygon, None),
    "draw_filled_polygon": (draw_filled_polygon, None),
    "draw_arc": (draw_arc, 5),
    "draw_ellipse": (draw_ellipse, 4),
    "draw_filled_ellipse": (draw_filled_ellipse, 4),
    "draw_circle": (draw_circle, 3),
    "draw_filled_circle": (draw_filled_circle, 3),
}


class SceneCall:
    def __init__(self, operation, args, font=None):
        self.operation = operation
        self.args = args
        self.font = font  # the font name selected before a text call


def scene_words(line):
    """The words of a scene line up to its comment, a quoted text as one word with its quotes."""
    words = re.findall(r'"(?:[^"\\]|\\.)*"|#.*|[^\s"#]+', line)
    return list(itertools.takewhile(lambda word: not word.startswith("#"), words))


def read_scene(path=SCENE_FILE):
    """The drawing calls of the demo scene file, each text call with the font it is drawn in.

    Only what the demo scene uses is read: the shapes above, set_font and draw_string_scaled
    with a plain quoted text or $command; anything else stops the model with its line number.
    """
    calls = []
    font = "acme_5_outlines"
    with open(path, encoding="ascii") as source:
        for number, line in enumerate(source, 1):
            words = scene_words(line)
            if not words or words[0] == "size":
                continue
            operation, args = words[0], words[1:]
            try:
                if operation == "set_font" and len(args) == 1 and args[0].startswith("font_"):
                    font = args[0][len("font_"):]
                elif operation == "draw_string_scaled" and len(args) == 5:
                    text = args[2] if args[2] == "$command" else args[2][1:-1]
                    if args[2] != "$command" and ("\\" in text or args[2][0] != '"'):
                        raise ValueError()
                    calls.append(SceneCall(operation, [int(args[0]), int(args[1]), text,
                                                       int(args[3]), int(args[4])], font))
                elif operation in SHAPES and SHAPES[operation][1] is None:
                    points = [tuple(int(v) for v in word.split(",")) for word in args]
                    calls.append(SceneCall(operation, [points]))
                elif operation in SHAPES and len(args) == SHAPES[operation][1]:
                    calls.append(SceneCall(operation, [int(word) for word in args]))
                else:
                    raise ValueError()
            except ValueError:
                sys.exit("reference_scene: %s:%d: not a call this model reads (the shapes, "
                         "set_font and draw_string_scaled with a plain text or $command): %s" %
                         (path, number, line.strip()))
    return calls


def scene_steps(fonts, command_text, calls):
    """The scene's drawing calls as closures over a frame, in their order."""
    def step(call):
        if call.operation == "draw_string_scaled":
            x, y, text, scale, spacing = call.args
            text = command_text if text == "$command" else text
            return lambda f: draw_string_scaled(f, fonts[call.font], x, y, text, scale, spacing)
        draw = SHAPES[call.operation][0]
        return lambda f: draw(f, *call.args)
    return [step(call) for call in calls]


def scene_points(calls, operation):
    """The points of the scene's one call of a polygon operation."""
    return next(call.args[0] for call in calls if call.operation == operation)


def draw_scene(fonts, calls, command_text="", order=None):
    frame = Frame()
    steps = scene_steps(fonts, command_text, calls)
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


def check_triangles_and_polygons(checks, calls):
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
    checks.equal("demo hexagon pixels", drawn(draw_polygon, scene_points(calls, "draw_polygon")).lit_count(), 180)
    star = drawn(draw_filled_polygon, scene_points(calls, "draw_filled_polygon"))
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


def check_scene(checks, fonts, calls):
    reference = draw_scene(fonts, calls)
    # Union of shapes: no call clears a pixel, so any order gives the same bytes.
    for seed in range(3):
        order = list(range(len(calls)))
        random.Random(seed).shuffle(order)
        checks.equal("scene in order %r" % order, draw_scene(fonts, calls, order=order).bits,
                     reference.bits)
    checks.equal("scene in reverse order",
                 draw_scene(fonts, calls, order=reversed(range(len(calls)))).bits, reference.bits)
    title = Frame()
    title_call = next(call for call in calls
                      if call.operation == "draw_string_scaled" and call.args[2] != "$command")
    scene_steps(fonts, "", [title_call])[0](title)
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
    typed = draw_scene(fonts, calls, text)
    alone = text_only(fonts, text)
    checks.equal("text merges with the scene", typed.lit_pixels(),
                 reference.lit_pixels() | alone.lit_pixels())
    checks.true("text stays on rows 270..277 and x >= 10",
                all(270 <= y <= 277 and x >= 10 for x, y in alone.lit_pixels()))
    checks.equal("character 55 ('_') shows x 395..399 on row 276",
                 sorted(x for x, y in alone.lit_pixels() if x >= 395), list(range(395, 400)))
    checks.equal("characters from 56 on light nothing", text_only(fonts, text[:56]).bits,
                 alone.bits)


def run_checks(fonts, calls):
    checks = Checks()
    check_lines(checks)
    check_rounded_rectangle(checks)
    check_circles(checks)
    check_ellipses(checks)
    check_arcs(checks)
    check_triangles_and_polygons(checks, calls)
    check_fonts(checks, fonts)
    check_scene(checks, fonts, calls)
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

    calls = read_scene()
    font_names = {"acme_5_outlines", "5x5"} | {call.font for call in calls if call.font}
    fonts = {name: read_font_sheet(name) for name in font_names}
    checks = run_checks(fonts, calls)
    if checks.failures:
        for failure in checks.failures:
            print("reference_scene: check failed: " + failure, file=sys.stderr)
        sys.exit("reference_scene: these checks pin the model's drawing rules; after an intended "
                 "change of a rule in tools/reference_model.py (and the library), update the "
                 "checks named above to the new rule and run make reference-scene again")
    print("reference_scene: %d checks passed" % checks.passed)
    if args.check_only:
        return
    frame = draw_scene(fonts, calls, args.text)
    temporary = args.output + ".tmp"
    with open(temporary, "wb") as out:
        out.write(encode_pbm(frame))
    os.replace(temporary, args.output)
    print("reference_scene: wrote %s (%d lit pixels)" % (args.output, frame.lit_count()))


if __name__ == "__main__":
    main()
