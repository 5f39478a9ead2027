// The glyph tables text is drawn with, and the built-in ones.
//
// A FontTable holds 96 glyphs for the character codes 32 to 127 (glyph index =
// code - 32). Each glyph is a 6 x 8 cell stored as 6 column bytes, left to right;
// bit j of a column byte is row j counted from the top (bit 0 = top row), and a
// set bit is a lit pixel. Space and code 127 are blank in every font.
//
// The thirteen built-in tables are built from the glyph sheets in text/ (text/fonts.cpp)
// and laid out one after another, 576 bytes apart, in the order declared below; built with
// LLR_SEPARATE_FONTS, each is an object of its own instead, placed where the linker puts it,
// and a program links only the tables it names.
#pragma once

#include <cstdint>

using FontTable = uint8_t[96][6];

extern const FontTable& font_5x5;
extern const FontTable& font_7linedigital;
extern const FontTable& font_BMplain;
extern const FontTable& font_Blokus;
extern const FontTable& font_HISKYF21;
extern const FontTable& font_Minimum;
extern const FontTable& font_SUPERDIG;
extern const FontTable& font_acme_5_outlines;
extern const FontTable& font_aztech;
extern const FontTable& font_crackers;
extern const FontTable& font_haiku;
extern const FontTable& font_sloth;
extern const FontTable& font_zxpix;

// Every built-in table with its name, in the order they are laid out: for programs that
// offer the fonts by name, such as a specimen sheet or a font picker.
struct NamedFont {
    const char* name;
    const FontTable* table;
};
constexpr int32_t built_in_font_count = 13;
extern const NamedFont built_in_fonts[built_in_font_count];
