// font_Blokus: decorative shapes over the whole cell, digits of three heights and a
// true lower case.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

TEST(FontBlokus, DigitsOfThreeHeights) {
    struct Height {
        const char* digits;
        int top;
        int bottom;
    };
    const Height heights[] = {{"01", 3, 6}, {"268", 1, 6}, {"34579", 3, 7}};
    for (const Height& height : heights) {
        for (const char* d = height.digits; *d != '\0'; ++d) {
            EXPECT_EQ(top_row(font_Blokus, *d), height.top) << *d;
            EXPECT_EQ(bottom_row(font_Blokus, *d), height.bottom) << *d;
        }
    }
}

// Capitals sit in rows 1..6; only the tail of Q leaves that band.
TEST(FontBlokus, CapitalsMostlyInRowsOneToSix) {
    for (char c : capitals) {
        EXPECT_EQ(top_row(font_Blokus, c), 1) << c;
        EXPECT_EQ(bottom_row(font_Blokus, c), c == 'Q' ? 7 : 6) << c;
    }
}

// x-height rows 3..6, ascenders of b, d, f, h, k and l from row 0 above the
// capitals, and descenders of g, j, p, q and y in row 7.
TEST(FontBlokus, TrueLowerCase) {
    EXPECT_EQ(lower_case_differing(font_Blokus), lower_case);
    const std::string ascending = "bdfhkl";
    const std::string dotted_or_short = "ijt";
    const std::string descending = "gjpqy";
    for (char c : lower_case) {
        int top = 3;
        if (ascending.find(c) != std::string::npos) {
            top = 0;
        } else if (dotted_or_short.find(c) != std::string::npos) {
            top = 1;
        }
        EXPECT_EQ(top_row(font_Blokus, c), top) << c;
        EXPECT_EQ(bottom_row(font_Blokus, c), descending.find(c) != std::string::npos ? 7 : 6) << c;
    }
}

TEST(FontBlokus, SlashAndBackslashShareAGlyph) {
    EXPECT_EQ(glyph(font_Blokus, '\\'), glyph(font_Blokus, '/'));
    EXPECT_NE(glyph(font_Blokus, '/'), GlyphBytes{});
}

// Decorative shapes spread over the whole cell: every row and column of it is
// lit by some glyph.
TEST(FontBlokus, UsesTheWholeCell) {
    for (int row = 0; row < 8; ++row) {
        EXPECT_NE(reaching_row(font_Blokus, row), "") << "row " << row;
    }
    for (int column = 0; column < 6; ++column) {
        EXPECT_NE(reaching_column(font_Blokus, column), "") << "column " << column;
    }
}

}  // namespace
