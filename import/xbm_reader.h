// XBM pictures: one-bit images written as C source, which image editors export:
//
//   #define NAME_width 13
//   #define NAME_height 7
//   #define NAME_x_hot 6          (optional, with NAME_y_hot: a cursor's hot spot, ignored)
//   static unsigned char NAME_bits[] = {
//      0x1f, 0x1e, ... };
//
// Each row is padded to whole bytes, the least significant bit of a byte the leftmost pixel,
// and a 1 bit is a lit pixel. C comments may stand between the words; `static`, `const` and
// `unsigned` are optional, as is the count in the brackets (which must be right when given).
#pragma once

#include <cstdint>
#include <string>

#include "pbm.h"

// Whether the text looks like an XBM file: its first word, after comments, is #define.
bool looks_like_xbm(const std::string& text);

// Parses the whole text and refuses anything else (another order of the parts, names that
// differ, 16-bit words, a value above 0xff, too few or too many bytes, trailing text) with a
// one-line reason that names the line. Sides longer than max_side are refused before any
// pixel is stored.
bool decode_xbm(const std::string& text, int32_t max_side, BitPicture& picture, std::string& error);
