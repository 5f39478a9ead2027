// Fonts of any size: proportional or fixed glyphs of their own box, for any Unicode code points.
//
// A Font is read-only data that a header defines as constants (the font tools write such
// headers), so firmware keeps it in flash and drawing allocates nothing:
//
//   glyphs   sorted by code point, each once; found by a binary search
//   bitmap   every glyph's pixels, width x height bits row after row with no padding between
//            rows or glyphs, the leftmost pixel of a row first, from the glyph's bit `bits` on;
//            bit i lives in byte i / 8 under the mask 0x80 >> (i % 8), and a 1 is lit
//
// Placement counts from the pen on the baseline, up and to the right, as BDF fonts do: a glyph's
// box has its lower-left corner x_offset right of the pen and y_offset above the baseline, and the
// pen then moves by advance. A text's line box is ascent + descent rows, the baseline below its
// first ascent rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "renderer/low_level_renderer.h"

// The widest glyph, in pixels: a row is read as one 64-bit word. Glyphs are up to 255 rows tall.
constexpr int32_t font_glyph_largest_width = 64;

struct FontGlyph {
    uint32_t code_point;
    uint32_t bits;  // the bit index of its first pixel in the font's bitmap
    uint8_t width;  // 0 to font_glyph_largest_width
    uint8_t height;
    int16_t x_offset;
    int16_t y_offset;
    int16_t advance;
};

struct Font {
    const FontGlyph* glyphs;
    uint32_t glyph_count;
    const uint8_t* bitmap;
    int16_t ascent;
    int16_t descent;
    // The glyph drawn for a code point the font lacks, an index into glyphs; -1 for none, and
    // then such a code point draws nothing and moves the pen by the space's advance.
    int32_t default_glyph;
};

// The glyph of code_point, or null when the font has none.
const FontGlyph* find_glyph(const Font& font, uint32_t code_point);

// A box relative to a text's position: x and y its top-left corner, width x height pixels.
struct TextBox {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Draws UTF-8 text (up to its first NUL) with (x, y) the top-left corner of its line box, so the
// baseline lies at y + ascent * scale. Every glyph pixel becomes a scale x scale block (a scale
// below 1 counts as 1) and the pen moves by (advance + spacing) * scale after each glyph. Lit
// pixels are written `on` (lit for true, cleared for false) and the rest left as they are.
// Malformed UTF-8 draws the glyph of U+FFFD, or else the default glyph, once per bad sequence.
// Cost: for each code point a search of the font's index, and the runs of lit pixels in the
// glyph's rows on the buffer as filled rectangles.
void draw_text(LowLevelRenderer& renderer, const Font& font, int32_t x, int32_t y, const char* text,
               int32_t scale = 1, int32_t spacing = 0, bool on = true);
// draw_text, with the background of each glyph's cell written !on first: the cell runs from the
// pen to the next pen position ((advance + spacing) * scale, nothing when that is 0 or less) and
// over the whole line box. All cells are written before any glyph, so a glyph reaching into the
// next cell keeps its pixels.
void draw_text_opaque(LowLevelRenderer& renderer, const Font& font, int32_t x, int32_t y,
                      const char* text, int32_t scale = 1, int32_t spacing = 0, bool on = true);

// The box that draw_text with the same arguments lights, relative to (x, y), with the buffer large
// enough: the lit pixels' extent, which may start left of or above (x, y); 0 x 0 at (0, 0) when
// nothing is lit. Values beyond the 32-bit range are pinned to it.
TextBox measure_text(const Font& font, const char* text, int32_t scale = 1, int32_t spacing = 0);
