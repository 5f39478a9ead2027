/*
 * Compares the demo scene, drawn into fresh canvases, with pictures obtained another way: a stored
 * reference file, the scene's calls replayed in other orders, and text lit directly from the font
 * tables. The command line is state shared by the whole process, so scene_with_command sets it,
 * draws and empties it again, and tests that draw directly rely on finding it empty. The
 * CommandLine fixture holds one scene without text and one with 60 typed characters, and its tests
 * examine how the two differ.
 */
#include "demo_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "command_line.h"
#include "display.h"
#include "pixel_pattern.h"

namespace {

const std::string reference_path = std::string(TEST_DATA_DIR) + "/demo_scene.pbm";
// The checkout the test data lies in, so that a printed command runs from any folder.
const std::string checkout = [] {
    const std::string data = TEST_DATA_DIR;
    const std::string tail = "/tests/data";
    // Cuts the tail by length alone, so TEST_DATA_DIR has to end in exactly "/tests/data":
    // "/work/tests/data" gives "/work".
    return data.substr(0, data.size() - tail.size());
}();

BitPicture scene_with_command(const std::string& text) {
    set_command_line(text);
    Canvas canvas(display_width, display_height);
    draw_demo_scene(canvas.renderer);
    // Without this reset the typed text would show up in later draws that don't set the command
    // line themselves.
    set_command_line("");
    return BitPicture(canvas.bits.data(), display_width, display_height);
}

// Lights the glyph cells of text into picture straight from the font table: character
// i at (x + i * advance, y), every glyph bit a scale x scale block.
void add_text_from_table(BitPicture& picture, const FontTable& font, int32_t x, int32_t y,
                         const std::string& text, int32_t scale, int32_t advance) {
    for (size_t i = 0; i < text.size(); ++i) {
        // The tables start at the space, code 32, so 'A' (65) is entry 33 and text may hold no
        // lower code.
        const uint8_t* glyph = font[text[i] - 32];
        const int32_t left = x + static_cast<int32_t>(i) * advance;
        for (int32_t column = 0; column < 6; ++column) {
            for (int32_t row = 0; row < 8; ++row) {
                // A glyph byte is one column, with bit 0 as its top row.
                if (!((glyph[column] >> row) & 1)) {
                    continue;
                }
                // Walks the block row by row: at scale 2, d = 0, 1, 2, 3 gives the offsets (0,0),
                // (1,0), (0,1), (1,1). Nothing is clipped here, so x can run past the right edge,
                // and dealing with that is left to set.
                for (int32_t d = 0; d < scale * scale; ++d) {
                    picture.set(left + column * scale + d % scale, y + row * scale + d / scale,
                                true);
                }
            }
        }
    }
}

// ORs the packed bytes, which lines up pixels only when both pictures have the same size.
BitPicture union_of(const BitPicture& a, const BitPicture& b) {
    BitPicture both = a;
    for (size_t i = 0; i < both.bits.size(); ++i) {
        both.bits[i] |= b.bits[i];
    }
    return both;
}

std::string mismatch_help(const BitPicture& frame, const BitPicture& reference) {
    const std::string actual_path = std::string(TEST_OUTPUT_DIR) + "/demo_scene.actual.pbm";
    const std::string diff_path = std::string(TEST_OUTPUT_DIR) + "/demo_scene.diff.ppm";
    std::string error;
    write_pbm_file(actual_path, frame, error);
    write_file_atomically(diff_path, encode_difference_ppm(reference, frame), error);
    return "\nThe drawing is in " + actual_path + ", the difference in " + diff_path + " (" +
           only_in_expected_colour_name + ": only in the reference, " + only_in_actual_colour_name +
           ": only in the drawing).\n"
           "The reference is drawn by the independent model tools/reference_scene.py, not by "
           "this code. After an intended change to a drawing rule, change the model the same "
           "way; after an edit of a font sheet nothing needs changing. Then regenerate it with\n"
           "    python3 " +
           shell_quoted(checkout + "/tools/reference_scene.py") +
           "      (make reference-scene in the checkout)\n"
           "and look at the new picture before committing it.";
}

TEST(DemoScene, EmptyCommandLineDrawsTheReferencePicture) {
    BitPicture reference;
    std::string error;
    ASSERT_TRUE(read_pbm_file(reference_path, reference, error)) << error;
    const BitPicture frame = scene_with_command("");
    const ::testing::AssertionResult same =
        matches_picture(frame.bits.data(), display_width, display_height, reference);
    // The conditional calls mismatch_help only on a mismatch, so a passing run writes no picture
    // files.
    EXPECT_TRUE(same) << (same ? "" : mismatch_help(frame, reference));
}

TEST(DemoScene, LeavesTheCommandLineFontSelected) {
    Canvas canvas(display_width, display_height);
    // Starts from a different font, so that the check below can't pass merely because font_5x5 was
    // already selected.
    canvas.renderer.set_font(font_zxpix);
    draw_demo_scene(canvas.renderer);
    EXPECT_EQ(canvas.renderer.font, &font_5x5);
}

// Replaying the calls in any of these orders gives the same picture only if no call clears what
// another lit and none depends on a font left selected by an earlier one.
TEST(DemoScene, IsTheUnionOfItsShapesInAnyOrder) {
    const BitPicture scene = scene_with_command("");
    std::vector<size_t> order(demo_scene_call_count);
    std::iota(order.begin(), order.end(), 0);
    // The first order is the exact reverse; the three shuffles that follow each permute the
    // previous result with a fixed seed.
    std::vector<std::vector<size_t>> orders = {{order.rbegin(), order.rend()}};
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));
        orders.push_back(order);
    }
    for (const std::vector<size_t>& shuffled : orders) {
        Canvas canvas(display_width, display_height);
        for (const size_t call : shuffled) {
            demo_scene_calls[call].draw(canvas.renderer);
        }
        EXPECT_TRUE(matches_picture(canvas.renderer, scene))
            << "order starting with " << shuffled[0] << ", " << shuffled[1];
    }
}

