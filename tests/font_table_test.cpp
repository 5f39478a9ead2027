// What every font table is checked for, as one table of the fonts' shared properties, and the
// sheet format they are written in. What is particular to one font is in
// font_particulars_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "glyph_metrics.h"
#include "text/font_sheet.h"

namespace {

// Characters that stand in rows top to bottom.
struct Rows {
    std::string characters;
    int top;
    int bottom;
};

struct FontFacts {
    const char* name;  // as built_in_fonts names it
    const FontTable* table;
    // Printable codes left blank, besides space and 127, which no font draws.
    std::string blank_printable_codes;
    // Printable codes that all show one stand-in glyph, and that glyph.
    std::string placeholder_codes;
    GlyphBytes placeholder;
    // Lower-case letters that are not a copy of their capital.
    std::string lower_case_of_its_own;
    // Each group lights every row from its top to its bottom; the groups take in every capital
    // and digit once. Empty where the shapes leave gaps (seven segments).
    std::vector<Rows> capitals_and_digits;
    // Each group's glyphs start at its top row and end at its bottom one (a dot may leave a gap);
    // the groups take in every lower-case letter once. Empty where lower case is upper case.
    std::vector<Rows> lower_case;
    // Rows and columns no glyph lights, as masks (bit j: row or column j).
    uint8_t dark_rows;
    uint8_t dark_columns;
};

const std::string x_height_letters = "acemnorsuvwxz";

// clang-format off
const FontFacts fonts[] = {
    {"font_5x5", &font_5x5, "", "", {}, "",
     {{capitals_and_digits, 2, 6}},
     {},
     0x00, 0x00},
    {"font_7linedigital", &font_7linedigital, "", "", {}, "abghly",
     {},
     {},
     0x80, 0x30},
    {"font_BMplain", &font_BMplain, "", "", {}, lower_case,
     {{"ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789", 1, 5}, {"Q", 1, 6}},
     {{x_height_letters, 2, 5}, {"bdfhiklt", 1, 5}, {"gpqy", 2, 6}, {"j", 1, 6}},
     0x80, 0x00},
    {"font_Blokus", &font_Blokus, "", "", {}, lower_case,
     {{"ABCDEFGHIJKLMNOPRSTUVWXYZ268", 1, 6}, {"Q", 1, 7}, {"01", 3, 6}, {"34579", 3, 7}},
     {{x_height_letters, 3, 6}, {"bdfhkl", 0, 6}, {"it", 1, 6}, {"gpqy", 3, 7}, {"j", 1, 7}},
     0x00, 0x00},
    {"font_HISKYF21", &font_HISKYF21, "", "^`{}~", {0x00, 0x7F, 0x41, 0x7F, 0x00, 0x00}, "",
     {{capitals_and_digits, 2, 6}},
     {},
     0x00, 0x00},
    {"font_Minimum", &font_Minimum, "", "", {}, "",
     {{"ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789", 1, 5}, {"Q", 1, 6}},
     {},
     0x81, 0x20},
    {"font_SUPERDIG", &font_SUPERDIG, "#%*^`{|}~", "", {}, "",
     {{capitals_and_digits, 2, 6}},
     {},
     0x01, 0x00},
    {"font_acme_5_outlines", &font_acme_5_outlines, "", "", {}, "",
     {{capitals_and_digits, 0, 6}},
     {},
     0x00, 0x00},
    {"font_aztech", &font_aztech, "~", "", {}, lower_case,
     {{capitals_and_digits, 1, 5}},
     {{x_height_letters, 3, 5}, {"bdfhikl", 1, 5}, {"t", 2, 5}, {"gpqy", 3, 7}, {"j", 1, 7}},
     0x00, 0x00},
    {"font_crackers", &font_crackers, "", "", {}, lower_case,
     {{capitals_and_digits, 1, 6}},
     {{lower_case, 2, 6}},
     0x01, 0x00},
    {"font_haiku", &font_haiku, "", "#%<>\\^`{}~", {0x00, 0x7F, 0x40, 0x40, 0x7F, 0x00}, lower_case,
     {{"ABDFGHIKNOPRTUVWXY0123456789", 1, 6}, {"CEJLMQSZ", 1, 7}},
     {{x_height_letters, 3, 6}, {"bdfhikl", 1, 6}, {"t", 2, 6}, {"gpqy", 3, 7}, {"j", 1, 7}},
     0x00, 0x00},
    // Old-style figures: 0, 1 and 2 keep to the body, 6 and 8 rise, the others hang below.
    {"font_sloth", &font_sloth, "", "", {}, "abdefghiknrstuxyz",
     {{"ACDEFGHIKMNOTUVWXY012", 2, 4}, {"BLRSZ68", 0, 4}, {"JPQ34579", 2, 6}},
     {{x_height_letters, 2, 4}, {"bdfhiklt", 0, 4}, {"gjpqy", 2, 6}},
     0x80, 0x00},
    {"font_zxpix", &font_zxpix, "", "", {}, lower_case,
     {{capitals_and_digits, 0, 5}},
     {{x_height_letters, 1, 5}, {"bdfhiklt", 0, 5}, {"gpqy", 1, 7}, {"j", 0, 7}},
     0x00, 0x00},
};
// clang-format on

const FontFacts* facts_of(const NamedFont& font) {
    for (const FontFacts& facts : fonts) {
        if (std::string(facts.name) == font.name) {
            return &facts;
        }
    }
    return nullptr;
}

// Runs check(table, facts) for every built-in font, its name in every failure message.
template <typename Check>
void for_each_font(Check check) {
    for (const NamedFont& font : built_in_fonts) {
        SCOPED_TRACE(font.name);
        const FontFacts* facts = facts_of(font);
        if (facts == nullptr) {
            ADD_FAILURE() << font.name << " has no row in the table of font facts";
            continue;
        }
        check(*font.table, *facts);
    }
}

// Whether the groups take in each character of `all` exactly once.
bool partition(const std::vector<Rows>& groups, std::string all) {
    std::string covered;
    for (const Rows& group : groups) {
        covered += group.characters;
    }
    std::sort(covered.begin(), covered.end());
    std::sort(all.begin(), all.end());
    return covered == all;
}

TEST(FontTables, EveryBuiltInFontHasOneRowOfFactsUnderItsTableName) {
    EXPECT_EQ(std::size(fonts), static_cast<size_t>(built_in_font_count));
    for_each_font([](const FontTable& table, const FontFacts& facts) {
        EXPECT_EQ(&table, facts.table) << "the name is given to another table";
    });
}

TEST(FontTables, LieBackToBackInOrder) {
    for (int32_t i = 0; i < built_in_font_count; ++i) {
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(built_in_fonts[i].table),
                  reinterpret_cast<const uint8_t*>(built_in_fonts[0].table) + 576 * i)
            << built_in_fonts[i].name;
    }
}

