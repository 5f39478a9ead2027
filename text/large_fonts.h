// The larger built-in fonts, in the font format of font.h (draw_text):
//
//   font_text_6x12, font_text_8x13    text: printable ASCII, Latin-1 and the euro sign, from the
//                                     public-domain X11 misc fonts 6x12 and 8x13
//   font_digits_24, font_digits_32    readouts: digits 24 and 32 pixels tall (up to 17 and 22
//                                     wide, one advance for all), the space, % + - . / : C F and
//                                     the degree sign, rendered from DejaVu Sans Mono Bold
//                                     (Bitstream Vera licence, in their headers)
//
// Each lives in a header of its own named after it (font_text_6x12.h, ...), which
// scripts/convert-fonts writes from Debian's font files, so firmware takes in only the fonts it
// includes. This list is for programs that offer them by name (scene files, whose C++ export
// includes NAME.h).
#pragma once

#include <cstdint>

#include "font.h"

struct NamedLargeFont {
    const char* name;
    const Font* font;
};
constexpr int32_t large_font_count = 4;
extern const NamedLargeFont large_fonts[large_font_count];
