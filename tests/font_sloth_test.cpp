// font_sloth: wide, flat bodies in rows 2..4 with ascenders above and descenders below.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

TEST(FontSloth, LowerCaseRepeatsUpperCaseForNineLettersOnly) {
    EXPECT_EQ(lower_case_repeating(font_sloth), "cjlmopqvw");
}

// A flat body: rows 2 and 4 lit and the three rows together reaching columns 0 and 5.
bool has_wide_flat_body(const GlyphBytes& bytes) {
    GlyphBytes body{};
    for (int column = 0; column < 6; ++column) {
        body[column] = bytes[column] & 0x1C;
    }
    return lights_row(body, 2) && lights_row(body, 4) && first_column(body) == 0 &&
           last_column(body) == 5;
}

TEST(FontSloth, MostLettersAndDigitsSitOnAWideThreeRowBody) {
    const std::string all = capitals_and_digits + lower_case;
    const std::string flat = characters_where(font_sloth, all, has_wide_flat_body);
    EXPECT_GT(flat.size() * 2, all.size()) << flat;
    for (char c : all) {
        const GlyphBytes bytes = glyph(font_sloth, c);
        EXPECT_TRUE(lights_row(bytes, 2) || lights_row(bytes, 3)) << c << " has no body";
        EXPECT_FALSE(lights_row(bytes, 7)) << c;
    }
}

TEST(FontSloth, AscendersAndDescendersStretchTwoRows) {
    for (char c : std::string("bdhklt")) {
        EXPECT_EQ(top_row(font_sloth, c), 0) << c;
        EXPECT_EQ(bottom_row(font_sloth, c), 4) << c;
    }
    for (char c : std::string("gjpqy")) {
        EXPECT_EQ(top_row(font_sloth, c), 2) << c;
        EXPECT_EQ(bottom_row(font_sloth, c), 6) << c;
    }
    for (char c : std::string("acemnorsuvwxz")) {
        EXPECT_EQ(top_row(font_sloth, c), 2) << c;
        EXPECT_EQ(bottom_row(font_sloth, c), 4) << c;
    }
}

// Old-style figures: 0, 1 and 2 keep to the body, 6 and 8 rise, the others hang below.
TEST(FontSloth, DigitsAreOldStyleFigures) {
    const auto rises = [](const GlyphBytes& bytes) { return top_row(bytes) == 0; };
    const auto hangs = [](const GlyphBytes& bytes) { return bottom_row(bytes) == 6; };
    EXPECT_EQ(characters_where(font_sloth, digits, rises), "68");
    EXPECT_EQ(characters_where(font_sloth, digits, hangs), "34579");
}

}  // namespace
