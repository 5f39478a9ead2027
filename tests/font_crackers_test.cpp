// font_crackers: heavy glyphs on three-pixel vertical strokes, row 0 always dark.
#include <gtest/gtest.h>

#include <algorithm>

#include "glyph_metrics.h"

namespace {

// The longest run of consecutive rows in which all of columns k..k+width-1 are lit.
int longest_solid_run(const GlyphBytes& bytes, int width) {
    int longest = 0;
    for (int k = 0; k + width <= 6; ++k) {
        uint8_t common = 0xFF;
        for (int column = k; column < k + width; ++column) {
            common &= bytes[column];
        }
        int run = 0;
        for (int row = 0; row < 8; ++row) {
            run = ((common >> row) & 1) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// Each letter and digit is built on a stroke three columns wide that stands at least two rows,
// and no stroke is wider: four lit columns side by side never stand two rows.
TEST(FontCrackers, VerticalStrokesAreThreePixelsWide) {
    for (char c : letters_and_digits) {
        const GlyphBytes bytes = glyph(font_crackers, c);
        EXPECT_GE(longest_solid_run(bytes, 3), 2) << c;
        EXPECT_LE(longest_solid_run(bytes, 4), 1) << c;
    }
}

TEST(FontCrackers, CapitalAndLowerCaseA) {
    EXPECT_TRUE(draws(font_crackers, "Aa", 7,
                      {
                          ".............",
                          "#####........",
                          "###..#.#####.",
                          "###..#......#",
                          "######.######",
                          "###..#.###..#",
                          "###..#..#####",
                          ".............",
                      }));
}

}  // namespace
