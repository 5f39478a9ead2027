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

// Writes the lit pixels of a glyph of width (at most 64) x height pixels whose top-left pixel lies
// at (left, top), every pixel an s x s block. row_bits(r) gives row r, its leftmost pixel in bit
// width - 1. Only the rows and columns on the buffer are visited, and each run of lit pixels in a
// stretch of like rows is one box.
template <typename RowBits>
void fill_glyph(LowLevelRenderer& renderer, int64_t left, int64_t top, int32_t width,
                int32_t height, int64_t s, bool on, RowBits row_bits) {
    if (width <= 0 || height <= 0 || left >= renderer.width || top >= renderer.height ||
        left + width * s <= 0 || top + height * s <= 0) {
        return;
    }
    const auto first_row = static_cast<int32_t>(top < 0 ? -top / s : 0);
    const auto end_row =
        static_cast<int32_t>(std::min<int64_t>(height, (renderer.height - top + s - 1) / s));
    const auto first_column = static_cast<int32_t>(left < 0 ? -left / s : 0);
    const auto end_column =
        static_cast<int32_t>(std::min<int64_t>(width, (renderer.width - left + s - 1) / s));
    for (int32_t row = first_row; row < end_row;) {
        const uint64_t bits = row_bits(row);
        // Rows alike one after another are one box of all their pixel rows.
        int32_t rows = 1;
        while (row + rows < end_row && row_bits(row + rows) == bits) {
            ++rows;
        }
        const auto lit = [&](int32_t column) { return (bits >> (width - 1 - column)) & 1u; };
        for (int32_t column = first_column; column < end_column;) {
            if (!lit(column)) {
                ++column;
                continue;
            }
            const int32_t start = column;
            while (column < end_column && lit(column)) {
                ++column;
            }
            fill_box(renderer, left + start * s, top + row * s, (column - start) * s, rows * s, on);
        }
        row += rows;
    }
}

}  // namespace glyph_spans
