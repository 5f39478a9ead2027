// The glyph tables text is drawn with, and the built-in ones.
//
// A FontTable holds 96 glyphs for the character codes 32 to 127 (glyph index =
// code - 32). Each glyph is a 6 x 8 cell stored as 6 column bytes, left to right;
// bit j of a column byte is row j counted from the top (bit 0 = top row), and a
// set bit is a lit pixel. Space and code 127 are blank in every font.
//
// The built-in tables are built from the glyph sheets in text/ (text/fonts.cpp)
// and laid out one after another, 576 bytes apart, in the order of the list below; built with
// LLR_SEPARATE_FONTS, each is an object of its own instead, placed where the linker puts it,
// and a program links only the tables it names.
#pragma once

#include <cstdint>

using FontTable = uint8_t[96][6];

// The one list of the built-in fonts, in the order they are laid out: FONT(NAME) for each font
// font_NAME, whose glyphs are the sheet font_NAME_sheet of text/font_NAME.h. Everything that
// lists the fonts expands it.
// clang-format off
#define LLR_BUILT_IN_FONTS(FONT) \
    FONT(5x5) FONT(7linedigital) FONT(BMplain) FONT(Blokus) FONT(HISKYF21) FONT(Minimum) \
    FONT(SUPERDIG) FONT(acme_5_outlines) FONT(aztech) FONT(crackers) FONT(haiku) FONT(sloth) \
    FONT(zxpix)
// clang-format on

// extern const FontTable& font_5x5; and so on for each.
#define LLR_DECLARE_FONT(name) extern const FontTable& font_##name;
LLR_BUILT_IN_FONTS(LLR_DECLARE_FONT)
#undef LLR_DECLARE_FONT

// Every built-in table with its name, in the order they are laid out: for programs that
// offer the fonts by name, such as a specimen sheet or a font picker.
struct NamedFont {
    const char* name;
    const FontTable* table;
};
#define LLR_COUNT_FONT(name) +1
constexpr int32_t built_in_font_count = 0 LLR_BUILT_IN_FONTS(LLR_COUNT_FONT);
#undef LLR_COUNT_FONT
extern const NamedFont built_in_fonts[built_in_font_count];
