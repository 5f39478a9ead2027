// font_haiku: capitals and digits in rows 1..6 with tails below some capitals, a true
// lower case, and one open box standing in for the rare symbols.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

TEST(FontHaiku, RareSymbolsShareOnePlaceholderBox) {
    const GlyphBytes box{0x00, 0x7F, 0x40, 0x40, 0x7F, 0x00};
    for (char c : std::string("#%<>^`{}~\\")) {
        EXPECT_EQ(glyph(font_haiku, c), box) << c;
    }
    EXPECT_EQ(characters_where(font_haiku, "!\"$&'()*+,-./:;=?@[]_|",
                               [&](const GlyphBytes& bytes) { return bytes == box; }),
              "");
}

TEST(FontHaiku, CapitalsAndDigitsStandInRowsOneToSix) {
    for (char c : capitals_and_digits) {
        EXPECT_EQ(top_row(font_haiku, c), 1) << c;
        EXPECT_TRUE(lights_row(glyph(font_haiku, c), 6)) << c;
    }
}

TEST(FontHaiku, OnlyEightCapitalsTrailATailIntoRowSeven) {
    EXPECT_EQ(characters_where(font_haiku, capitals_and_digits,
                               [](const GlyphBytes& bytes) { return lights_row(bytes, 7); }),
              "CEJLMQSZ");
}

TEST(FontHaiku, ColumnZeroServesOnlyFiveLettersAndDigits) {
    const std::string users = characters_where(
        font_haiku, capitals_and_digits, [](const GlyphBytes& bytes) { return bytes[0] != 0; });
    EXPECT_EQ(users, "JMSTW");
    EXPECT_EQ(capitals_and_digits.size() - users.size(), 31u);
}

TEST(FontHaiku, LowerCaseHasXHeightAscendersAndDescenders) {
    EXPECT_EQ(lower_case_differing(font_haiku), lower_case);
    for (char c : std::string("acemnorsuvwxz")) {
        EXPECT_EQ(top_row(font_haiku, c), 3) << c;
        EXPECT_EQ(bottom_row(font_haiku, c), 6) << c;
    }
    for (char c : std::string("bdfhkl")) {
        EXPECT_EQ(top_row(font_haiku, c), 1) << c;
    }
    EXPECT_EQ(characters_where(font_haiku, lower_case,
                               [](const GlyphBytes& bytes) { return lights_row(bytes, 7); }),
              "gjpqy");
    EXPECT_EQ(characters_where(font_haiku, lower_case,
                               [](const GlyphBytes& bytes) { return lights_row(bytes, 0); }),
              "");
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
