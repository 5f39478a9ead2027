// font_haiku: capitals and digits in rows 1..6 with tails below some capitals, a true
// lower case, and one open box standing in for the rare symbols.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

TEST(FontHaiku, ColumnZeroServesOnlyFiveLettersAndDigits) {
    const std::string users = characters_where(
        font_haiku, capitals_and_digits, [](const GlyphBytes& bytes) { return bytes[0] != 0; });
    EXPECT_EQ(users, "JMSTW");
    EXPECT_EQ(capitals_and_digits.size() - users.size(), 31u);
}

TEST(FontHaiku, TailOfCapitalL) {
    EXPECT_TRUE(draws(font_haiku, "L", 6,
                      {
                          "......",
                          ".#....",
                          ".#....",
                          ".#....",
                          ".#....",
                          ".#....",
                          ".####.",
                          ".....#",
                      }));
}

}  // namespace
