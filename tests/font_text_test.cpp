/*
 * Checks text drawing and measuring against results worked out by other means. Small strings are
 * drawn with a hand-made font onto a canvas and compared with pictures. Random ones are compared
 * either with the box of the pixels that drawing lit or with a slow pixel-by-pixel model. Each
 * test builds its own font and canvas, so none depends on another having run. The random tests use
 * fixed generator seeds, so a failing trial comes back on the next run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "picture_font.h"
#include "pixel_pattern.h"
#include "text/font.h"

namespace {

constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();

// Ascent 4, descent 2: 'a' sits on the baseline, 'g' hangs two rows below it, 'T' is wide and
// starts one column left of its pen, U+00E9 and U+FFFD stand for the rest of Unicode.
PictureFont small_font() {
    // The numbers after each code are x offset, y offset and advance, then come the rows from the
    // top down. The y offset places the bottom row relative to the baseline, so a glyph starts
    // ascent - y offset - height rows below the top of the line: 4 - 0 - 2 = 2 for 'a' and 4 + 2 -
    // 4 = 2 for 'g'. Nearly every expected picture below depends on these values.
    PictureFont font(4, 2);
    font.glyph(' ', 0, 0, 3, {})
        .glyph('T', -1, 0, 4, {"#####", "..#..", "..#..", "..#.."})
        .glyph('a', 0, 0, 3, {".#", "##"})
        .glyph('g', 0, -2, 3, {"##", "##", ".#", "##"})
        .glyph(0xE9, 0, 0, 3, {"#.", ".#", "##"})
        .glyph(0xFFFD, 0, 0, 2, {"#", "#", "#", "#"});
    return font;
}

TEST(DrawText, PlacesEachGlyphByItsOffsetsFromThePenOnTheBaseline) {
    PictureFont font = small_font();
    Canvas canvas(16, 8);
    // The pen starts at 2 and moves by the advances 4, 3 and 3, so the glyphs have their pens at
    // 2, 6, 9 and 12. T is lit from column 1 because of its offset of -1. The y passed in is the
    // top of the line, which puts 'a' at row 1 + 2 = 3.
    draw_text(canvas.renderer, font.font(), 2, 1, "Tag\xC3\xA9");
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    "................",
                                    ".#####..........",
                                    "...#........#...",
                                    "...#...#.##..#..",
                                    "...#..##.##.##..",
                                    "..........#.....",
                                    ".........##.....",
                                    "................",
                                }));
}

TEST(DrawText, ScalesPixelsAndSpacingAndClearsWithOnFalse) {
    PictureFont font = small_font();
    Canvas canvas(12, 14);
    // Clearing shows only on lit pixels, so the canvas is filled first.
    canvas.renderer.draw_filled_rectangle(0, 0, 12, 14, true);
    // Spacing is scaled along with the advance: the second 'a' starts at (3 - 1) * 2 = 4. Its top
    // row is (4 - 2) * 2 = 4.
    draw_text(canvas.renderer, font.font(), 0, 0, "aa", 2, -1, false);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    "############",
                                    "############",
                                    "############",
                                    "############",
                                    "##..##..####",
                                    "##..##..####",
                                    "........####",
                                    "........####",
                                    "############",
                                    "############",
                                    "############",
                                    "############",
                                    "############",
                                    "############",
                                }));
}

TEST(DrawText, OpaqueWritesEachCellFromPenToPenOverTheLineBoxBeforeTheGlyphs) {
    PictureFont font = small_font();
    Canvas canvas(10, 8);
    canvas.renderer.draw_filled_rectangle(0, 0, 10, 8, true);
    // Lit glyphs on a lit buffer: the cells (a's four columns, g's four) are cleared around them
    // over the line's six rows; the row below the line box keeps its pixels.
    draw_text_opaque(canvas.renderer, font.font(), 1, 1, "ag", 1, 1, true);
    // Spacing belongs to the cell: 'a' takes columns 1..4 (3 + 1) and 'g' columns 5..8, so columns
    // 0 and 9 stay lit as well.
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    "##########",
                                    "#........#",
                                    "#........#",
                                    "#.#..##..#",
                                    "###..##..#",
                                    "#.....#..#",
                                    "#....##..#",
                                    "##########",
                                }));
}

TEST(DrawText, ACodePointTheFontLacksDrawsTheDefaultGlyphOrMovesByTheSpace) {
    PictureFont with_default = small_font();
    // The default glyph is given by its place in the font, counted from 0 in the order above, so 5
    // is the one-column bar of U+FFFD.
    with_default.default_glyph(5);
    PictureFont without = small_font();
    Canvas a(12, 6);
    Canvas b(12, 6);
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // last 'a' would be read as part of \xAC. With the default glyph that 'a' starts at 3 + 2 = 5;
    // without it, the space's advance puts it at 3 + 3 = 6.
    draw_text(a.renderer, with_default.font(), 0, 0,
              "a\xE2\x82\xAC"
              "a");  // a, U+20AC, a
    draw_text(b.renderer, without.font(), 0, 0,
              "a\xE2\x82\xAC"
              "a");
    EXPECT_TRUE(matches_pattern(a.renderer, 0, 0,
                                {"...#........", "...#........", ".#.#..#.....", "##.#.##....."}));
    EXPECT_TRUE(matches_pattern(b.renderer, 0, 0,
                                {"............", "............", ".#.....#....", "##....##...."}));
}

TEST(DrawText, MalformedUtf8DrawsOneReplacementGlyphForEachBadSequence) {
    PictureFont font = small_font();
    Canvas canvas(12, 4);
    // A stray continuation byte, a surrogate (three bad bytes), a truncated sequence.
    draw_text(canvas.renderer, font.font(), 0, 0, "\x80\xED\xA0\x80\xE2\x82");
    // One row is enough to count the glyphs, since U+FFFD lights its column in all four rows. Five
    // of them, two columns apart, stand for 1 + 3 + 1 bad sequences.
    EXPECT_EQ(canvas.region(0, 0, 12, 1), Picture{"#.#.#.#.#..."});
}

// The box of the lit pixels of a canvas, relative to (x, y).
TextBox lit_box(const Canvas& canvas, int32_t x, int32_t y) {
    // right stays at -1 until a lit pixel is found, which is how an empty canvas is recognised
    // below.
    int32_t left = int32_max, top = int32_max, right = -1, bottom = -1;
    for (int32_t py = 0; py < canvas.renderer.height; ++py) {
        for (int32_t px = 0; px < canvas.renderer.width; ++px) {
            if (canvas.lit(px, py)) {
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
        }
    }
    if (right < 0) {
        return {0, 0, 0, 0};
    }
    // Both edges are inclusive, hence the + 1. Pixels cut off by the canvas are not counted, so
    // callers need a canvas that holds the whole text.
    return {left - x, top - y, right - left + 1, bottom - top + 1};
}

TEST(MeasureText, EqualsTheBoxThatDrawingLightsForRandomTexts) {
    PictureFont font = small_font();
    font.default_glyph(1);
    // Pieces may join into other sequences, such as \xED and two \x80 forming one valid code
    // point. Drawing and measuring get the same bytes and have to agree on those too.
    const char* const pieces[] = {"T", "a", "g", " ", "\xC3\xA9", "\x80", "\xE2\x82\xAC", "\xED"};
    std::mt19937 random(7);
    for (int trial = 0; trial < 300; ++trial) {
        std::string text;
        const int length = static_cast<int>(random() % 6);
        for (int i = 0; i < length; ++i) {
            text += pieces[random() % 8];
        }
        const auto scale = static_cast<int32_t>(random() % 4);
        const auto spacing = static_cast<int32_t>(random() % 9) - 5;
        // Large enough that nothing is cut: five T at scale 3 and spacing 3 have their last pen at
        // 100 + 4 * 21 = 184 and light up to column 195.
        Canvas canvas(200, 60);
        draw_text(canvas.renderer, font.font(), 100, 20, text.c_str(), scale, spacing);
        const TextBox measured = measure_text(font.font(), text.c_str(), scale, spacing);
        const TextBox lit = lit_box(canvas, 100, 20);
        EXPECT_EQ(std::vector<int32_t>({measured.x, measured.y, measured.width, measured.height}),
                  std::vector<int32_t>({lit.x, lit.y, lit.width, lit.height}))
            << "\"" << text << "\" scale " << scale << " spacing " << spacing;
    }
}

TEST(MeasureText, PinsSizesBeyondThe32BitRange) {
    PictureFont font = small_font();
    const TextBox box = measure_text(font.font(), "TT", int32_max, int32_max);
    // The offset of -1 times the scale still fits and must come out exact, while the true width
    // and height do not fit and stop at the maximum.
    EXPECT_EQ(box.x, -int32_max);
    EXPECT_EQ(box.width, int32_max);
    EXPECT_EQ(box.height, int32_max);
}

// The pixel model: every lit glyph pixel a block of set_pixel calls, positions in 64 bits.
void model_text(Canvas& canvas, const Font& font, int64_t x, int64_t y, const std::string& text,
                int64_t s, int64_t spacing, bool on) {
    int64_t pen = x;
    for (char c : text) {
        // Bytes are taken as code points without decoding, and the result is used unchecked, so
        // the text may hold only ASCII characters that the font has.
        const FontGlyph* glyph = find_glyph(font, static_cast<uint8_t>(c));
        const int64_t left = pen + glyph->x_offset * s;
        const int64_t top = y + (font.ascent - glyph->y_offset - glyph->height) * s;
        for (int32_t r = 0; r < glyph->height; ++r) {
            for (int32_t col = 0; col < glyph->width; ++col) {
                // Rows follow each other with no padding, highest bit first. A two-column glyph
                // starting at bit 5 has its row 1, column 1 at bit 5 + 2 + 1 = 8, the top bit of
                // byte 1.
                const uint32_t bit = glyph->bits + static_cast<uint32_t>(r * glyph->width + col);
                if (((font.bitmap[bit / 8] >> (7 - bit % 8)) & 1) == 0) {
                    continue;
                }
                // Both loops are clamped to the canvas, since a block can be int32_max pixels
                // wide. They may start at -1, which the test inside skips.
                for (int64_t py = std::max<int64_t>(top + r * s, -1);
                     py < std::min<int64_t>(top + (r + 1) * s, canvas.renderer.height); ++py) {
                    for (int64_t px = std::max<int64_t>(left + col * s, -1);
                         px < std::min<int64_t>(left + (col + 1) * s, canvas.renderer.width);
                         ++px) {
                        if (px >= 0 && py >= 0) {
                            canvas.renderer.set_pixel(static_cast<int32_t>(px),
                                                      static_cast<int32_t>(py), on);
                        }
                    }
                }
            }
        }
        pen += (glyph->advance + spacing) * s;
    }
}

TEST(DrawText, CutsAtEveryEdgeAndAtThe32BitEndsAsThePixelModelDoes) {
    PictureFont font = small_font();
    std::mt19937 random(11);
    // The extremes make sums that overflow 32 bits. With x at int32_min and scale int32_max,
    // column 2 of a leading T starts at int32_min + int32_max = -1 and spans the whole canvas
    // width.
    const int32_t positions[] = {int32_min, int32_min + 5, -40,      -9, -3, 0, 2, 17, 29,
                                 40,        int32_max - 5, int32_max};
    const int32_t scales[] = {1, 2, 3, 7, 1000, int32_max};
    for (int trial = 0; trial < 600; ++trial) {
        std::string text;
        for (int i = 0, n = 1 + static_cast<int>(random() % 4); i < n; ++i) {
            text += "Tag "[random() % 4];
        }
        const int32_t x = positions[random() % 12];
        const int32_t y = positions[random() % 12];
        const int32_t s = scales[random() % 6];
        // Spacing runs from -4 to 2, so the pen can stand still after a T (4 - 4) or step back
        // after an 'a' (3 - 4), and glyphs overlap.
        const auto spacing = static_cast<int32_t>(random() % 7) - 4;
        const bool on = random() % 2 == 0;
        const int32_t width = 19 + static_cast<int32_t>(random() % 16);
        Canvas drawn(width, 23);
        Canvas model(width, 23);
        // Both canvases need the same lit background, or clearing would leave no trace to compare.
        if (!on) {
            drawn.renderer.draw_filled_rectangle(0, 0, width, 23, true);
            model.renderer.draw_filled_rectangle(0, 0, width, 23, true);
        }
        draw_text(drawn.renderer, font.font(), x, y, text.c_str(), s, spacing, on);
        model_text(model, font.font(), x, y, text, s, spacing, on);
        ASSERT_EQ(drawn.bits, model.bits) << "\"" << text << "\" at " << x << ", " << y << " scale "
                                          << s << " spacing " << spacing;
    }
}

}  // namespace
