#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "pixel_pattern.h"

namespace {

constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();

// Test-local fonts, so that glyph shapes here do not hang on the built-in sheets.
struct TestFont {
    FontTable table{};

    TestFont& glyph(char c, const uint8_t (&columns)[6]) {
        for (int k = 0; k < 6; ++k) {
            table[c - 32][k] = columns[k];
        }
        return *this;
    }
};

// 'A' with the bytes of the 5 x 5 font, and a 'B' of the same build.
TestFont letters() {
    TestFont font;
    font.glyph('A', {0x7C, 0x24, 0x24, 0x24, 0x7C, 0x00});
    font.glyph('B', {0x7C, 0x54, 0x54, 0x54, 0x28, 0x00});
    return font;
}

// Every glyph lights its whole 6 x 8 cell, code 127 included.
TestFont solid() {
    TestFont font;
    for (char c = 32; c != 127; ++c) {
        font.glyph(c, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    }
    font.glyph(127, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    return font;
}

const Picture letter_a = {
    "......", "......", "#####.", "#...#.", "#...#.", "#####.", "#...#.", "......",
};

struct TextCanvas : Canvas {
    TestFont font;

    explicit TextCanvas(TestFont f, int32_t width = 64, int32_t height = 32)
        : Canvas(width, height), font(f) {
        renderer.set_font(font.table);
    }
};

TEST(DrawChar, LightsTheSetBitsOfTheGlyphColumnByColumn) {
    TextCanvas canvas(letters());
    canvas.renderer.draw_char_vcol(0, 0, 'A');
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, letter_a));
    EXPECT_EQ(canvas.lit_count(), 16);
}

TEST(DrawChar, ScaledGlyphTurnsEveryBitIntoABlock) {
    TextCanvas canvas(letters());
    canvas.renderer.draw_char_scaled(0, 0, 'A', 2);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    "............",
                                    "............",
                                    "............",
                                    "............",
                                    "##########..",
                                    "##########..",
                                    "##......##..",
                                    "##......##..",
                                    "##......##..",
                                    "##......##..",
                                    "##########..",
                                    "##########..",
                                    "##......##..",
                                    "##......##..",
                                    "............",
                                    "............",
                                }));
    EXPECT_EQ(canvas.lit_count(), 64);
}

TEST(DrawChar, ScaleBelowOneDrawsAtNaturalSize) {
    for (int32_t scale : {1, 0, -3, int32_min}) {
        TextCanvas canvas(letters());
        canvas.renderer.draw_char_scaled(2, 3, 'A', scale);
        EXPECT_TRUE(matches_pattern(canvas.renderer, 2, 3, letter_a)) << "scale " << scale;
        EXPECT_EQ(canvas.lit_count(), 16) << "scale " << scale;
    }
}

// Glyph index = code - 32: a font whose glyph g has every column equal to g shows
// the index in each column.
TEST(DrawChar, EveryCodeFrom32To127DrawsItsOwnGlyph) {
    TestFont numbered;
    for (int code = 32; code <= 127; ++code) {
        const uint8_t g = static_cast<uint8_t>(code - 32);
        numbered.glyph(static_cast<char>(code), {g, g, g, g, g, g});
    }
    for (int code = 32; code <= 127; ++code) {
        TextCanvas canvas(numbered, 8, 8);
        canvas.renderer.draw_char_vcol(1, 0, static_cast<char>(code));
        for (int32_t column = 1; column <= 6; ++column) {
            int value = 0;
            for (int32_t row = 0; row < 8; ++row) {
                value |= canvas.lit(column, row) << row;
            }
            ASSERT_EQ(value, code - 32) << "code " << code << " column " << column;
        }
    }
}

// Control codes and the bytes 0x80 to 0xFF (negative as signed characters) have no glyph.
TEST(DrawChar, CodesOutside32To127DrawNothing) {
    TextCanvas canvas(solid());
    for (int code = 0; code < 256; ++code) {
        if (code >= 32 && code <= 127) {
            continue;
        }
        const char c = static_cast<char>(static_cast<unsigned char>(code));
        canvas.renderer.draw_char_vcol(0, 0, c);
        canvas.renderer.draw_char_scaled(8, 0, c, 3);
        ASSERT_EQ(canvas.lit_count(), 0) << "code " << code;
    }
}

