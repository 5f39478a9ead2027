#include <algorithm>
#include <cstddef>
#include <cstring>

#include "low_level_renderer.h"

LowLevelRenderer::LowLevelRenderer(uint8_t* bits, int32_t buffer_width, int32_t buffer_height)
    : buffer(bits), width(buffer_width), height(buffer_height), font(&font_acme_5_outlines) {}

namespace {

// Sets or clears the bits of `mask` in one byte, leaving the others as they are.
void write_bits(uint8_t& byte, uint8_t mask, bool on) {
    if (on) {
        byte |= mask;
    } else {
        byte &= static_cast<uint8_t>(~mask);
    }
}

}  // namespace

// Within one row the pixel indices are consecutive, so the visible part of the run is one
// stretch of the packed bit stream: a partial first byte, whole bytes, a partial last byte.
// Rows are not padded, so the first and last bytes may hold pixels of the rows beside it,
// which the edge masks leave alone.
void LowLevelRenderer::set_row_run(int32_t x0, int32_t x1, int32_t y, bool on) {
    if (y < 0 || y >= height || width <= 0) {
        return;
    }
    const int32_t first = std::max(std::min(x0, x1), 0);
    const int32_t last = std::min(std::max(x0, x1), width - 1);
    if (first > last) {
        return;
    }
    const uint32_t row_start = static_cast<uint32_t>(y) * static_cast<uint32_t>(width);
    const uint32_t start = row_start + static_cast<uint32_t>(first);
    const uint32_t end = row_start + static_cast<uint32_t>(last);
    uint8_t* first_byte = buffer + start / 8;
    uint8_t* last_byte = buffer + end / 8;
    const uint8_t head = static_cast<uint8_t>(0xFFu >> (start % 8));
    const uint8_t tail = static_cast<uint8_t>(0xFFu << (7 - end % 8));
    if (first_byte == last_byte) {
        write_bits(*first_byte, head & tail, on);
        return;
    }
    write_bits(*first_byte, head, on);
    const ptrdiff_t whole_bytes = last_byte - first_byte - 1;
    if (whole_bytes > 0) {
        std::memset(first_byte + 1, on ? 0xFF : 0x00, static_cast<size_t>(whole_bytes));
    }
    write_bits(*last_byte, tail, on);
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
