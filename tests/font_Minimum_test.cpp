// font_Minimum: small capitals and digits in rows 1..5, with only a few tails below.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

TEST(FontMinimum, CapitalsAndDigitsFillRowsOneToFive) {
    for (char c : capitals_and_digits) {
        if (c != 'Q') {
            EXPECT_EQ(rows_used(font_Minimum, c), rows_between(1, 5)) << c;
        }
    }
    EXPECT_EQ(rows_used(font_Minimum, 'Q'), rows_between(1, 6));
}

TEST(FontMinimum, CapitalsAndDigitsAreFourOrFiveColumnsWideButIAndOne) {
    std::string narrow;
    for (char c : capitals_and_digits) {
        const int w = width(font_Minimum, c);
        EXPECT_GE(w, 3) << c;
        EXPECT_LE(w, 5) << c;
        if (w < 4) {
            narrow += c;
        }
    }
    EXPECT_EQ(narrow, "I1");
}

TEST(FontMinimum, LowerCaseRepeatsUpperCase) {
    EXPECT_EQ(lower_case_differing(font_Minimum), "");
}

TEST(FontMinimum, RowsZeroAndSevenStayDark) {
    for (int code = 32; code <= 127; ++code) {
        EXPECT_EQ(rows_used(font_Minimum, code) & 0x81, 0) << static_cast<char>(code);
    }
}

TEST(FontMinimum, OnlyTheTailsReachRowSix) {
    EXPECT_EQ(reaching_row(font_Minimum, 6), ",;Qq");
}

}  // namespace
