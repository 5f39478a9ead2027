// Drawing a scene makes exactly the library calls its lines name.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "picture_font.h"
#include "pixel_pattern.h"
#include "scene.h"
#include "scene_operations.h"
#include "text/font_digits_24.h"
#include "text/font_text_8x13.h"

namespace {

// Draws scene text on one canvas and the library calls it stands for on another of the same size,
// and compares the pixels. The table drawing_cases pairs scene lines with their calls; one test
// draws each row both ways, and another checks that the table leaves out no operation the parser
// knows. The remaining tests cover what a table row cannot show: the command line, the font at the
// start of a frame, and pixels that were there before. Every comparison starts from new canvases,
// so no font or pixel passes from one case to the next.
constexpr int32_t canvas_width = 64;
constexpr int32_t canvas_height = 40;

// A failed parse is reported but does not stop the test, as a function returning a value cannot
// use ASSERT. The check for an empty list guards front(), which must not be called on one.
Scene parsed(const std::string& text) {
    Scene scene;
    std::vector<std::string> diagnostics;
    EXPECT_TRUE(parse_scene(text, "t.scene", scene, diagnostics))
        << (diagnostics.empty() ? "" : diagnostics.front());
    return scene;
}

// The canvas is gone when this returns, so callers depend on the picture having its own bits. The
// command line is empty unless a test gives one; a null pointer is passed on as it is.
BitPicture drawn_scene(const std::string& text, const char* command_line = "") {
    Canvas canvas(canvas_width, canvas_height);
    draw_scene(parsed(text), canvas.renderer, command_line);
    return BitPicture(canvas.bits.data(), canvas_width, canvas_height);
}

// The counterpart of drawn_scene: same canvas size, new renderer, but the calls are made by hand.
// A case that needs a font must therefore set it itself.
BitPicture drawn_directly(const std::function<void(LowLevelRenderer&)>& draw) {
    Canvas canvas(canvas_width, canvas_height);
    draw(canvas.renderer);
    return BitPicture(canvas.bits.data(), canvas_width, canvas_height);
}

// Despite its name, line may hold several scene lines separated by newlines; draw must then make
// all their calls in the same order.
struct DrawingCase {
    std::string line;
    std::function<void(LowLevelRenderer&)> draw;
};

using R = LowLevelRenderer;

// The rows of drawing_cases are built from these strings. Constants of one file are initialised
// from top to bottom, so both must stay above the table.
const std::string bell_pbm = std::string(EXAMPLE_SCENES_DIR) + "/icons/bell.pbm";
const std::string sketch_bdf = std::string(TEST_DATA_DIR) + "/fonts/sketch.bdf";

// The glyphs of sketch.bdf that the scene below draws, as its BBX lines and bitmaps give them.
PictureFont& sketch_font() {
    // Built on the first call and kept, so all draws share one font. The lambda lets several steps
    // build a static object in its initialiser. The glyphs are copied by hand: an edit to one of
    // them in sketch.bdf has to be repeated here, or the font case fails.
    static PictureFont font = [] {
        PictureFont f(6, 2);
        f.glyph(' ', 0, 0, 6, {}).glyph('\'', 1, 4, 6, {"#", "#"}).glyph('-', 1, 2, 6, {"###"});
        f.default_glyph(0);
        return f;
    }();
    return font;
}
// examples/scenes/icons/bell.pbm: 9 x 8, two bytes a row.
const uint8_t bell_rows[] = {0x08, 0x00, 0x1c, 0x00, 0x3e, 0x00, 0x3e, 0x00,
                             0x3e, 0x00, 0x7f, 0x00, 0xff, 0x80, 0x08, 0x00};

// One line of each operation with the call it stands for; the off cases draw over a filled
// rectangle so that clearing shows.
const std::vector<DrawingCase> drawing_cases = {
    {"set_pixel 3 4", [](R& r) { r.set_pixel(3, 4, true); }},
    {"set_row_run 30 2 7", [](R& r) { r.set_row_run(30, 2, 7, true); }},
    {"set_column_run 9 30 1", [](R& r) { r.set_column_run(9, 30, 1, true); }},
    {"draw_line 1 2 60 37", [](R& r) { r.draw_line(1, 2, 60, 37, true); }},
    {"draw_rectangle 2 3 40 20", [](R& r) { r.draw_rectangle(2, 3, 40, 20, true); }},
    {"draw_filled_rectangle -5 3 40 20",
     [](R& r) { r.draw_filled_rectangle(-5, 3, 40, 20, true); }},
    {"draw_rounded_rectangle 2 3 50 30 7",
     [](R& r) { r.draw_rounded_rectangle(2, 3, 50, 30, 7, true); }},
    {"draw_corner_arc 30 20 15 2", [](R& r) { r.draw_corner_arc(30, 20, 15, 2, true); }},
    {"draw_circle 30 20 15", [](R& r) { r.draw_circle(30, 20, 15, true); }},
    {"draw_filled_circle 30 20 15", [](R& r) { r.draw_filled_circle(30, 20, 15, true); }},
    {"draw_ellipse 30 20 25 12", [](R& r) { r.draw_ellipse(30, 20, 25, 12, true); }},
    {"draw_filled_ellipse 30 20 25 12", [](R& r) { r.draw_filled_ellipse(30, 20, 25, 12, true); }},
    {"draw_arc 30 20 15 300 60", [](R& r) { r.draw_arc(30, 20, 15, 300, 60, true); }},
    {"draw_triangle 2 3 60 10 20 38", [](R& r) { r.draw_triangle(2, 3, 60, 10, 20, 38, true); }},
    {"draw_filled_triangle 2 3 60 10 20 38",
     [](R& r) { r.draw_filled_triangle(2, 3, 60, 10, 20, 38, true); }},
    {"fill_bottom_flat_triangle 30 2 5 30 60 30",
     [](R& r) { r.fill_bottom_flat_triangle(30, 2, 5, 30, 60, 30, true); }},
    {"fill_top_flat_triangle 5 2 60 2 30 30",
     [](R& r) { r.fill_top_flat_triangle(5, 2, 60, 2, 30, 30, true); }},
    {"draw_polygon 5,5 50,8 40,35 10,30",
     [](R& r) {
         r.draw_polygon({{5, 5}, {50, 8}, {40, 35}, {10, 30}}, true);
     }},
    {"draw_filled_polygon 5,5 50,8 20,15 40,35 10,30",
     [](R& r) {
         // The corner at 20,15 points inwards, which makes this polygon concave; the outline case
         // above has only outward corners.
         r.draw_filled_polygon({{5, 5}, {50, 8}, {20, 15}, {40, 35}, {10, 30}}, true);
     }},
    {"draw_char_vcol 3 4 \"Q\"", [](R& r) { r.draw_char_vcol(3, 4, 'Q'); }},
    {"draw_string 1 2 \"AB\\x00C\\x80D\" 2",
     [](R& r) {
         // The length of 6 is given because the text holds a zero byte, at which a plain literal
         // would end: A, B, 0, C, 0x80, D. The literal is split before D since D is a hex digit
         // and would be read as part of the \x80 escape. The scaled call with "Hi\x00there"
         // differs: there the text is expected to end at the zero byte.
         r.draw_string(1, 2,
                       std::string("AB\0C\x80"
                                   "D",
                                   6),
                       2);
     }},
    {"draw_char_scaled 3 4 \"g\" 3", [](R& r) { r.draw_char_scaled(3, 4, 'g', 3); }},
    {"draw_string_scaled 1 2 \"Hi\\x00there\" 2 1",
     [](R& r) { r.draw_string_scaled(1, 2, "Hi", 2, 1); }},
    {"set_font font_Blokus\ndraw_string 1 2 \"Font\" 0",
     [](R& r) {
         // The font is state of the renderer and holds for the calls after it, so it has to be set
         // before the text is drawn.
         r.set_font(font_Blokus);
         r.draw_string(1, 2, "Font", 0);
     }},
    {"draw_filled_rectangle 0 0 64 40\ndraw_string 1 2 \"Off\" 1 off\n"
     "draw_string_scaled 1 12 \"Dark\" 2 0 off",
     [](R& r) {
         r.draw_filled_rectangle(0, 0, 64, 40, true);
         r.draw_string(1, 2, "Off", 1, false);
         r.draw_string_scaled(1, 12, "Dark", 2, 0, false);
     }},
    {"draw_string_opaque -3 2 \"Box\" 1 off\ndraw_string_scaled_opaque 5 20 \"Hi\" 2 -1",
     [](R& r) {
         // The text starts at column -3, so its left edge is cut by the canvas. The second line
         // gives no colour and stands for true.
         r.draw_string_opaque(-3, 2, "Box", 1, false);
         r.draw_string_scaled_opaque(5, 20, "Hi", 2, -1, true);
     }},
    // A font of a `font` line: the text calls after set_font draw with it, the character ones a
    // text of one byte, until set_font picks a built-in font again.
    {"font sketch \"" + sketch_bdf +
         "\"\nset_font sketch\ndraw_string 1 2 \"-'\" 1\n"
         "draw_string_scaled_opaque 1 12 \"'-\" 2 0 on\ndraw_char_scaled 30 2 \"-\" 3\n"
         "set_font font_5x5\ndraw_string 40 30 \"A\" 0",
     [](R& r) {
         // These calls are handed the font directly and do not use the one set in the renderer.
         // draw_string has no scale, so a scale of 1 is put in front of its own last number: "1"
         // in the scene becomes 1, 1 here.
         draw_text(r, sketch_font().font(), 1, 2, "-'", 1, 1);
         draw_text_opaque(r, sketch_font().font(), 1, 12, "'-", 2, 0, true);
         draw_text(r, sketch_font().font(), 30, 2, "-", 3);
         r.set_font(font_5x5);
         r.draw_string(40, 30, "A", 0);
     }},
    {"draw_filled_rectangle 0 0 10 40\ninvert_rectangle 3 4 20 10",
     [](R& r) {
         // The fill covers columns 0 to 9 and the inverted area columns 3 to 22, rows 4 to 13.
         // Within those rows columns 3 to 9 go dark and 10 to 22 light up, so both directions are
         // seen.
         r.draw_filled_rectangle(0, 0, 10, 40, true);
         r.invert_rectangle(3, 4, 20, 10);
     }},
    // The larger built-in fonts are drawn as a font of a `font` line is.
    {"set_font font_digits_24\ndraw_string_scaled_opaque 1 2 \"-1\xC2\xB0\" 1 2 off\n"
     "set_font font_text_8x13\ndraw_string 30 26 \"\xC3\xA9t\xC3\xA9\" 1\n"
     "draw_char_scaled 50 2 \"%\" 2",
     [](R& r) {
         // The bytes C2 B0 are one character in UTF-8, the degree sign, and C3 A9 is an e with an
         // acute accent. The scene text carries the same bytes.
         draw_text_opaque(r, font_digits_24, 1, 2, "-1\xC2\xB0", 1, 2, false);
         draw_text(r, font_text_8x13, 30, 26, "\xC3\xA9t\xC3\xA9", 1, 1);
         draw_text(r, font_text_8x13, 50, 2, "%", 2);
     }},
    {"draw_bitmap 3 5 \"" + bell_pbm + "\"",
     [](R& r) { r.draw_bitmap(3, 5, bell_rows, 9, 8, true); }},
    {"draw_filled_rectangle 0 0 64 40\ndraw_bitmap_opaque -2 35 \"" + bell_pbm + "\" off",
     [](R& r) {
         // The 9 x 8 picture at -2,35 covers columns -2 to 6 and rows 35 to 42. On a canvas 40
         // high, two columns are cut on the left and the last three rows at the bottom.
         r.draw_filled_rectangle(0, 0, 64, 40, true);
         r.draw_bitmap_opaque(-2, 35, bell_rows, 9, 8, false);
     }},
    // The same file in the other bit order draws the same pixels.
    {"draw_xbm 3 5 \"" + bell_pbm + "\"", [](R& r) { r.draw_bitmap(3, 5, bell_rows, 9, 8, true); }},
    {"draw_filled_rectangle 0 0 64 40\ndraw_xbm_opaque -2 35 \"" + bell_pbm + "\" off",
     [](R& r) {
         r.draw_filled_rectangle(0, 0, 64, 40, true);
         r.draw_bitmap_opaque(-2, 35, bell_rows, 9, 8, false);
     }},
    {"draw_filled_rectangle 0 0 64 40\ndraw_filled_circle 30 20 10 off\nset_pixel 1 1 off",
     [](R& r) {
         // The order counts: the circle and the pixel are cleared out of the filled canvas, and
         // filling last would cover them.
         r.draw_filled_rectangle(0, 0, 64, 40, true);
         r.draw_filled_circle(30, 20, 10, false);
         r.set_pixel(1, 1, false);
     }},
};

TEST(SceneDrawing, EachLineDrawsItsLibraryCall) {
    for (const DrawingCase& c : drawing_cases) {
        const BitPicture expected = drawn_directly(c.draw);
        // The drawn picture is a temporary that lives until the whole expression is done, so the
        // pointer to its bits holds during the comparison. EXPECT lets the later rows run after
        // one has failed.
        EXPECT_TRUE(
            matches_picture(drawn_scene(c.line).bits.data(), canvas_width, canvas_height, expected))
            << c.line;
    }
}

TEST(SceneDrawing, EveryOperationHasADrawingCase) {
    std::set<std::string> covered;
    for (const DrawingCase& c : drawing_cases) {
        // Parsing is enough to see which operations a row uses. A row may cover several, as
        // set_font comes together with a text call.
        for (const SceneCall& call : parsed(c.line).calls) {
            covered.insert(call.operation->name);
        }
    }
    for (const SceneOperation& operation : scene_operations()) {
        // A set holds a name once at most, so a count of 1 means covered however many rows use it.
        // A new operation fails here until it gets a row.
        EXPECT_EQ(covered.count(operation.name), 1u)
            << operation.name << " has no row in drawing_cases";
    }
}

TEST(SceneDrawing, AScenePicture) {
    Canvas canvas(12, 7);
    // The last line clears columns 5 and 6 in rows 2 to 4 and so cuts the line from 3 to 8 into
    // "##..##"; drawn earlier, it would leave the line whole. The pixel at 11,6 lights a corner
    // that the rounding left dark.
    draw_scene(parsed("draw_rounded_rectangle 0 0 12 7 2\n"
                      "draw_line 3 3 8 3\n"
                      "set_pixel 11 6 on\n"
                      "draw_filled_rectangle 5 2 2 3 off"),
               canvas.renderer, "");
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    "..########..",
                                    ".#........#.",
                                    "#..........#",
                                    "#..##..##..#",
                                    "#..........#",
                                    ".#........#.",
                                    "..########.#",
                                }));
}

