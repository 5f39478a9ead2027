/*
 * Checks text measurement in two ways. The first test draws each sample text with every built-in
 * font and compares the measured size with the box of pixels that the drawing lit, so drawing
 * itself is the reference. The later tests measure with a one-glyph font whose extents are known,
 * which lets expected sizes be worked out by hand for blanks, spacing, NULs and values past the
 * 32-bit range. Both routes end in the same size comparison, which reports the two sizes on a
 * mismatch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pixel_pattern.h"

namespace {

// The box from (x, y) to the rightmost and lowest lit pixel; 0 x 0 when nothing is lit.
TextSize lit_box_from(const Canvas& canvas, int32_t x, int32_t y) {
    // Starting from zero means a pixel left of x or above y never counts, since its distance is
    // zero or negative.
    TextSize box{0, 0};
    for (int32_t py = 0; py < canvas.renderer.height; ++py) {
        for (int32_t px = 0; px < canvas.renderer.width; ++px) {
            if (canvas.lit(px, py)) {
                // The distance is taken from x, not from the first lit column, so leading blanks
                // are included: with x = 3, a rightmost pixel at 7 gives a width of 5.
                box.width = std::max(box.width, px - x + 1);
                box.height = std::max(box.height, py - y + 1);
            }
        }
    }
    return box;
}

::testing::AssertionResult same_size(TextSize measured, TextSize lit) {
    if (measured.width == lit.width && measured.height == lit.height) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "measured " << measured.width << " x " << measured.height << ", drawing lit "
           << lit.width << " x " << lit.height;
}

// Blanks at either end, a text that lights nothing, glyphs that reach below the line, and codes
// without a glyph.
const std::vector<std::string> texts = {
    "Hello, World!",
    "  centred  ",
    " ",
    "",
    "gjpqy_",
    "|",
    "\x7f",
    "A\x80\x01",
    "1\x7f \x7f",
    std::string("\x21\x7e!~/\\()[]{}"),
};

TEST(MeasureString, EqualsTheBoxThatDrawingLightsForEveryFont) {
    const int32_t x = 3, y = 2;
    for (const NamedFont& font : built_in_fonts) {
        for (const std::string& text : texts) {
            for (int32_t scale = 1; scale <= 4; ++scale) {
                for (int32_t spacing = 0; spacing <= 3; ++spacing) {
                    // Room for every full cell plus one spare column, so the right edge cuts
                    // nothing off the lit box: three characters at scale 2 and spacing 1 need 3 +
                    // 3 * 7 * 2 + 1 = 46.
                    const int32_t width =
                        x + static_cast<int32_t>(text.size()) * (6 + spacing) * scale + 1;
                    Canvas canvas(width, y + 8 * scale + 1);
                    canvas.renderer.set_font(font.table);
                    canvas.renderer.draw_string_scaled(x, y, text.c_str(), scale, spacing);
                    EXPECT_TRUE(same_size(
                        canvas.renderer.measure_string_scaled(text.c_str(), scale, spacing),
                        lit_box_from(canvas, x, y)))
                        << font.name << " \"" << text << "\" scale " << scale << " spacing "
                        << spacing;
                    // The unscaled calls take no scale, so they can only be compared in this
                    // round.
                    if (scale == 1) {
                        Canvas plain(width, y + 9);
                        plain.renderer.set_font(font.table);
                        plain.renderer.draw_string(x, y, text, spacing);
                        EXPECT_TRUE(same_size(plain.renderer.measure_string(text, spacing),
                                              lit_box_from(plain, x, y)))
                            << font.name << " \"" << text << "\" spacing " << spacing;
                        // No text here holds a NUL, so the forms that stop at one agree.
                        Canvas from_literal(width, y + 9);
                        from_literal.renderer.set_font(font.table);
                        from_literal.renderer.draw_string(x, y, text.c_str(), spacing);
                        EXPECT_EQ(from_literal.bits, plain.bits) << font.name << " \"" << text;
                        EXPECT_TRUE(same_size(plain.renderer.measure_string(text.c_str(), spacing),
                                              lit_box_from(plain, x, y)))
                            << font.name << " \"" << text << "\" spacing " << spacing;
                    }
                }
            }
        }
    }
}

// A font of one glyph, 'A': columns 0 to 4 lit on rows 2 to 6, column 5 blank.
struct OneGlyphFont {
    FontTable table{};
    OneGlyphFont() {
        // Bit k of a byte is row k: 0x7C sets rows 2 to 6 and 0x24 rows 2 and 5. The lowest lit
        // row is 6 and the last lit column 4, hence 5 x 7 from the cell's corner.
        const uint8_t a[6] = {0x7C, 0x24, 0x24, 0x24, 0x7C, 0x00};
        for (int k = 0; k < 6; ++k) {
            table['A' - 32][k] = a[k];
        }
    }
};

struct RuleCase {
    const char* rule;
    std::string text;
    int32_t scale, spacing;
    TextSize size;
};

TEST(MeasureString, FollowsTheRuleForBlanksAndSpacing) {
    // Glyphs advance by (6 + spacing) * scale. "AA" at scale 2 and spacing 2 puts the second glyph
    // at 16, and its 10 lit columns end at 26. With spacing -10 the advance is -4, so the first
    // glyph reaches furthest right.
    const RuleCase cases[] = {
        {"a glyph's blank last column and rows do not count", "A", 1, 0, {5, 7}},
        {"its blank top rows do", "A", 1, 3, {5, 7}},
        {"trailing blanks and spacing add nothing", "A  ", 1, 3, {5, 7}},
        {"leading blanks count", " A", 1, 1, {12, 7}},
        {"spacing between glyphs counts", "AA", 1, 2, {13, 7}},
        {"scaled, the spacing grows with the glyphs", "AA", 2, 2, {26, 14}},
        {"a scale below 1 counts as 1", "A", -3, 0, {5, 7}},
        {"nothing lit, nothing measured", "  ", 2, 1, {0, 0}},
        {"the empty text", "", 1, 0, {0, 0}},
        {"glyphs on top of each other", "AA", 1, -6, {5, 7}},
        {"only what lies right of x counts", "AAA", 1, -10, {5, 7}},
    };
    OneGlyphFont font;
    // One pixel is enough, because measuring must not depend on the buffer's size.
    Canvas canvas(1, 1);
    canvas.renderer.set_font(font.table);
    for (const RuleCase& c : cases) {
        EXPECT_TRUE(same_size(
            canvas.renderer.measure_string_scaled(c.text.c_str(), c.scale, c.spacing), c.size))
            << c.rule;
        if (c.scale == 1) {
            EXPECT_TRUE(same_size(canvas.renderer.measure_string(c.text, c.spacing), c.size))
                << c.rule;
        }
    }
}

TEST(MeasureString, CountsNulsAsDrawingDoes) {
    OneGlyphFont font;
    Canvas canvas(1, 1);
    canvas.renderer.set_font(font.table);
    // The explicit length keeps the NUL and the second 'A', which then starts at 12 and ends at
    // 17; the C string form sees just the first glyph.
    const std::string text("A\0A", 3);
    EXPECT_TRUE(same_size(canvas.renderer.measure_string(text, 0), {17, 7}));
    EXPECT_TRUE(same_size(canvas.renderer.measure_string_scaled(text.c_str(), 1, 0), {5, 7}));
}

TEST(MeasureString, PinsSizesBeyondTheIntegerRange) {
    OneGlyphFont font;
    Canvas canvas(1, 1);
    canvas.renderer.set_font(font.table);
    // Unclamped, the width would be (12 + 5) * 2^30 and the height 7 * 2^30, both above the
    // largest int32_t.
    const TextSize size = canvas.renderer.measure_string_scaled("AAA", 1 << 30, 0);
    EXPECT_EQ(size.width, 2147483647);
    EXPECT_EQ(size.height, 2147483647);
    // Advances near 2^62 either way: positions that a plain sum would take past 64 bits.
    for (const int32_t spacing : {2147483647, -2147483647 - 1}) {
        const TextSize far = canvas.renderer.measure_string_scaled("AAAAAA", 2147483647, spacing);
        // Even with the negative spacing the first glyph alone is 5 * (2^31 - 1) wide, so both
        // directions end at the limit.
        EXPECT_EQ(far.width, 2147483647) << spacing;
        EXPECT_EQ(far.height, 2147483647) << spacing;
    }
    const std::string many(64, 'A');
    // The advance is -2^31 + 6, so the third glyph lies at -2^32 + 12; wrapped to 32 bits that
    // would be 12 and widen the result to 17.
    EXPECT_TRUE(same_size(canvas.renderer.measure_string(many, -2147483647 - 1), {5, 7}));
    EXPECT_TRUE(same_size(canvas.renderer.measure_string(many, 2147483647), {2147483647, 7}));
}

}  // namespace
