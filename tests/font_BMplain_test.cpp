// font_BMplain: plain 5 x 5 capitals and digits and a true lower case.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

// Capitals and digits stay within columns 0..4 and rows 1..5; the tail of Q
// alone drops into row 6.
TEST(FontBMplain, CapitalsAndDigitsInFiveByFive) {
    for (char c : capitals_and_digits) {
        EXPECT_EQ(columns_used(font_BMplain, c) & ~0x1F, 0) << c;
        EXPECT_EQ(top_row(font_BMplain, c), 1) << c;
        EXPECT_EQ(bottom_row(font_BMplain, c), c == 'Q' ? 6 : 5) << c;
    }
}

// x-height rows 2..5; ascenders begin in row 1, and g, j, p, q, y alone descend
// into row 6.
TEST(FontBMplain, TrueLowerCase) {
    EXPECT_EQ(lower_case_differing(font_BMplain), lower_case);
    const std::string ascending = "bdfhijklt";  // the dots of i and j sit in row 1
    const std::string descending = "gjpqy";
    for (char c : lower_case) {
        const bool tall = ascending.find(c) != std::string::npos;
        EXPECT_EQ(top_row(font_BMplain, c), tall ? 1 : 2) << c;
        const bool deep = descending.find(c) != std::string::npos;
        EXPECT_EQ(bottom_row(font_BMplain, c), deep ? 6 : 5) << c;
    }
}

TEST(FontBMplain, RowSevenUnusedAndColumnFiveRare) {
    EXPECT_EQ(reaching_row(font_BMplain, 7), "");
    EXPECT_EQ(reaching_column(font_BMplain, 5), "%&a");
}

TEST(FontBMplain, WideLowerCaseA) {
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
