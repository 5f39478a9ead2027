// A built-in font as an object of its own, for builds with LLR_SEPARATE_FONTS: a firmware
// program then links only the tables it names. Each font's own file (font_5x5.cpp, ...) binds
// the font's name to its table here, and fonts.cpp lists them all.
#pragma once

#include "font_sheet.h"

// The table built from a glyph sheet; one object for each sheet, in whichever files name it.
template <const auto& sheet>
inline constexpr font_sheet::Glyphs separate_font = font_sheet::parse(sheet);
