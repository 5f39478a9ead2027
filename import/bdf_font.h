// BDF bitmap fonts: the plain-text format of glyph bitmaps, read line by line.
//
//   STARTFONT 2.1
//   FONT -sketch-medium-r-normal--8-80-75-75-c-60-iso10646-1
//   SIZE 8 75 75
//   FONTBOUNDINGBOX 7 8 -1 -2          width height x-offset y-offset of the whole font
//   STARTPROPERTIES 2
//   FONT_ASCENT 6
//   FONT_DESCENT 2
//   ENDPROPERTIES
//   CHARS 1
//   STARTCHAR A
//   ENCODING 65
//   SWIDTH 750 0
//   DWIDTH 6 0
//   BBX 5 6 0 0                        the bitmap's size, and its lower-left corner
//   BITMAP                             relative to the glyph's origin on the baseline
//   70                                 one line a row, top first, in hexadecimal:
//   88                                 the row padded to whole bytes, the most
//   ...                                significant bit leftmost
//   ENDCHAR
//   ENDFONT
//
// Offsets count up and to the right: a glyph with BBX 4 5 0 -2 hangs two rows below the
// baseline.
#pragma once

#include <cstdint>
#include <string>

#include "bitmap_font.h"

// The largest glyph bitmap read, on either side: far beyond any cell, small enough that a
// damaged BBX cannot ask for much memory.
constexpr int32_t bdf_largest_glyph_side = 512;

// Parses a whole BDF file; anything else (a keyword out of place, a bad number or bitmap row,
// a wrong count, a code given twice, a missing end) is refused with a one-line reason that
// starts with the number of the line at fault ("12: ..."). FONT_ASCENT, FONT_DESCENT and
// DEFAULT_CHAR are taken from the properties, each glyph's advance from DWIDTH. The text is read
// where it lies, a line at a time, and the bitmaps are stored packed: the memory taken is a small
// part of the text's own.
bool parse_bdf(const std::string& text, BitmapFont& font, std::string& error);
