// font_Minimum: small capitals and digits in rows 1..5, with only a few tails below.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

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

TEST(FontMinimum, OnlyTheTailsReachRowSix) {
    EXPECT_EQ(reaching_row(font_Minimum, 6), ",;Qq");
}

}  // namespace