TEST(FontTables, SpaceAndDeleteAreBlankEverywhere) {
    for_each_font([](const FontTable& table, const FontFacts&) {
        EXPECT_EQ(glyph(table, ' '), GlyphBytes{});
        EXPECT_EQ(glyph(table, 127), GlyphBytes{});
    });
}

TEST(FontTables, ExactlyTheListedPrintableCodesAreBlankOrThePlaceholder) {
    for_each_font([](const FontTable& table, const FontFacts& facts) {
        EXPECT_EQ(characters_where(table, printable, blank), facts.blank_printable_codes);
        if (!facts.placeholder_codes.empty()) {
            EXPECT_EQ(characters_where(
                          table, printable,
                          [&](const GlyphBytes& bytes) { return bytes == facts.placeholder; }),
                      facts.placeholder_codes);
        }
    });
}

TEST(FontTables, LowerCaseCopiesTheCapitalsExceptTheListedLetters) {
    for_each_font([](const FontTable& table, const FontFacts& facts) {
        EXPECT_EQ(lower_case_differing(table), facts.lower_case_of_its_own);
    });
}

TEST(FontTables, CapitalsAndDigitsLightEveryRowOfTheirGroup) {
    for_each_font([](const FontTable& table, const FontFacts& facts) {
        if (facts.capitals_and_digits.empty()) {
            return;
        }
        EXPECT_TRUE(partition(facts.capitals_and_digits, capitals_and_digits));
        for (const Rows& group : facts.capitals_and_digits) {
            for (char c : group.characters) {
                EXPECT_EQ(rows_used(table, c), rows_between(group.top, group.bottom)) << c;
            }
        }
    });
}

TEST(FontTables, LowerCaseStartsAndEndsOnTheRowsOfItsGroup) {
    for_each_font([](const FontTable& table, const FontFacts& facts) {
        if (facts.lower_case.empty()) {
            return;
        }
        EXPECT_TRUE(partition(facts.lower_case, lower_case));
        for (const Rows& group : facts.lower_case) {
            for (char c : group.characters) {
                EXPECT_EQ(top_row(table, c), group.top) << c;
                EXPECT_EQ(bottom_row(table, c), group.bottom) << c;
            }
        }
    });
}

TEST(FontTables, NoGlyphLightsTheListedRowsAndColumns) {
    for_each_font([](const FontTable& table, const FontFacts& facts) {
        uint8_t rows = 0;
        uint8_t columns = 0;
        for (int code = 32; code <= 127; ++code) {
            rows = static_cast<uint8_t>(rows | rows_used(table, code));
            columns = static_cast<uint8_t>(columns | columns_used(table, code));
        }
        EXPECT_EQ(static_cast<uint8_t>(~rows), facts.dark_rows);
        EXPECT_EQ(static_cast<uint8_t>(~columns & 0x3F), facts.dark_columns);
    });
}

// A sheet row with a character other than '#' or '.', a short row or a missing
// separator must be refused at compile time.
template <std::size_t N>
constexpr font_sheet::Error sheet_error(const char (&sheet)[N]) {
    return font_sheet::check(sheet);
}

TEST(FontSheet, RefusesMalformedSheets) {
    static_assert(sheet_error("") == font_sheet::Error::wrong_row_count);
    static_assert(sheet_error("#\n") == font_sheet::Error::row_too_short);
    static_assert(sheet_error("x") == font_sheet::Error::unknown_character);
    static_assert(sheet_error("......#") == font_sheet::Error::missing_separator);
    static_assert(sheet_error("......") == font_sheet::Error::row_too_short);
    SUCCEED();
}

}  // namespace
