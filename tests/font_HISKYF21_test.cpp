// font_HISKYF21: capitals and digits in rows 2..6, the widest reaching column 5, and one
// hollow bar standing in for the codes it does not draw.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

TEST(FontHISKYF21, CapitalsAndDigitsFillRowsTwoToSix) {
    for (char c : capitals_and_digits) {
        EXPECT_EQ(rows_used(font_HISKYF21, c), rows_between(2, 6)) << c;
    }
}

TEST(FontHISKYF21, WideLettersReachColumnFive) {
    for (char c : std::string("ABHMO0")) {
        EXPECT_NE(glyph(font_HISKYF21, c)[5], 0) << c;
    }
}

TEST(FontHISKYF21, LowerCaseRepeatsUpperCase) {
    EXPECT_EQ(lower_case_differing(font_HISKYF21), "");
}

TEST(FontHISKYF21, UndrawnCodesShareTheHollowBar) {
    const GlyphBytes hollow_bar{0x00, 0x7F, 0x41, 0x7F, 0x00, 0x00};
    EXPECT_EQ(characters_where(font_HISKYF21, printable,
                               [&](const GlyphBytes& bytes) { return bytes == hollow_bar; }),
              "^`{}~");
}

}  // namespace
