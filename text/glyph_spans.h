// Glyph rows written as spans: each run of lit pixels in a glyph row becomes one filled rectangle
// of scale rows, so a glyph costs what a fill of its lit rows costs at any scale.
#pragma once

#include <cstdint>

#include "renderer/low_level_renderer.h"

namespace glyph_spans {

// Writes the box from (left, top), width x height pixels, cut to the buffer; the box is worked out
// in 64 bits, so any box may be given, and one beside the buffer costs nothing.
void fill_box(LowLevelRenderer& renderer, int64_t left, int64_t top, int64_t width, int64_t height,
              bool on);

// Row r of a glyph, its leftmost pixel in bit width - 1, from the glyph's own store.
using GlyphRowReader = uint64_t (*)(const void* glyph, int32_t row);

// Writes the lit pixels of a glyph of width (at most 64) x height pixels whose top-left pixel lies
// at (left, top), every pixel an s x s block, its rows read by row_bits. Only the rows and columns
// on the buffer are visited, and each run of lit pixels in a band of like rows is one box. One
// copy for every kind of glyph: the rows come through a function, not a template.
void fill_glyph(LowLevelRenderer& renderer, int64_t left, int64_t top, int32_t width,
                int32_t height, int64_t s, bool on, GlyphRowReader row_bits, const void* glyph);

}  // namespace glyph_spans
