// font_HISKYF21: capitals and digits in rows 2..6, the widest reaching column 5, and one
// hollow bar standing in for the codes it does not draw.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

TEST(FontHISKYF21, WideLettersReachColumnFive) {
    for (char c : std::string("ABHMO0")) {
        EXPECT_NE(glyph(font_HISKYF21, c)[5], 0) << c;
    }
}

}  // namespace
