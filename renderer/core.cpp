#include <algorithm>
#include <cstddef>
#include <cstring>

#include "internal/row_span.h"
#include "low_level_renderer.h"

LowLevelRenderer::LowLevelRenderer(uint8_t* bits, int32_t buffer_width, int32_t buffer_height)
    : buffer(bits), width(buffer_width), height(buffer_height), font(&font_acme_5_outlines) {}

// Within one row the pixel indices are consecutive, so the visible part of the run is one
// stretch of the packed bit stream.
void LowLevelRenderer::set_row_run(int32_t x0, int32_t x1, int32_t y, bool on) {
    draw_row(*this, x0, x1, y, on);
}

// One bit per row, a row's width further on in the stream each time. The index is 64-bit only
// so that the step past the last row cannot overflow.
void LowLevelRenderer::set_column_run(int32_t x, int32_t y0, int32_t y1, bool on) {
    if (x < 0 || x >= width || height <= 0) {
        return;
    }
    const int64_t first = std::max(std::min(y0, y1), 0);
    const int64_t last = std::min(std::max(y0, y1), height - 1);
    if (first > last) {
        return;
    }
    const uint64_t step = static_cast<uint64_t>(width);
    const uint64_t end = static_cast<uint64_t>(last * width + x);
    for (uint64_t i = static_cast<uint64_t>(first * width + x); i <= end; i += step) {
        write_bits(buffer[i / 8], static_cast<uint8_t>(0x80u >> (i % 8)), on);
    }
}
