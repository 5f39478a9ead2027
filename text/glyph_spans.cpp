#include "glyph_spans.h"

#include <algorithm>

namespace glyph_spans {

void fill_box(LowLevelRenderer& renderer, int64_t left, int64_t top, int64_t width, int64_t height,
              bool on) {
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

void fill_glyph(LowLevelRenderer& renderer, int64_t left, int64_t top, int32_t width,
                int32_t height, int64_t s, bool on, GlyphRowReader row_bits, const void* glyph) {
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
        const uint64_t bits = row_bits(glyph, row);
        // Rows alike one after another are one box of all their pixel rows.
        int32_t rows = 1;
        while (row + rows < end_row && row_bits(glyph, row + rows) == bits) {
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
