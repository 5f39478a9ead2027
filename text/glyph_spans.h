// Glyph rows written as spans: each run of lit pixels in a glyph row becomes one filled rectangle
// of scale rows, so a glyph costs what a fill of its lit rows costs at any scale.
#pragma once

#include <algorithm>
#include <cstdint>

#include "renderer/low_level_renderer.h"

namespace glyph_spans {

// Writes the box from (left, top), width x height pixels, cut to the buffer; the box is worked out
// in 64 bits, so any box may be given, and one beside the buffer costs nothing.
inline void fill_box(LowLevelRenderer& renderer, int64_t left, int64_t top, int64_t width,
                     int64_t height, bool on) {
    const int64_t x0 = std::max<int64_t>(left, 0);
    const int64_t x1 = std::min<int64_t>(left + width, renderer.width);
    const int64_t y0 = std::max<int64_t>(top, 0);
    const int64_t y1 = std::min<int64_t>(top + height, renderer.height);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // A span of one row goes to the row writer without the fill's set-up.
    if (y1 - y0 == 1) {
        renderer.set_row_run(static_cast<int32_t>(x0), static_cast<int32_t>(x1 - 1),
                             static_cast<int32_t>(y0), on);
    } else {
        renderer.draw_filled_rectangle(static_cast<int32_t>(x0), static_cast<int32_t>(y0),
                                       static_cast<int32_t>(x1 - x0), static_cast<int32_t>(y1 - y0),
                                       on);
    }
}

// Row r of a glyph, its leftmost pixel in bit width - 1, from the glyph's own store.
using GlyphRowReader = uint64_t (*)(const void* glyph, int32_t row);

// Writes the lit pixels of a glyph of width (at most 64) x height pixels whose top-left pixel lies
// at (left, top), every pixel an s x s block, its rows read by row_bits. Only the rows and columns
// on the buffer are visited, and each run of lit pixels in a stretch of like rows is one box. One
// copy for every kind of glyph: the rows come through a function, not a template.
void fill_glyph(LowLevelRenderer& renderer, int64_t left, int64_t top, int32_t width,
                int32_t height, int64_t s, bool on, GlyphRowReader row_bits, const void* glyph);

}  // namespace glyph_spans