TEST(DrawChar, ClippedGlyphLosesOnlyWhatFallsOutside) {
    Canvas canvas(400, 300);  // the built-in outline font, a renderer's first
    canvas.renderer.draw_char_vcol(-3, 0, 'A');
    canvas.renderer.draw_char_vcol(100, 296, 'A');
    const Picture right_of_x0 = {"##.", ".#.", ".#.", ".#.", ".#.", ".#.", "##.", "..."};
    const Picture top_rows = {"#####.", "#...#.", "#.#.#.", "#...#."};
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, right_of_x0));
    EXPECT_TRUE(matches_pattern(canvas.renderer, 100, 296, top_rows));
    EXPECT_EQ(canvas.lit_count(), 9 + 12);
}

TEST(DrawString, PlacesCharacterIAtXPlusITimesSixPlusSpacing) {
    TextCanvas canvas(letters());
    canvas.renderer.draw_string(0, 0, "AB", 1);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    ".............",
                                    ".............",
                                    "#####..####..",
                                    "#...#..#...#.",
                                    "#...#..####..",
                                    "#####..#...#.",
                                    "#...#..####..",
                                    ".............",
                                }));
}

// Each string must light the same pixels as its characters drawn one by one.
TEST(DrawString, SpacingSetsTheAdvance) {
    struct Case {
        int32_t spacing;
        int32_t b_x;
    };
    for (const Case c : {Case{1, 7}, Case{0, 6}, Case{-6, 0}, Case{3, 9}, Case{-8, -2}}) {
        TextCanvas string(letters()), single(letters());
        string.renderer.draw_string(10, 4, "AB", c.spacing);
        single.renderer.draw_char_vcol(10, 4, 'A');
        single.renderer.draw_char_vcol(10 + c.b_x, 4, 'B');
        EXPECT_EQ(string.bits, single.bits) << "spacing " << c.spacing;
    }
}

TEST(DrawString, EmbeddedNulKeepsItsPlace) {
    TextCanvas with_nul(letters()), with_space(letters());
    with_nul.renderer.draw_string(0, 0, std::string("A\0B", 3), 1);
    with_space.renderer.draw_string(0, 0, "A B", 1);
    EXPECT_EQ(with_nul.bits, with_space.bits);
    EXPECT_TRUE(with_nul.lit(14, 2));  // 'B' in the third cell
}

TEST(DrawStringScaled, AdvanceIsSpacingPlusSixTimesTheScale) {
    // The demo title's layout: scale 2, spacing 1 from x = 10 gives cells at 10, 24, 38.
    TextCanvas string(letters(), 80, 40), single(letters(), 80, 40);
    string.renderer.draw_string_scaled(10, 10, "ABA", 2, 1);
    for (int32_t cell_x : {10, 38}) {
        single.renderer.draw_char_scaled(cell_x, 10, 'A', 2);
    }
    single.renderer.draw_char_scaled(24, 10, 'B', 2);
    EXPECT_EQ(string.bits, single.bits);
}

TEST(DrawStringScaled, ScaleBelowOneDrawsWhatScaleOneDraws) {
    TextCanvas natural(letters());
    natural.renderer.draw_string_scaled(3, 2, "ABBA", 1, 1);
    for (int32_t scale : {0, -1, -7}) {
        TextCanvas canvas(letters());
        canvas.renderer.draw_string_scaled(3, 2, "ABBA", scale, 1);
        EXPECT_EQ(canvas.bits, natural.bits) << "scale " << scale;
    }
    TextCanvas plain(letters());
    plain.renderer.draw_string(3, 2, "ABBA", 1);
    EXPECT_EQ(plain.bits, natural.bits);
}

TEST(DrawStringScaled, StopsAtTheFirstNul) {
    TextCanvas canvas(letters()), only_a(letters());
    canvas.renderer.draw_string_scaled(0, 0, "A\0B", 1, 1);
    only_a.renderer.draw_char_vcol(0, 0, 'A');
    EXPECT_EQ(canvas.bits, only_a.bits);

    TextCanvas empty(solid());
    empty.renderer.draw_string_scaled(0, 0, "", 2, 1);
    EXPECT_EQ(empty.lit_count(), 0);
}

// Unprintable characters take their cell: the 'A' after them keeps its place.
TEST(DrawStringScaled, CharactersWithoutGlyphStillAdvance) {
    TextCanvas canvas(letters()), expected(letters());
    canvas.renderer.draw_string_scaled(0, 0, "\x1f\x80\xff A", 1, 0);
    expected.renderer.draw_char_vcol(24, 0, 'A');
    EXPECT_EQ(canvas.bits, expected.bits);
}

