// Builds the font tables of the list in font_table.h from their glyph sheets at compile time: by
// default as one object, the tables back to back in the order of the list; with LLR_SEPARATE_FONTS
// each in its own file (font_5x5.cpp, ...), so that a program links only the fonts it uses, and
// this file holds only the named list of them.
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

#define NAMED_FONT(name) {"font_" #name, &separate_font<font_##name##_sheet>.bytes},
const NamedFont built_in_fonts[built_in_font_count] = {LLR_BUILT_IN_FONTS(NAMED_FONT)};
#undef NAMED_FONT
#else
namespace {

// The place of each font in the bank: index_5x5, ...
#define FONT_INDEX(name) index_##name,
enum FontIndex { LLR_BUILT_IN_FONTS(FONT_INDEX) };
#undef FONT_INDEX

// One object, so that the tables lie back to back in the order of the list.
struct FontBank {
    FontTable tables[built_in_font_count];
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
#define PARSED_SHEET(name) font_sheet::parse(font_##name##_sheet),
    const font_sheet::Glyphs sheets[built_in_font_count] = {LLR_BUILT_IN_FONTS(PARSED_SHEET)};
#undef PARSED_SHEET
    for (int f = 0; f < built_in_font_count; ++f) {
        copy_glyphs(sheets[f], bank.tables[f]);
    }
    return bank;
}

constexpr FontBank bank = make_bank();

}  // namespace

#define FONT_REFERENCE(name) const FontTable& font_##name = bank.tables[index_##name];
LLR_BUILT_IN_FONTS(FONT_REFERENCE)
#undef FONT_REFERENCE

#define NAMED_FONT(name) {"font_" #name, &bank.tables[index_##name]},
const NamedFont built_in_fonts[built_in_font_count] = {LLR_BUILT_IN_FONTS(NAMED_FONT)};
#undef NAMED_FONT
#endif
