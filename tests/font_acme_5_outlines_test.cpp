// font_acme_5_outlines: hollow frames with the character cut into them.
#include <gtest/gtest.h>

#include <string>

#include "glyph_metrics.h"

namespace {

TEST(FontAcme5Outlines, TellingGlyphs) {
    EXPECT_EQ(glyph(font_acme_5_outlines, 'A'), (GlyphBytes{0x7F, 0x41, 0x75, 0x41, 0x7F, 0x00}));
    EXPECT_EQ(glyph(font_acme_5_outlines, 'a'), (GlyphBytes{0x7F, 0x41, 0x75, 0x41, 0x7F, 0x00}));
    EXPECT_EQ(glyph(font_acme_5_outlines, '0'), (GlyphBytes{0x7F, 0x41, 0x5D, 0x41, 0x7F, 0x00}));
    EXPECT_EQ(glyph(font_acme_5_outlines, '_'), (GlyphBytes{0xE0, 0xA0, 0xA0, 0xA0, 0xA0, 0xE0}));
}

// Letters and digits are closed frames: the left and right columns and rows 0 and 6 fully
// lit, nothing in row 7, and the character carved out of the interior. Most frames are five
// columns wide; the letters that need four columns inside (H K M N W) are six wide.
TEST(FontAcme5Outlines, LettersAndDigitsAreClosedFrames) {
    const std::string wide = "HKMNW";
    for (char c : capitals_and_digits) {
        const GlyphBytes bytes = glyph(font_acme_5_outlines, c);
        const int right = wide.find(c) == std::string::npos ? 4 : 5;
        EXPECT_EQ(bytes[0], 0x7F) << c;
        EXPECT_EQ(bytes[right], 0x7F) << c;
        if (right == 4) {
            EXPECT_EQ(bytes[5], 0x00) << c;
        }
        for (int column = 1; column < right; ++column) {
            EXPECT_EQ(bytes[column] & 0xC1, 0x41) << c << " column " << column;
            EXPECT_NE(bytes[column], 0x7F) << c << " has no carving in column " << column;
        }
    }
}

TEST(FontAcme5Outlines, DrawnFromTheSheet) {
    EXPECT_TRUE(draws(font_acme_5_outlines, "A", 6,
                      {
                          "#####.",
                          "#...#.",
                          "#.#.#.",
                          "#...#.",
                          "#.#.#.",
                          "#.#.#.",
                          "#####.",
                          "......",
                      }));
}

}  // namespace
