// font_zxpix: capitals and digits over all six columns in rows 0..5, so that
// neighbours touch, and a true lower case.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

TEST(FontZxpix, TellingGlyphA) {
    EXPECT_EQ(glyph(font_zxpix, 'A'), (GlyphBytes{0x3E, 0x09, 0x09, 0x09, 0x09, 0x3E}));
}

TEST(FontZxpix, CapitalsAndDigitsFillAllSixColumns) {
    for (char c : capitals_and_digits) {
        const GlyphBytes bytes = glyph(font_zxpix, c);
        for (int column = 0; column < 6; ++column) {
            EXPECT_NE(bytes[column], 0) << c << " leaves column " << column << " empty";
        }
    }
}

TEST(FontZxpix, NeighboursTouchSixColumnsApart) {
    EXPECT_TRUE(draws(font_zxpix, "HIM", 6,
                      {
                          "#....########....#",
                          "#....#..#...##..##",
                          "######..#...#.##.#",
                          "#....#..#...#....#",
                          "#....#..#...#....#",
                          "#....########....#",
                          "..................",
                          "..................",
                      }));
}

TEST(FontZxpix, LowerCaseIsMostlyFiveColumnsWide) {
    const std::string five_wide = characters_where(
        font_zxpix, lower_case, [](const GlyphBytes& bytes) { return width(bytes) == 5; });
    EXPECT_GT(five_wide.size() * 2, lower_case.size()) << five_wide;
}

// The descenders (only these five letters reach below row 5) light both rows 6 and 7.
TEST(FontZxpix, DescendersLightRowsSixAndSeven) {
    for (char c : std::string("gjpqy")) {
        EXPECT_TRUE(lights_row(glyph(font_zxpix, c), 6)) << c;
        EXPECT_TRUE(lights_row(glyph(font_zxpix, c), 7)) << c;
    }
}

}  // namespace
