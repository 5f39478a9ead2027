// The layout rules of font_5x5, font_7linedigital, font_BMplain and font_Blokus,
// checked over whole glyph sets rather than glyph by glyph, so that a stray pixel
// anywhere in a sheet shows up as the character that breaks the rule.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "pixel_pattern.h"
#include "text/fonts.h"

namespace {

using Bytes = std::array<uint8_t, 6>;

Bytes glyph(const FontTable& table, char c) {
    Bytes bytes{};
    std::memcpy(bytes.data(), table[c - 32], 6);
    return bytes;
}

// Bit j set when row j is lit in any column.
uint8_t rows_used(const FontTable& table, char c) {
    uint8_t rows = 0;
    for (uint8_t column : glyph(table, c)) {
        rows = static_cast<uint8_t>(rows | column);
    }
    return rows;
}

// Bit k set when column k has any lit pixel.
uint8_t columns_used(const FontTable& table, char c) {
    const Bytes bytes = glyph(table, c);
    uint8_t columns = 0;
    for (int k = 0; k < 6; ++k) {
        if (bytes[k] != 0) {
            columns = static_cast<uint8_t>(columns | (1u << k));
        }
    }
    return columns;
}

int lowest_bit(uint8_t mask) {
    for (int bit = 0; bit < 8; ++bit) {
        if (mask & (1u << bit)) {
            return bit;
        }
    }
    return -1;
}

int highest_bit(uint8_t mask) {
    for (int bit = 7; bit >= 0; --bit) {
        if (mask & (1u << bit)) {
            return bit;
        }
    }
    return -1;
}

int top_row(const FontTable& table, char c) {
    return lowest_bit(rows_used(table, c));
}
int bottom_row(const FontTable& table, char c) {
    return highest_bit(rows_used(table, c));
}
int width(const FontTable& table, char c) {
    const uint8_t columns = columns_used(table, c);
    return highest_bit(columns) - lowest_bit(columns) + 1;
}

// The printable characters 33..126 whose mask of used rows or columns has `bit`
// set, in code order.
std::string characters_using(uint8_t (*used)(const FontTable&, char), const FontTable& table,
                             int bit) {
    std::string found;
    for (char c = 33; c <= 126; ++c) {
        if (used(table, c) & (1u << bit)) {
            found += c;
        }
    }
    return found;
}

std::string reaching_row(const FontTable& table, int row) {
    return characters_using(rows_used, table, row);
}

std::string reaching_column(const FontTable& table, int column) {
    return characters_using(columns_used, table, column);
}

// Lower-case letters whose glyph is not a copy of their capital.
std::string lower_case_differing(const FontTable& table) {
    std::string found;
    for (char c = 'a'; c <= 'z'; ++c) {
        if (glyph(table, c) != glyph(table, static_cast<char>(c - 32))) {
            found += c;
        }
    }
    return found;
}

const std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string digits = "0123456789";
const std::string lower_case = "abcdefghijklmnopqrstuvwxyz";
const std::string letters_and_digits = capitals + lower_case + digits;

Picture picture_of(const FontTable& table, char c) {
    Canvas canvas(6, 8);
    const Bytes bytes = glyph(table, c);
    for (int32_t column = 0; column < 6; ++column) {
        for (int32_t row = 0; row < 8; ++row) {
            if ((bytes[column] >> row) & 1) {
                canvas.renderer.set_pixel(column, row, true);
            }
        }
    }
    return canvas.region(0, 0, 6, 8);
}

// None of these four fonts leaves a printable character blank.
TEST(FontsGroupOne, EveryPrintableCharacterIsDrawn) {
    const FontTable* const tables[] = {&font_5x5, &font_7linedigital, &font_BMplain, &font_Blokus};
    for (const FontTable* table : tables) {
        for (char c = 33; c <= 126; ++c) {
            EXPECT_NE(glyph(*table, c), Bytes{}) << c;
        }
    }
}

// ---------------------------------------------------------------- font_5x5

TEST(Font5x5, TellingGlyphs) {
    EXPECT_EQ(glyph(font_5x5, 'A'), (Bytes{0x7C, 0x24, 0x24, 0x24, 0x7C, 0x00}));
    EXPECT_EQ(glyph(font_5x5, '0'), (Bytes{0x7C, 0x64, 0x54, 0x4C, 0x7C, 0x00}));
    EXPECT_EQ(glyph(font_5x5, '!'), (Bytes{0x5C, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(glyph(font_5x5, '_'), (Bytes{0x40, 0x40, 0x40, 0x40, 0x40, 0x40}));
}

TEST(Font5x5, LowerCaseRepeatsUpperCase) {
    EXPECT_EQ(lower_case_differing(font_5x5), "");
}

// Every letter and digit fills the 5 x 5 box in rows 2..6 and columns 0..4 edge to
// edge; the 1 alone is three columns wide.
TEST(Font5x5, LettersAndDigitsFillTheirBox) {
    for (char c : letters_and_digits) {
        EXPECT_EQ(rows_used(font_5x5, c), 0x7C) << c;
        EXPECT_EQ(columns_used(font_5x5, c) & ~0x1F, 0) << c;
        EXPECT_EQ(width(font_5x5, c), c == '1' ? 3 : 5) << c;
    }
}

TEST(Font5x5, OnlyTheUnderscoreReachesColumnFive) {
    EXPECT_EQ(reaching_column(font_5x5, 5), "_");
}

TEST(Font5x5, FewGlyphsReachTheTopAndBottomRows) {
    EXPECT_EQ(reaching_row(font_5x5, 7), "$,;");
    EXPECT_EQ(reaching_row(font_5x5, 0), "*^`~");
}

// ---------------------------------------------------------------- font_7linedigital

// The seven segments as column bytes: each is a two-pixel bar, and the corner
// pixels where bars would meet stay dark.
struct Segment {
    char name;
    Bytes bytes;
};
const Segment segments[] = {
    {'a', {0x00, 0x01, 0x01, 0x00, 0x00, 0x00}},  // top bar
    {'b', {0x00, 0x00, 0x00, 0x06, 0x00, 0x00}},  // upper right
    {'c', {0x00, 0x00, 0x00, 0x30, 0x00, 0x00}},  // lower right
    {'d', {0x00, 0x40, 0x40, 0x00, 0x00, 0x00}},  // bottom bar
    {'e', {0x30, 0x00, 0x00, 0x00, 0x00, 0x00}},  // lower left
    {'f', {0x06, 0x00, 0x00, 0x00, 0x00, 0x00}},  // upper left
    {'g', {0x00, 0x08, 0x08, 0x00, 0x00, 0x00}},  // middle bar
};

// The names of the segments lit in a glyph, or "?" when it lights a pixel that
// is not part of a whole segment.
std::string segments_of(const FontTable& table, char c) {
    const Bytes bytes = glyph(table, c);
    Bytes rebuilt{};
    std::string names;
    for (const Segment& segment : segments) {
        bool whole = true;
        for (int k = 0; k < 6; ++k) {
            whole = whole && (bytes[k] & segment.bytes[k]) == segment.bytes[k];
        }
        if (whole) {
            names += segment.name;
            for (int k = 0; k < 6; ++k) {
                rebuilt[k] = static_cast<uint8_t>(rebuilt[k] | segment.bytes[k]);
            }
        }
    }
    return rebuilt == bytes ? names : "?";
}

TEST(Font7LineDigital, TellingGlyphs) {
    EXPECT_EQ(glyph(font_7linedigital, '8'), (Bytes{0x36, 0x49, 0x49, 0x36, 0x00, 0x00}));
    EXPECT_EQ(glyph(font_7linedigital, 'A'), (Bytes{0x36, 0x09, 0x09, 0x36, 0x00, 0x00}));
    EXPECT_EQ(picture_of(font_7linedigital, 'A'), (Picture{
                                                      ".##...",
                                                      "#..#..",
                                                      "#..#..",
                                                      ".##...",
                                                      "#..#..",
                                                      "#..#..",
                                                      "......",
                                                      "......",
                                                  }));
}

TEST(Font7LineDigital, LettersAndDigitsAreWholeSegments) {
    for (char c : letters_and_digits) {
        const std::string lit = segments_of(font_7linedigital, c);
        EXPECT_NE(lit, "?") << c;
        EXPECT_NE(lit, "") << c;
    }
}

// The digits as a seven-segment display shows them.
TEST(Font7LineDigital, DigitsUseTheUsualSegments) {
    const char* expected[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(segments_of(font_7linedigital, static_cast<char>('0' + d)), expected[d]) << d;
    }
}

TEST(Font7LineDigital, StaysInColumnsZeroToThreeAndRowsZeroToSix) {
    EXPECT_EQ(reaching_column(font_7linedigital, 4), "");
    EXPECT_EQ(reaching_column(font_7linedigital, 5), "");
    EXPECT_EQ(reaching_row(font_7linedigital, 7), "");
}

TEST(Font7LineDigital, SharedSegmentPatterns) {
    EXPECT_EQ(glyph(font_7linedigital, 'O'), glyph(font_7linedigital, '0'));
    EXPECT_EQ(glyph(font_7linedigital, 'o'), glyph(font_7linedigital, '0'));
    for (char c : std::string("KXkx")) {
        EXPECT_EQ(glyph(font_7linedigital, c), glyph(font_7linedigital, 'H')) << c;
    }
}

// Only six letters have a seven-segment lower-case form of their own.
TEST(Font7LineDigital, LowerCaseRepeatsUpperCaseExceptSix) {
    EXPECT_EQ(lower_case_differing(font_7linedigital), "abghly");
}

// ---------------------------------------------------------------- font_BMplain

// Capitals and digits stay within columns 0..4 and rows 1..5; the tail of Q
// alone drops into row 6.
TEST(FontBMplain, CapitalsAndDigitsInFiveByFive) {
    for (char c : capitals + digits) {
        EXPECT_EQ(columns_used(font_BMplain, c) & ~0x1F, 0) << c;
        EXPECT_EQ(top_row(font_BMplain, c), 1) << c;
        EXPECT_EQ(bottom_row(font_BMplain, c), c == 'Q' ? 6 : 5) << c;
    }
}

// x-height rows 2..5; ascenders begin in row 1, and g, j, p, q, y alone descend
// into row 6.
TEST(FontBMplain, TrueLowerCase) {
    EXPECT_EQ(lower_case_differing(font_BMplain), lower_case);
    const std::string ascending = "bdfhijklt";  // the dots of i and j sit in row 1
    const std::string descending = "gjpqy";
    for (char c : lower_case) {
        const bool tall = ascending.find(c) != std::string::npos;
        EXPECT_EQ(top_row(font_BMplain, c), tall ? 1 : 2) << c;
        const bool deep = descending.find(c) != std::string::npos;
        EXPECT_EQ(bottom_row(font_BMplain, c), deep ? 6 : 5) << c;
    }
}

TEST(FontBMplain, RowSevenUnusedAndColumnFiveRare) {
    EXPECT_EQ(reaching_row(font_BMplain, 7), "");
    EXPECT_EQ(reaching_column(font_BMplain, 5), "%&a");
}

TEST(FontBMplain, WideLowerCaseA) {
    EXPECT_EQ(picture_of(font_BMplain, 'a'), (Picture{
                                                 "......",
                                                 "......",
                                                 ".###..",
                                                 "....#.",
                                                 ".####.",
                                                 "#...##",
                                                 "......",
                                                 "......",
                                             }));
}

// ---------------------------------------------------------------- font_Blokus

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
    EXPECT_NE(glyph(font_Blokus, '/'), Bytes{});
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
