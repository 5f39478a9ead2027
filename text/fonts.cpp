// Builds the thirteen font tables from their glyph sheets at compile time: by default as one
// object, the tables back to back in declaration order; with LLR_SEPARATE_FONTS each in its own
// file (font_5x5.cpp, ...), so that a program links only the fonts it uses, and this file holds
// only the list of them.
#include "fonts.h"

#include "font_5x5.h"
#include "font_7linedigital.h"
#include "font_BMplain.h"
#include "font_Blokus.h"
#include "font_HISKYF21.h"
#include "font_Minimum.h"
#include "font_SUPERDIG.h"
#include "font_acme_5_outlines.h"
#include "font_aztech.h"
#include "font_crackers.h"
#include "font_haiku.h"
#include "font_sloth.h"
#include "font_zxpix.h"

#ifdef LLR_SEPARATE_FONTS
#include "separate_font.h"

const NamedFont built_in_fonts[built_in_font_count] = {
    {"font_5x5", &separate_font<font_5x5_sheet>.bytes},
    {"font_7linedigital", &separate_font<font_7linedigital_sheet>.bytes},
    {"font_BMplain", &separate_font<font_BMplain_sheet>.bytes},
    {"font_Blokus", &separate_font<font_Blokus_sheet>.bytes},
    {"font_HISKYF21", &separate_font<font_HISKYF21_sheet>.bytes},
    {"font_Minimum", &separate_font<font_Minimum_sheet>.bytes},
    {"font_SUPERDIG", &separate_font<font_SUPERDIG_sheet>.bytes},
    {"font_acme_5_outlines", &separate_font<font_acme_5_outlines_sheet>.bytes},
    {"font_aztech", &separate_font<font_aztech_sheet>.bytes},
    {"font_crackers", &separate_font<font_crackers_sheet>.bytes},
    {"font_haiku", &separate_font<font_haiku_sheet>.bytes},
    {"font_sloth", &separate_font<font_sloth_sheet>.bytes},
    {"font_zxpix", &separate_font<font_zxpix_sheet>.bytes},
};
#else
namespace {

constexpr int font_count = built_in_font_count;

// One object, so that the tables lie back to back in declaration order.
struct FontBank {
    FontTable tables[font_count];
};

constexpr void copy_glyphs(const font_sheet::Glyphs& glyphs, FontTable& table) {
    for (int g = 0; g < 96; ++g) {
        for (int column = 0; column < 6; ++column) {
            table[g][column] = glyphs.bytes[g][column];
        }
    }
}

constexpr FontBank make_bank() {
    FontBank bank{};
    const font_sheet::Glyphs sheets[font_count] = {
        font_sheet::parse(font_5x5_sheet),      font_sheet::parse(font_7linedigital_sheet),
        font_sheet::parse(font_BMplain_sheet),  font_sheet::parse(font_Blokus_sheet),
        font_sheet::parse(font_HISKYF21_sheet), font_sheet::parse(font_Minimum_sheet),
        font_sheet::parse(font_SUPERDIG_sheet), font_sheet::parse(font_acme_5_outlines_sheet),
        font_sheet::parse(font_aztech_sheet),   font_sheet::parse(font_crackers_sheet),
        font_sheet::parse(font_haiku_sheet),    font_sheet::parse(font_sloth_sheet),
        font_sheet::parse(font_zxpix_sheet),
    };
    for (int f = 0; f < font_count; ++f) {
        copy_glyphs(sheets[f], bank.tables[f]);
    }
    return bank;
}

constexpr FontBank bank = make_bank();

}  // namespace

const FontTable& font_5x5 = bank.tables[0];
const FontTable& font_7linedigital = bank.tables[1];
const FontTable& font_BMplain = bank.tables[2];
const FontTable& font_Blokus = bank.tables[3];
const FontTable& font_HISKYF21 = bank.tables[4];
const FontTable& font_Minimum = bank.tables[5];
const FontTable& font_SUPERDIG = bank.tables[6];
const FontTable& font_acme_5_outlines = bank.tables[7];
const FontTable& font_aztech = bank.tables[8];
const FontTable& font_crackers = bank.tables[9];
const FontTable& font_haiku = bank.tables[10];
const FontTable& font_sloth = bank.tables[11];
const FontTable& font_zxpix = bank.tables[12];

const NamedFont built_in_fonts[built_in_font_count] = {
    {"font_5x5", &bank.tables[0]},      {"font_7linedigital", &bank.tables[1]},
    {"font_BMplain", &bank.tables[2]},  {"font_Blokus", &bank.tables[3]},
    {"font_HISKYF21", &bank.tables[4]}, {"font_Minimum", &bank.tables[5]},
    {"font_SUPERDIG", &bank.tables[6]}, {"font_acme_5_outlines", &bank.tables[7]},
    {"font_aztech", &bank.tables[8]},   {"font_crackers", &bank.tables[9]},
    {"font_haiku", &bank.tables[10]},   {"font_sloth", &bank.tables[11]},
    {"font_zxpix", &bank.tables[12]},
};
#endif
