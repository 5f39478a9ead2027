// font_5x5: the 5 x 5 box of its letters and digits, and the few glyphs that leave it.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

TEST(Font5x5, TellingGlyphs) {
    EXPECT_EQ(glyph(font_5x5, 'A'), (GlyphBytes{0x7C, 0x24, 0x24, 0x24, 0x7C, 0x00}));
    EXPECT_EQ(glyph(font_5x5, '0'), (GlyphBytes{0x7C, 0x64, 0x54, 0x4C, 0x7C, 0x00}));
    EXPECT_EQ(glyph(font_5x5, '!'), (GlyphBytes{0x5C, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(glyph(font_5x5, '_'), (GlyphBytes{0x40, 0x40, 0x40, 0x40, 0x40, 0x40}));
}

// Every letter and digit fills columns 0..4 edge to edge (its rows 2..6 are in the table of
// font facts); the 1 alone is three columns wide.
TEST(Font5x5, LettersAndDigitsFillColumnsZeroToFour) {
    for (char c : letters_and_digits) {
        EXPECT_EQ(columns_used(font_5x5, c) & ~0x1F, 0) << c;
        EXPECT_EQ(width(font_5x5, c), c == '1' ? 3 : 5) << c;
    }
}

TEST(Font5x5, OnlyTheUnderscoreReachesColumnFive) {
    EXPECT_EQ(reaching_column(font_5x5, 5), "_");
}

TEST(Font5x5, FewGlyphsReachTheTopAndBottomRows) {
    EXPECT_EQ(reaching_row(font_5x5, 7), "$,;");
    EXPECT_EQ(reaching_row(font_5x5, 0), "*^`~");
}

}  // namespace