// In a 400-column buffer from x = 10 with spacing 1, character 55 starts at x = 395
// and shows columns 0 to 4; nothing wraps into the start of the next row.
TEST(DrawStringScaled, TextIsCutAtTheRightEdge) {
    TextCanvas canvas(solid(), 400, 300);
    const std::string text(60, '#');
    canvas.renderer.draw_string_scaled(10, 0, text.c_str(), 1, 1);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 388, 0, {"######.#####"}));
    for (int32_t row = 0; row < 9; ++row) {
        EXPECT_FALSE(canvas.lit(0, row)) << "row " << row;
    }
    EXPECT_EQ(canvas.lit_count(), (55 * 6 + 5) * 8);
}

// Each glyph a different pattern over all eight rows, so that a glyph drawn in the wrong place
// or a row written into the wrong pixel row shows.
TestFont varied() {
    TestFont font;
    for (char c = 33; c != 127; ++c) {
        font.glyph(c, {static_cast<uint8_t>(c * 37), static_cast<uint8_t>(c * 91 + 5),
                       static_cast<uint8_t>(c ^ 0xA5), static_cast<uint8_t>(c * 13 + 0x81),
                       static_cast<uint8_t>(~c), static_cast<uint8_t>(c * 7)});
    }
    return font;
}

// Strings go to the buffer a stretch of glyphs at a time; whatever the width (rows starting on a
// byte boundary or inside one), the scale, the spacing and the cut at the buffer's edges, a
// string lights what its characters drawn one at a time light.
TEST(DrawString, LightsWhatItsCharactersLightOneByOne) {
    struct Case {
        int32_t width, height, x, y, scale, spacing;
    };
    const Case cases[] = {
        {400, 40, 3, 5, 1, 1},    // whole-byte rows, longer than a stretch
        {400, 40, 9, 5, 2, 1},    //
        {400, 40, 1, -3, 1, 1},   // the top rows above the buffer
        {400, 90, 0, 4, 4, 3},    //
        {397, 40, 5, 30, 1, 1},   // rows starting inside a byte, the bottom rows below
        {397, 40, 5, 2, 3, 0},    //
        {203, 30, -4, 3, 1, -2},  // overlapping cells, the first cut at the left edge
        {203, 30, 7, 3, 2, -5},   //
        {64, 30, 2, 1, 1, 2},     // cut at the right edge
    };
    std::string text;
    for (char c = 33; c != 127; ++c) {
        text += c;
    }
    for (const Case& k : cases) {
        TextCanvas string(varied(), k.width, k.height), characters(varied(), k.width, k.height);
        string.renderer.draw_string_scaled(k.x, k.y, text.c_str(), k.scale, k.spacing);
        const int32_t advance = (6 + k.spacing) * k.scale;
        for (size_t i = 0; i < text.size(); ++i) {
            characters.renderer.draw_char_scaled(k.x + static_cast<int32_t>(i) * advance, k.y,
                                                 text[i], k.scale);
        }
        EXPECT_GT(characters.lit_count(), 0);
        EXPECT_EQ(string.bits, characters.bits)
            << "width " << k.width << ", x " << k.x << ", y " << k.y << ", scale " << k.scale;
        if (k.scale == 1) {
            TextCanvas unscaled(varied(), k.width, k.height);
            unscaled.renderer.draw_string(k.x, k.y, text, k.spacing);
            EXPECT_EQ(unscaled.bits, characters.bits) << "width " << k.width << ", x " << k.x;
        }
    }
}

TEST(Text, OnlyLightsPixels) {
    TextCanvas canvas(letters()), text_alone(letters());
    for (size_t i = 0; i < canvas.bits.size(); ++i) {
        canvas.bits[i] = static_cast<uint8_t>(0x5A ^ i);
    }
    const std::vector<uint8_t> before = canvas.bits;
    for (LowLevelRenderer* r : {&canvas.renderer, &text_alone.renderer}) {
        r->draw_string(1, 1, "ABAB", 0);
        r->draw_string_scaled(2, 10, "BA", 2, -1);
    }
    for (size_t i = 0; i < canvas.bits.size(); ++i) {
        ASSERT_EQ(canvas.bits[i], before[i] | text_alone.bits[i]) << "byte " << i;
    }
    const std::vector<uint8_t> once = canvas.bits;
    canvas.renderer.draw_string(1, 1, "ABAB", 0);
    EXPECT_EQ(canvas.bits, once);
}

