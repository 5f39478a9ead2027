// Glyph rows written as spans: each run of lit pixels in a glyph row becomes one filled rectangle
// of scale rows, so a glyph costs what a fill of its lit rows costs at any scale. And the one walk
// of a text's glyphs that both kinds of font draw, clear and measure through: a font gives each
// character's glyph and advance, the walk places them.
#pragma once

#include <cstdint>

#include "renderer/low_level_renderer.h"

namespace glyph_spans {

struct Glyph;

// Row r of a glyph, its leftmost pixel in bit 63, from the glyph's own store.
using GlyphRowReader = uint64_t (*)(const Glyph& glyph, int32_t row);

// A glyph of width (at most 64) x height pixels whose top-left pixel lies left and top pixels
// (before scaling) from the top-left corner of its pen's cell. Its rows come through row_bits,
// which reads them from bitmap and bits as the kind of font keeps them: one copy of every walk
// for all kinds, the rows through a function rather than a template.
struct Glyph {
    GlyphRowReader row_bits;
    const uint8_t* bitmap;
    uint64_t bits;
    int32_t width;
    int32_t height;
    int32_t left;
    int32_t top;
};

// The characters of a text: up to end, or with no end given up to the first NUL. The byte at end
// is read, so it must be there and a NUL (a std::string's terminator, say).
struct Text {
    const char* next;
    const char* end;

    bool at_end() const { return *next == '\0' && (end == nullptr || next == end); }
};

// What a text is drawn in. next_glyph moves the text past its next character, gives that
// character's advance (before scaling and spacing) and returns whether it has a glyph, then
// written to glyph. A cell is line_height rows tall.
struct Face {
    bool (*next_glyph)(const void* font, Text& text, Glyph& glyph, int32_t& advance);
    const void* font;
    int32_t line_height;
};

// The scale a text is drawn at: a scale below 1 draws as 1.
inline int64_t normalised_scale(int32_t scale) {
    return scale < 1 ? 1 : scale;
}

// A text of a face at scale s (1 or more), the top-left corner of its first cell at (x, y): each
// glyph pixel is an s x s block, and the pen moves by (advance + spacing) * s after each
// character.
struct PlacedText {
    Face face;
    Text text;
    int64_t x;
    int64_t y;
    int64_t s;
    int32_t spacing;
};

#ifndef LLR_COMPACT
// Writes the lit pixels of a glyph whose top-left pixel lies at (left, top), every pixel an s x s
// block, as draw does: for the cut glyphs at the edges of the default build's band.
void fill_glyph(LowLevelRenderer& renderer, int64_t left, int64_t top, const Glyph& glyph,
                int64_t s, bool on);
#endif

// Writes the text's lit pixels `on`, every glyph pixel an s x s block and each run of lit pixels
// in a band of like rows one filled box cut to the buffer (a glyph's walk stops at the buffer's
// right and bottom edges and passes over the rows above it, so a glyph far larger than the buffer
// costs what its rows on it cost); with opaque, each character's cell !on before any glyph, from
// its pen to the next pen (nothing where that is 0 or less) and line_height * s rows down. Without
// glyphs, the cells alone.
void draw(LowLevelRenderer& renderer, const PlacedText& text, bool on, bool opaque,
          bool glyphs = true);

// The lit pixels of the text (placed at (0, 0)) from left, top to right, bottom (exclusive); none
// where right <= left. With from_origin, runs of lit pixels that end at or left of the origin do
// not count.
struct Extent {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};
Extent measure(const PlacedText& text, bool from_origin);

// The value cut to low .. high.
int32_t clamped(int64_t value, int32_t low, int32_t high);

// A measured value pinned to the 32-bit range.
int32_t pinned(int64_t value);

}  // namespace glyph_spans
