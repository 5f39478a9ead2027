// Properties of font_HISKYF21, font_Minimum, font_SUPERDIG and font_aztech that a
// user relies on when choosing one: letter heights, columns used, lower case, blanks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "text/fonts.h"

namespace {

using Bytes = std::array<uint8_t, 6>;

const std::string letters_and_digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

Bytes glyph(const FontTable& table, int code) {
    Bytes bytes{};
    std::memcpy(bytes.data(), table[code - 32], 6);
    return bytes;
}

// Bit j set when any column lights row j.
uint8_t rows_used(const FontTable& table, int code) {
    uint8_t rows = 0;
    for (uint8_t column : glyph(table, code)) {
        rows |= column;
    }
    return rows;
}

// Bit k set when column k lights any row.
uint8_t columns_used(const FontTable& table, int code) {
    const Bytes bytes = glyph(table, code);
    uint8_t columns = 0;
    for (int k = 0; k < 6; ++k) {
        if (bytes[k] != 0) {
            columns |= static_cast<uint8_t>(1u << k);
        }
    }
    return columns;
}

// Rows first to last inclusive, as a mask of row bits.
constexpr uint8_t rows_between(int first, int last) {
    return static_cast<uint8_t>(((1u << (last + 1)) - 1) & ~((1u << first) - 1));
}

int width(const FontTable& table, int code) {
    const uint8_t columns = columns_used(table, code);
    int first = 0;
    while (first < 6 && !(columns & (1u << first))) {
        ++first;
    }
    int last = 5;
    while (last >= 0 && !(columns & (1u << last))) {
        --last;
    }
    return last < first ? 0 : last - first + 1;
}

// The printable codes, 33 to 126, whose glyph satisfies `test`, in code order.
template <typename Test>
std::string codes_where(Test test) {
    std::string codes;
    for (int code = 33; code <= 126; ++code) {
        if (test(code)) {
            codes += static_cast<char>(code);
        }
    }
    return codes;
}

void expect_letters_and_digits_span_rows(const FontTable& table, int first, int last,
                                         const std::string& exceptions = "") {
    for (char c : letters_and_digits) {
        if (exceptions.find(c) == std::string::npos) {
            EXPECT_EQ(rows_used(table, c), rows_between(first, last)) << c;
        }
    }
}

void expect_lower_case_repeats_upper_case(const FontTable& table) {
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_EQ(glyph(table, c), glyph(table, c - 32)) << c;
    }
}

bool blank(const FontTable& table, int code) {
    return glyph(table, code) == Bytes{};
}

TEST(HISKYF21, CapitalsAndDigitsFillRowsTwoToSix) {
    expect_letters_and_digits_span_rows(font_HISKYF21, 2, 6);
}

TEST(HISKYF21, WideLettersReachColumnFive) {
    for (char c : std::string("ABHMO0")) {
        EXPECT_NE(glyph(font_HISKYF21, c)[5], 0) << c;
    }
}

TEST(HISKYF21, LowerCaseRepeatsUpperCase) {
    expect_lower_case_repeats_upper_case(font_HISKYF21);
}

TEST(HISKYF21, UndrawnCodesShareTheHollowBar) {
    const Bytes hollow_bar{0x00, 0x7F, 0x41, 0x7F, 0x00, 0x00};
    EXPECT_EQ(codes_where([&](int code) { return glyph(font_HISKYF21, code) == hollow_bar; }),
              "^`{}~");
}

TEST(Minimum, CapitalsAndDigitsFillRowsOneToFive) {
    expect_letters_and_digits_span_rows(font_Minimum, 1, 5, "Q");
    EXPECT_EQ(rows_used(font_Minimum, 'Q'), rows_between(1, 6));
}

TEST(Minimum, CapitalsAndDigitsAreFourOrFiveColumnsWideButIAndOne) {
    std::string narrow;
    for (char c : letters_and_digits) {
        const int w = width(font_Minimum, c);
        EXPECT_GE(w, 3) << c;
        EXPECT_LE(w, 5) << c;
        if (w < 4) {
            narrow += c;
        }
    }
    EXPECT_EQ(narrow, "I1");
}

TEST(Minimum, LowerCaseRepeatsUpperCase) {
    expect_lower_case_repeats_upper_case(font_Minimum);
}

TEST(Minimum, RowsZeroAndSevenStayDark) {
    for (int code = 32; code <= 127; ++code) {
        EXPECT_EQ(rows_used(font_Minimum, code) & 0x81, 0) << static_cast<char>(code);
    }
}

TEST(Minimum, OnlyTheTailsReachRowSix) {
    EXPECT_EQ(codes_where([](int code) { return (rows_used(font_Minimum, code) & 0x40) != 0; }),
              ",;Qq");
}

TEST(SUPERDIG, CapitalsAndDigitsFillRowsTwoToSix) {
    expect_letters_and_digits_span_rows(font_SUPERDIG, 2, 6);
}

// A run of exactly two lit pixels across row `row`, dark or the cell edge on both sides.
bool has_two_pixel_stroke(const FontTable& table, int code, int row) {
    const Bytes bytes = glyph(table, code);
    int run = 0;
    for (int k = 0; k <= 6; ++k) {
        const bool lit = k < 6 && ((bytes[k] >> row) & 1);
        if (lit) {
            ++run;
        } else if (run == 2) {
            return true;
        } else {
            run = 0;
        }
    }
    return false;
}

// The doubled strokes sit in the lower half: almost every letter and digit shows one in
// row 5 or 6.
TEST(SUPERDIG, LowerHalfCarriesTwoPixelStrokes) {
    int doubled = 0;
    for (char c : letters_and_digits) {
        if (has_two_pixel_stroke(font_SUPERDIG, c, 5) ||
            has_two_pixel_stroke(font_SUPERDIG, c, 6)) {
            ++doubled;
        }
    }
    EXPECT_GE(doubled, 30);
}

TEST(SUPERDIG, LowerCaseRepeatsUpperCase) {
    expect_lower_case_repeats_upper_case(font_SUPERDIG);
}

TEST(Aztech, CapitalsAndDigitsFillRowsOneToFive) {
    expect_letters_and_digits_span_rows(font_aztech, 1, 5);
}

// The face is set one column in from the left; only the four widest letters use column 0.
TEST(Aztech, ColumnZeroIsUsedByTheWideLettersOnly) {
    std::string in_column_zero;
    for (char c : letters_and_digits) {
        if (glyph(font_aztech, c)[0] != 0) {
            in_column_zero += c;
        }
    }
    EXPECT_EQ(in_column_zero, "AMVW");
}

TEST(Aztech, LowerCaseHasItsOwnShapes) {
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_NE(glyph(font_aztech, c), glyph(font_aztech, c - 32)) << c;
    }
}

TEST(Aztech, LowerCaseSitsOnXHeightWithAscendersAndDescenders) {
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
    EXPECT_EQ(covered, "abcdefghijklmnopqrstuvwxyz");
}

// Space and 127 are blank everywhere (font_table_test); among the printable codes only
// these draw nothing.
TEST(FontsGroup2, ExactlyTheListedPrintableCodesAreBlank) {
    struct Case {
        const char* name;
        const FontTable& table;
        const char* blanks;
    };
    const Case cases[] = {
        {"HISKYF21", font_HISKYF21, ""},
        {"Minimum", font_Minimum, ""},
        {"SUPERDIG", font_SUPERDIG, "#%*^`{|}~"},
        {"aztech", font_aztech, "~"},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(codes_where([&](int code) { return blank(entry.table, code); }), entry.blanks)
            << entry.name;
    }
}

}  // namespace