TEST(SceneDrawing, TheCommandLineStandsForCommand) {
    const BitPicture expected = drawn_directly([](R& r) {
        r.draw_string(1, 2, "ls -l", 1);
        r.draw_string_scaled(1, 20, "ls -l", 2, 0);
    });
    // $command stands without quotes, in the place of a text argument.
    const std::string scene = "draw_string 1 2 $command 1\ndraw_string_scaled 1 20 $command 2 0";
    EXPECT_TRUE(matches_picture(drawn_scene(scene, "ls -l").bits.data(), canvas_width,
                                canvas_height, expected));
    // A null command line must draw what an empty one draws.
    EXPECT_EQ(drawn_scene(scene, nullptr), drawn_scene(scene, ""));
}

// A renderer kept from frame to frame draws each frame as a new one would.
TEST(SceneDrawing, EveryFrameStartsInTheFontOfANewRenderer) {
    // set_font comes last on purpose: the text of the first frame is drawn before it, and only a
    // font left over in the renderer could change the second frame.
    const Scene scene = parsed("draw_string 1 2 \"Aa\" 0\nset_font font_Blokus\n");
    Canvas canvas(canvas_width, canvas_height);
    draw_scene(scene, canvas.renderer, "");
    const std::vector<uint8_t> first = canvas.bits;
    // draw_scene clears nothing, so without this the pixels of the first frame would stay and
    // could hide a text that was not drawn again.
    std::fill(canvas.bits.begin(), canvas.bits.end(), uint8_t{0});
    draw_scene(scene, canvas.renderer, "");
    EXPECT_EQ(canvas.bits, first);
    // Two equal frames could both be in the wrong font, so the first is also compared with the
    // text drawn by a new renderer.
    EXPECT_EQ(BitPicture(first.data(), canvas_width, canvas_height),
              drawn_directly([](R& r) { r.draw_string(1, 2, "Aa", 0); }));
}

TEST(SceneDrawing, NothingIsClearedFirst) {
    Canvas canvas(8, 1);
    // Set before the scene is drawn and expected to be still lit afterwards.
    canvas.renderer.set_pixel(0, 0, true);
    draw_scene(parsed("set_pixel 7 0"), canvas.renderer, "");
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, {"#......#"}));
}

}  // namespace
