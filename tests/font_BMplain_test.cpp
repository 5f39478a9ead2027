// font_BMplain: plain 5 x 5 capitals and digits and a true lower case.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

TEST(FontBMplain, CapitalsAndDigitsStayInColumnsZeroToFour) {
    for (char c : capitals_and_digits) {
        // Bits 0 to 4 of the mask stand for columns 0 to 4, so a glyph that also lit column 5
        // would leave 0x20 and fail.
        EXPECT_EQ(columns_used(font_BMplain, c) & ~0x1F, 0) << c;
    }
}

TEST(FontBMplain, ColumnFiveIsRare) {
    // The match is exact: a glyph that starts or stops reaching column 5 fails it.
    EXPECT_EQ(reaching_column(font_BMplain, 5), "%&a");
}

TEST(FontBMplain, WideLowerCaseA) {
    // The tail in row 5 is the only pixel in column 5, which puts this letter in the list above.
    EXPECT_TRUE(draws(font_BMplain, "a", 6,
                      {
                          "......",
                          "......",
                          ".####.",
                          "#...#.",
                          "#...#.",
                          ".#####",
                          "......",
                          "......",
                      }));
}

}  // namespace