TEST(DemoScene, TitleIsTwelveDoubledCellsWithinItsBox) {
    const BitPicture scene = scene_with_command("");
    BitPicture title(display_width, display_height);
    // At scale 2 a cell is 12 x 16 pixels. The twelfth starts at x = 10 + 11 * 14 = 164 and ends
    // at 175, and the rows run from 10 to 25, which are the limits checked below.
    add_text_from_table(title, font_acme_5_outlines, 10, 10, "Drawing Demo", 2, 14);
    // Nothing else is drawn above the row of rectangles at y = 50.
    for (int32_t y = 0; y < 50; ++y) {
        for (int32_t x = 0; x < display_width; ++x) {
            ASSERT_EQ(scene.lit(x, y), title.lit(x, y)) << "pixel " << x << ", " << y;
            if (scene.lit(x, y)) {
                ASSERT_TRUE(x >= 10 && x <= 175 && y >= 10 && y <= 25) << x << ", " << y;
            }
        }
    }
    EXPECT_TRUE(scene.lit(10, 10)) << "the frame of the 'D' starts at the box's corner";
}

class CommandLine : public ::testing::Test {
  protected:
    // '_' is the one glyph of font_5x5 with a lit column 5; 'A' fills column 0.
    // Character 3 ('_') meets the open arc's left side at x = 36, character 18 ('A')
    // the lower half-circle at x = 136; 55 ('_') loses its column 5 at x = 400.
    static std::string typed_text() {
        std::string text;
        for (int i = 0; i < 60; ++i) {
            // Cycles through 'B' to 'Y', so the only 'A' and '_' are those placed below. Character
            // i starts at x = 10 + 7 * i: 31, 136 and 395 for the three.
            text += static_cast<char>('B' + i % 24);
        }
        text[3] = '_';
        text[18] = 'A';
        text[55] = '_';
        return text;
    }

