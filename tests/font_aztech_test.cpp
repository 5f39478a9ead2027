// font_aztech: capitals and digits in rows 1..5 set one column in, and a true lower case
// with ascenders and descenders.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

// The face is set one column in from the left; only the four widest letters use column 0.
TEST(FontAztech, ColumnZeroIsUsedByTheWideLettersOnly) {
    EXPECT_EQ(characters_where(font_aztech, capitals_and_digits,
                               [](const GlyphBytes& bytes) { return bytes[0] != 0; }),
              "AMVW");
}

}  // namespace
