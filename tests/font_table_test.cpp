// What holds across all thirteen font tables, and the sheet format they are written in.
#include <gtest/gtest.h>

#include "glyph_metrics.h"
#include "text/font_sheet.h"

namespace {

struct FontRow {
    const char* name;
    const FontTable* table;
    const char* blank_printable_codes;  // besides space and 127, which no font draws
};

const FontRow all_fonts[] = {
    {"5x5", &font_5x5, ""},
    {"7linedigital", &font_7linedigital, ""},
    {"BMplain", &font_BMplain, ""},
    {"Blokus", &font_Blokus, ""},
    {"HISKYF21", &font_HISKYF21, ""},
    {"Minimum", &font_Minimum, ""},
    {"SUPERDIG", &font_SUPERDIG, "#%*^`{|}~"},
    {"acme_5_outlines", &font_acme_5_outlines, ""},
    {"aztech", &font_aztech, "~"},
    {"crackers", &font_crackers, ""},
    {"haiku", &font_haiku, ""},
    {"sloth", &font_sloth, ""},
    {"zxpix", &font_zxpix, ""},
};

TEST(FontTables, ListedByTheirTableNamesInLayoutOrder) {
    ASSERT_EQ(std::size(all_fonts), static_cast<size_t>(built_in_font_count));
    for (size_t i = 0; i < std::size(all_fonts); ++i) {
        EXPECT_EQ(std::string(built_in_fonts[i].name), std::string("font_") + all_fonts[i].name);
        EXPECT_EQ(built_in_fonts[i].table, all_fonts[i].table) << all_fonts[i].name;
    }
}

TEST(FontTables, LieBackToBackInOrder) {
    for (size_t i = 0; i < std::size(all_fonts); ++i) {
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(all_fonts[i].table),
                  reinterpret_cast<const uint8_t*>(all_fonts[0].table) + 576 * i)
            << all_fonts[i].name;
    }
}

TEST(FontTables, SpaceAndDeleteAreBlankEverywhere) {
    for (const FontRow& font : all_fonts) {
        EXPECT_EQ(glyph(*font.table, ' '), GlyphBytes{}) << font.name;
        EXPECT_EQ(glyph(*font.table, 127), GlyphBytes{}) << font.name;
    }
}

// Only SUPERDIG and aztech leave printable codes undrawn; every other font draws
// all of 33..126.
TEST(FontTables, ExactlyTheListedPrintableCodesAreBlank) {
    for (const FontRow& font : all_fonts) {
        EXPECT_EQ(characters_where(*font.table, printable, blank), font.blank_printable_codes)
            << font.name;
    }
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