    const std::string text = typed_text();
    const BitPicture plain = scene_with_command("");
    // Has to stay declared after text, since members are initialised in declaration order.
    const BitPicture typed = scene_with_command(text);
};

TEST_F(CommandLine, CharactersSitSevenApartOnRows270To277AndMergeWithTheScene) {
    BitPicture expected = plain;
    add_text_from_table(expected, font_5x5, 10, 270, text, 1, 7);
    EXPECT_TRUE(matches_picture(typed.bits.data(), display_width, display_height, expected));
    const PictureDifference added = compare_pictures(plain, typed);
    // The plain scene is passed as the expected picture, so this counts pixels that were lit
    // before typing and dark after it.
    EXPECT_EQ(added.only_in_expected, 0) << "text cleared scene pixels";
    EXPECT_GE(added.top, 270);
    EXPECT_LE(added.bottom, 277);
}

TEST_F(CommandLine, CharacterFiftyFiveLosesOnlyItsLastColumnAndLaterOnesLightNothing) {
    const uint8_t* bar = font_5x5['_' - 32];
    ASSERT_NE(bar[5], 0) << "the test needs a glyph with a lit column 5";
    for (int32_t column = 0; column < 5; ++column) {
        for (int32_t row = 0; row < 8; ++row) {
            const bool glyph_bit = (bar[column] >> row) & 1;
            // Columns 0 to 4 land on x = 395 to 399, the last of the display. The scene may light
            // some of these pixels too, hence the OR.
            EXPECT_EQ(typed.lit(395 + column, 270 + row),
                      glyph_bit || plain.lit(395 + column, 270 + row))
                << "column " << column << ", row " << row;
        }
    }
    // The first 56 characters include number 55, so equality shows that the last four, starting at
    // x = 402, add nothing. Dropping number 55 as well must change the picture, which proves it is
    // still partly drawn.
    EXPECT_EQ(compare_pictures(scene_with_command(text.substr(0, 56)), typed).count(), 0);
    EXPECT_GT(compare_pictures(scene_with_command(text.substr(0, 55)), typed).count(), 0);
}

TEST_F(CommandLine, TextAndArcPixelsMergeWithoutErasingEachOther) {
    Canvas arcs(display_width, display_height);
    for (const DemoSceneCall& call : demo_scene_calls) {
        if (std::string(call.operation) == "draw_arc") {
            call.draw(arcs.renderer);
        }
    }
    BitPicture glyphs(display_width, display_height);
    add_text_from_table(glyphs, font_5x5, 10, 270, text, 1, 7);
    int32_t shared = 0;
    for (int32_t y = 270; y <= 277; ++y) {
        for (int32_t x = 10; x < display_width; ++x) {
            const bool arc = arcs.lit(x, y);
            shared += arc && glyphs.lit(x, y) ? 1 : 0;
            if (arc || glyphs.lit(x, y)) {
                EXPECT_TRUE(typed.lit(x, y)) << x << ", " << y;
            }
        }
    }
    // Without a shared pixel the merge checks above would hold trivially.
    EXPECT_GT(shared, 0) << "no pixel is lit by both the text and an arc";
    std::vector<int32_t> arc_columns;
    for (int32_t x = 0; x < display_width; ++x) {
        for (int32_t y = 270; y <= 277; ++y) {
            if (arcs.lit(x, y)) {
                // The break records a column once, however many of its rows are lit.
                arc_columns.push_back(x);
                break;
            }
        }
    }
    // Pins where the arcs cross the text rows; typed_text chose its characters to meet them at x =
    // 36 and 136.
    EXPECT_EQ(arc_columns, (std::vector<int32_t>{35, 36, 37, 135, 136, 137, 183, 184, 185}));
    const BitPicture arc_picture(arcs.bits.data(), display_width, display_height);
    // Adding the arcs changes nothing only if the plain scene already contains all their pixels.
    EXPECT_EQ(union_of(plain, arc_picture), plain) << "the arcs belong to the scene";
}

}  // namespace