// Cell positions that leave the 32-bit range are outside every buffer: they are
// dropped rather than wrapped round to the other side.
TEST(Text, PositionsBeyondThe32BitRangeDrawNothing) {
    TextCanvas canvas(solid());
    canvas.renderer.draw_char_vcol(int32_max - 2, 0, 'A');
    canvas.renderer.draw_char_scaled(int32_max - 150, 0, 'A', 100);
    canvas.renderer.draw_char_scaled(0, int32_max - 1, 'A', 2);
    canvas.renderer.draw_string(int32_max, 0, "AAAA", int32_max);
    EXPECT_EQ(canvas.lit_count(), 0);

    // Advance 2^31 - 1: the third cell lies at 2^32 - 2, which would wrap to x = -2.
    TextCanvas far(letters()), first_only(letters());
    far.renderer.draw_string_scaled(0, 0, "AAA", 1, int32_max - 6);
    far.renderer.draw_string(0, 0, "AAA", int32_max - 6);
    first_only.renderer.draw_char_vcol(0, 0, 'A');
    EXPECT_EQ(far.bits, first_only.bits);
}

// The overloads with `on`: false clears exactly what the lighting call lights, over every built-in
// font, scale and position the table holds, cut at the edges and at the 32-bit ends alike.
TEST(DarkText, ClearsExactlyThePixelsTheLightingCallLights) {
    const std::string text = std::string("Az09 ~") + '\x7f' + "\xC3";
    const int32_t positions[] = {int32_min, -13, -2, 0, 3, 9, 40, int32_max - 3};
    const int32_t scales[] = {0, 1, 2, 3, 6, 9, 200};
    const int32_t spacings[] = {-7, -6, -1, 0, 2};
    for (const NamedFont& font : built_in_fonts) {
        for (size_t i = 0; i < std::size(positions); ++i) {
            for (size_t j = 0; j < std::size(scales); ++j) {
                const int32_t x = positions[i];
                const int32_t s = scales[j];
                const int32_t y = positions[(i + j) % std::size(positions)];
                const int32_t spacing = spacings[(i + 2 * j) % std::size(spacings)];
                Canvas lit(45, 21);
                Canvas cleared(45, 21);
                lit.renderer.set_font(font.table);
                cleared.renderer.set_font(font.table);
                cleared.renderer.draw_filled_rectangle(0, 0, 45, 21, true);
                lit.renderer.draw_string(x, y / 4, text, spacing);
                cleared.renderer.draw_string(x, y / 4, text, spacing, false);
                lit.renderer.draw_string_scaled(y, x / 8, text.c_str(), s, spacing);
                cleared.renderer.draw_string_scaled(y, x / 8, text.c_str(), s, spacing, false);
                cleared.renderer.invert_rectangle(0, 0, 45, 21);
                ASSERT_EQ(lit.bits, cleared.bits)
                    << font.name << " at " << x << ", " << y << " scale " << s;
            }
        }
    }
}

TEST(DarkText, OpaqueTextWritesEachCellThenItsGlyph) {
    TextCanvas canvas(letters(), 20, 10);
    canvas.renderer.draw_string_opaque(1, 1, "AB", 1, false);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    "....................",
                                    ".##############.....",
                                    ".##############.....",
                                    "......##....###.....",
                                    "..###.##.###.##.....",
                                    "..###.##....###.....",
                                    "......##.###.##.....",
                                    "..###.##....###.....",
                                    ".##############.....",
                                    "....................",
                                }));
    TextCanvas scaled(letters(), 20, 10);
    scaled.renderer.draw_string_scaled_opaque(-3, -8, "A", 2, 2, true);
    scaled.renderer.draw_string_scaled_opaque(0, 0, "A", 2, -6, true);  // no cell: advance 0
    EXPECT_TRUE(matches_pattern(scaled.renderer, 0, 0,
                                {
                                    ".....##.............",
                                    ".....##.............",
                                    "#######.............",
                                    "#######.............",
                                    "##########..........",
                                    "##########..........",
                                    "##......##..........",
                                    "##......##..........",
                                    "##......##..........",
                                    "##......##..........",
                                }));
}

}  // namespace
