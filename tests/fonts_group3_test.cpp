// Properties of the crackers, haiku, sloth and zxpix fonts, checked on the table bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "pixel_pattern.h"
#include "text/fonts.h"

namespace {

using Bytes = std::array<uint8_t, 6>;

const std::string capitals_and_digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const std::string lower_case = "abcdefghijklmnopqrstuvwxyz";

// The index is the code minus 32, so 'A' (65) reads entry 33, and a code below 32 would read
// before the table. Copying the six column bytes into a std::array lets callers compare whole
// glyphs with ==.
Bytes glyph(const FontTable& table, char c) {
    Bytes bytes{};
    std::memcpy(bytes.data(), table[c - 32], 6);
    return bytes;
}

// Bit j set when any column of the glyph lights row j.
uint8_t rows_lit(const Bytes& bytes) {
    uint8_t rows = 0;
    for (uint8_t column : bytes) {
        rows |= column;
    }
    return rows;
}

// Scans up from bit 0, so the result is the smallest lit row number. Column bytes 0x3E and 0x09
// merge to 0x3F, which gives 0 here and 5 in bottom_row. A blank glyph gives -1, which no expected
// row in these tests equals.
int top_row(const Bytes& bytes) {
    const uint8_t rows = rows_lit(bytes);
    for (int row = 0; row < 8; ++row) {
        if ((rows >> row) & 1) {
            return row;
        }
    }
    return -1;
}

int bottom_row(const Bytes& bytes) {
    const uint8_t rows = rows_lit(bytes);
    for (int row = 7; row >= 0; --row) {
        if ((rows >> row) & 1) {
            return row;
        }
    }
    return -1;
}

bool lights_row(const Bytes& bytes, int row) {
    return (rows_lit(bytes) >> row) & 1;
}

// A blank glyph gives -1 here and in last_column, so a width computed as last minus first plus one
// comes out as 1 for it, not 0.
int first_column(const Bytes& bytes) {
    for (int column = 0; column < 6; ++column) {
        if (bytes[column] != 0) {
            return column;
        }
    }
    return -1;
}

int last_column(const Bytes& bytes) {
    for (int column = 5; column >= 0; --column) {
        if (bytes[column] != 0) {
            return column;
        }
    }
    return -1;
}

// The characters of `among` whose glyph satisfies `test`, in order.
template <typename Test>
std::string characters_where(const FontTable& table, const std::string& among, Test test) {
    // The result keeps the order of `among`, so an expected string must list its characters in
    // that same order.
    std::string found;
    for (char c : among) {
        if (test(glyph(table, c))) {
            found += c;
        }
    }
    return found;
}

// Copies glyphs into a canvas pixel by pixel, one cell every `advance` columns.
void blit(Canvas& canvas, const FontTable& table, const std::string& text, int32_t advance) {
    // Lit pixels are written and dark ones are skipped, so cells closer than six columns would
    // merge instead of erasing one another.
    for (size_t i = 0; i < text.size(); ++i) {
        const Bytes bytes = glyph(table, text[i]);
        for (int32_t column = 0; column < 6; ++column) {
            for (int32_t row = 0; row < 8; ++row) {
                if ((bytes[column] >> row) & 1) {
                    canvas.renderer.set_pixel(static_cast<int32_t>(i) * advance + column, row,
                                              true);
                }
            }
        }
    }
}

// Whether `text`, one cell every `advance` columns, draws exactly `expected` (8 rows).
::testing::AssertionResult draws(const FontTable& table, const std::string& text, int32_t advance,
                                 const Picture& expected) {
    // The canvas takes its width from the first expected row, so that row has to span the whole
    // text: two cells at an advance of 7 need 7 + 6 = 13 columns.
    Canvas canvas(static_cast<int32_t>(expected[0].size()), 8);
    blit(canvas, table, text, advance);
    return matches_pattern(canvas.renderer, 0, 0, expected);
}

void expect_true_lower_case(const FontTable& table) {
    for (char c : lower_case) {
        EXPECT_NE(glyph(table, c), glyph(table, static_cast<char>(c - 32))) << c;
    }
}

// Crackers ------------------------------------------------------------------------------

TEST(Crackers, NoGlyphLightsRowZero) {
    // The counter is an int because a signed char cannot reach 128 and the loop would not end; the
    // cast to char is made per glyph.
    for (int code = 32; code < 128; ++code) {
        EXPECT_FALSE(lights_row(glyph(font_crackers, static_cast<char>(code)), 0)) << code;
    }
}

TEST(Crackers, CapitalsAndDigitsFillRowsOneToSix) {
    for (char c : capitals_and_digits) {
        EXPECT_EQ(top_row(glyph(font_crackers, c)), 1) << c;
        EXPECT_EQ(bottom_row(glyph(font_crackers, c)), 6) << c;
    }
}

TEST(Crackers, LowerCaseIsTrueFiveRowsTallAndHasNoDescenders) {
    expect_true_lower_case(font_crackers);
    for (char c : lower_case) {
        EXPECT_EQ(top_row(glyph(font_crackers, c)), 2) << c;
        EXPECT_EQ(bottom_row(glyph(font_crackers, c)), 6) << c;
    }
}

// The longest run of consecutive rows in which all of columns k..k+width-1 are lit.
int longest_solid_run(const Bytes& bytes, int width) {
    // Slides a window of `width` columns over the cell and ANDs its bytes, which leaves the rows
    // where the whole window is lit. For the 'A' drawn below, columns 0 to 2 share rows 1 to 6
    // (0x7E), a run of 6 at width 3. At width 4 the windows share no more than rows 1 and 4
    // (0x12), which are not adjacent, so the longest run is 1.
    int longest = 0;
    for (int k = 0; k + width <= 6; ++k) {
        uint8_t common = 0xFF;
        for (int column = k; column < k + width; ++column) {
            common &= bytes[column];
        }
        int run = 0;
        for (int row = 0; row < 8; ++row) {
            run = ((common >> row) & 1) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// Each letter and digit is built on a stroke three columns wide that stands at least two rows,
// and no stroke is wider: four lit columns side by side never stand two rows.
TEST(Crackers, VerticalStrokesAreThreePixelsWide) {
    for (char c : capitals_and_digits + lower_case) {
        const Bytes bytes = glyph(font_crackers, c);
        EXPECT_GE(longest_solid_run(bytes, 3), 2) << c;
        EXPECT_LE(longest_solid_run(bytes, 4), 1) << c;
    }
}

// An advance of 7 leaves column 6 empty between two six-column cells, so 'a' starts at column 7 of
// the picture.
TEST(Crackers, CapitalAndLowerCaseA) {
    EXPECT_TRUE(draws(font_crackers, "Aa", 7,
                      {
                          ".............",
                          "#####........",
                          "###..#.#####.",
                          "###..#......#",
                          "######.######",
                          "###..#.###..#",
                          "###..#..#####",
                          ".............",
                      }));
}

// Haiku ---------------------------------------------------------------------------------

TEST(Haiku, RareSymbolsShareOnePlaceholderBox) {
    // 0x7F lights rows 0 to 6 in columns 1 and 4, and 0x40 joins them along row 6, so the box is
    // open at the top.
    const Bytes box{0x00, 0x7F, 0x40, 0x40, 0x7F, 0x00};
    for (char c : std::string("#%<>^`{}~\\")) {
        EXPECT_EQ(glyph(font_haiku, c), box) << c;
    }
    // The ten characters above and the 22 listed here make up the 32 ASCII punctuation marks, so a
    // mark that moves from one group to the other fails one of the two checks.
    EXPECT_EQ(characters_where(font_haiku, "!\"$&'()*+,-./:;=?@[]_|",
                               [&](const Bytes& bytes) { return bytes == box; }),
              "");
}

TEST(Haiku, CapitalsAndDigitsStandInRowsOneToSix) {
    for (char c : capitals_and_digits) {
        EXPECT_EQ(top_row(glyph(font_haiku, c)), 1) << c;
        // Row 6 is tested with lights_row, not as the bottom row, because the tailed capitals of
        // the next test go on to row 7.
        EXPECT_TRUE(lights_row(glyph(font_haiku, c), 6)) << c;
    }
}

TEST(Haiku, OnlyEightCapitalsTrailATailIntoRowSeven) {
    EXPECT_EQ(characters_where(font_haiku, capitals_and_digits,
                               [](const Bytes& bytes) { return lights_row(bytes, 7); }),
              "CEJLMQSZ");
}

TEST(Haiku, ColumnZeroServesOnlyFiveLettersAndDigits) {
    const std::string users = characters_where(font_haiku, capitals_and_digits,
                                               [](const Bytes& bytes) { return bytes[0] != 0; });
    EXPECT_EQ(users, "JMSTW");
    EXPECT_EQ(capitals_and_digits.size() - users.size(), 31u);
}

TEST(Haiku, LowerCaseHasXHeightAscendersAndDescenders) {
    expect_true_lower_case(font_haiku);
    for (char c : std::string("acemnorsuvwxz")) {
        EXPECT_EQ(top_row(glyph(font_haiku, c)), 3) << c;
        EXPECT_EQ(bottom_row(glyph(font_haiku, c)), 6) << c;
    }
    for (char c : std::string("bdfhkl")) {
        EXPECT_EQ(top_row(glyph(font_haiku, c)), 1) << c;
    }
    EXPECT_EQ(characters_where(font_haiku, lower_case,
                               [](const Bytes& bytes) { return lights_row(bytes, 7); }),
              "gjpqy");
    EXPECT_EQ(characters_where(font_haiku, lower_case,
                               [](const Bytes& bytes) { return lights_row(bytes, 0); }),
              "");
}

// One picture shows three of the rules above: the stem starts in row 1, it stands in column 1 and
// leaves column 0 dark, and the tail ends in row 7 at column 5.
TEST(Haiku, TailOfCapitalL) {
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

// Sloth ---------------------------------------------------------------------------------

TEST(Sloth, LowerCaseRepeatsUpperCaseForNineLettersOnly) {
    std::string repeated;
    for (char c : lower_case) {
        if (glyph(font_sloth, c) == glyph(font_sloth, static_cast<char>(c - 32))) {
            repeated += c;
        }
    }
    EXPECT_EQ(repeated, "cjlmopqvw");
}

// A flat body: rows 2 and 4 lit and the three rows together reaching columns 0 and 5.
bool has_wide_flat_body(const Bytes& bytes) {
    // 0x1C keeps bits 2, 3 and 4. Masking first means an ascender or a tail cannot supply the
    // width: a column byte of 0x03 becomes 0 and counts as empty, while 0x7C becomes 0x1C.
    Bytes body{};
    for (int column = 0; column < 6; ++column) {
        body[column] = bytes[column] & 0x1C;
    }
    return lights_row(body, 2) && lights_row(body, 4) && first_column(body) == 0 &&
           last_column(body) == 5;
}

TEST(Sloth, MostLettersAndDigitsSitOnAWideThreeRowBody) {
    const std::string all = capitals_and_digits + lower_case;
    const std::string flat = characters_where(font_sloth, all, has_wide_flat_body);
    // Doubling avoids a rounded half: of the 62 characters at least 32 must pass, since 31 * 2 =
    // 62 is not greater.
    EXPECT_GT(flat.size() * 2, all.size()) << flat;
    for (char c : all) {
        const Bytes bytes = glyph(font_sloth, c);
        EXPECT_TRUE(lights_row(bytes, 2) || lights_row(bytes, 3)) << c << " has no body";
        EXPECT_FALSE(lights_row(bytes, 7)) << c;
    }
}

TEST(Sloth, AscendersAndDescendersStretchTwoRows) {
    for (char c : std::string("bdhklt")) {
        EXPECT_EQ(top_row(glyph(font_sloth, c)), 0) << c;
        EXPECT_EQ(bottom_row(glyph(font_sloth, c)), 4) << c;
    }
    for (char c : std::string("gjpqy")) {
        EXPECT_EQ(top_row(glyph(font_sloth, c)), 2) << c;
        EXPECT_EQ(bottom_row(glyph(font_sloth, c)), 6) << c;
    }
    for (char c : std::string("acemnorsuvwxz")) {
        EXPECT_EQ(top_row(glyph(font_sloth, c)), 2) << c;
        EXPECT_EQ(bottom_row(glyph(font_sloth, c)), 4) << c;
    }
}

// Old-style figures: 0, 1 and 2 keep to the body, 6 and 8 rise, the others hang below.
TEST(Sloth, DigitsAreOldStyleFigures) {
    // A figure in neither result has row 0 dark, and row 6 dark as well given that no figure
    // lights row 7. That is how 0, 1 and 2 are covered, without a check that names them.
    const auto rises = [](const Bytes& bytes) { return top_row(bytes) == 0; };
    const auto hangs = [](const Bytes& bytes) { return bottom_row(bytes) == 6; };
    EXPECT_EQ(characters_where(font_sloth, "0123456789", rises), "68");
    EXPECT_EQ(characters_where(font_sloth, "0123456789", hangs), "34579");
}

// Zxpix ---------------------------------------------------------------------------------

TEST(Zxpix, TellingGlyphA) {
    // 0x3E lights rows 1 to 5 in the two outer columns; 0x09 lights rows 0 and 3 in the four
    // between, the roof and the crossbar. The parentheses around Bytes keep the commas inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(glyph(font_zxpix, 'A'), (Bytes{0x3E, 0x09, 0x09, 0x09, 0x09, 0x3E}));
}

TEST(Zxpix, CapitalsAndDigitsFillSixColumnsBySixRows) {
    for (char c : capitals_and_digits) {
        const Bytes bytes = glyph(font_zxpix, c);
        for (int column = 0; column < 6; ++column) {
            EXPECT_NE(bytes[column], 0) << c << " leaves column " << column << " empty";
        }
        EXPECT_EQ(top_row(bytes), 0) << c;
        EXPECT_EQ(bottom_row(bytes), 5) << c;
    }
}

TEST(Zxpix, NeighboursTouchSixColumnsApart) {
    EXPECT_TRUE(draws(font_zxpix, "HIM", 6,
                      {
                          "#....########....#",
                          "#....#..#...##..##",
                          "######..#...#.##.#",
                          "#....#..#...#....#",
                          "#....#..#...#....#",
                          "#....########....#",
                          "..................",
                          "..................",
                      }));
}

TEST(Zxpix, LowerCaseIsTrueAndMostlyFiveColumnsWide) {
    expect_true_lower_case(font_zxpix);
    const std::string five_wide = characters_where(font_zxpix, lower_case, [](const Bytes& bytes) {
        return last_column(bytes) - first_column(bytes) + 1 == 5;
    });
    EXPECT_GT(five_wide.size() * 2, lower_case.size()) << five_wide;
    for (char c : std::string("acemnorsuvwxz")) {
        EXPECT_EQ(top_row(glyph(font_zxpix, c)), 1) << c;
        EXPECT_EQ(bottom_row(glyph(font_zxpix, c)), 5) << c;
    }
    for (char c : std::string("bdfhklt")) {
        EXPECT_EQ(top_row(glyph(font_zxpix, c)), 0) << c;
    }
}

TEST(Zxpix, OnlyFiveLettersDescendIntoRowsSixAndSeven) {
    const auto descends = [](const Bytes& bytes) {
        return lights_row(bytes, 6) || lights_row(bytes, 7);
    };
    // The filter catches a character that lights either row; the loop below then demands both rows
    // of the five letters found.
    EXPECT_EQ(characters_where(font_zxpix, capitals_and_digits + lower_case, descends), "gjpqy");
    for (char c : std::string("gjpqy")) {
        EXPECT_TRUE(lights_row(glyph(font_zxpix, c), 6)) << c;
        EXPECT_TRUE(lights_row(glyph(font_zxpix, c), 7)) << c;
    }
}

}  // namespace
