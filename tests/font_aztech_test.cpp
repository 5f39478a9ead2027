// font_aztech: capitals and digits in rows 1..5 set one column in, and a true lower case
// with ascenders and descenders.
#include <gtest/gtest.h>

#include <algorithm>

#include "glyph_metrics.h"

namespace {

TEST(FontAztech, CapitalsAndDigitsFillRowsOneToFive) {
    for (char c : capitals_and_digits) {
        EXPECT_EQ(rows_used(font_aztech, c), rows_between(1, 5)) << c;
    }
}

// The face is set one column in from the left; only the four widest letters use column 0.
TEST(FontAztech, ColumnZeroIsUsedByTheWideLettersOnly) {
    EXPECT_EQ(characters_where(font_aztech, capitals_and_digits,
                               [](const GlyphBytes& bytes) { return bytes[0] != 0; }),
              "AMVW");
}

TEST(FontAztech, LowerCaseHasItsOwnShapes) {
    EXPECT_EQ(lower_case_differing(font_aztech), lower_case);
}

TEST(FontAztech, LowerCaseSitsOnXHeightWithAscendersAndDescenders) {
    struct Case {
        const char* letters;
        int top;
        int bottom;
    };
    const Case cases[] = {
        {"acemnorsuvwxz", 3, 5},  // x-height only
        {"bdfhikl", 1, 5},        // ascender (or dot) from row 1
        {"t", 2, 5},              // the short ascender of t
        {"gpqy", 3, 7},           // descender to row 7
        {"j", 1, 7},              // dot and descender
    };
    std::string covered;  // each letter in exactly one case
    for (const Case& entry : cases) {
        for (const char* c = entry.letters; *c != '\0'; ++c) {
            EXPECT_EQ(rows_used(font_aztech, *c) & ~rows_between(entry.top, entry.bottom), 0) << *c;
            EXPECT_TRUE(rows_used(font_aztech, *c) & (1u << entry.top)) << *c;
            EXPECT_TRUE(rows_used(font_aztech, *c) & (1u << entry.bottom)) << *c;
            covered += *c;
        }
    }
    std::sort(covered.begin(), covered.end());
    EXPECT_EQ(covered, lower_case);
}

}  // namespace
