// font_sloth: wide, flat bodies in rows 2..4 with ascenders above and descenders below.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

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
    }
}

}  // namespace
