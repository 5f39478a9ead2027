// The rows of the fills: discs, filled ellipses and triangle halves.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "../low_level_renderer.h"

// Sets or clears the bits of `mask` in one byte, leaving the others as they are.
inline void write_bits(uint8_t& byte, uint8_t mask, bool on) {
    if (on) {
        byte |= mask;
    } else {
        byte &= static_cast<uint8_t>(~mask);
    }
}

// Sets or clears pixel (x, y), which the caller knows to lie on the buffer: set_pixel without its
// bound tests.
inline void write_pixel_on_buffer(LowLevelRenderer& renderer, int32_t x, int32_t y, bool on) {
    const uint32_t i =
        static_cast<uint32_t>(y) * static_cast<uint32_t>(renderer.width) + static_cast<uint32_t>(x);
    write_bits(renderer.buffer[i / 8], static_cast<uint8_t>(0x80u >> (i % 8)), on);
}

// Sets or clears the bits start to end (both included) of the packed bit stream: a partial first
// byte, whole bytes, a partial last byte. Rows are not padded, so the first and last bytes may
// hold pixels of the rows beside it, which the edge masks leave alone. A few whole bytes are
// written in place; a call to memset only pays off for longer runs.
inline void write_bit_run(uint8_t* buffer, uint32_t start, uint32_t end, bool on) {
    uint8_t* first_byte = buffer + start / 8;
    uint8_t* last_byte = buffer + end / 8;
    const auto head = static_cast<uint8_t>(0xFFu >> (start % 8));
    const auto tail = static_cast<uint8_t>(0xFFu << (7 - end % 8));
    if (first_byte == last_byte) {
        write_bits(*first_byte, head & tail, on);
        return;
    }
    write_bits(*first_byte, head, on);
    const uint8_t fill = on ? 0xFF : 0x00;
    const ptrdiff_t whole_bytes = last_byte - first_byte - 1;
    if (whole_bytes <= 4) {
        for (uint8_t* byte = first_byte + 1; byte < last_byte; ++byte) {
            *byte = fill;
        }
    } else {
        std::memset(first_byte + 1, fill, static_cast<size_t>(whole_bytes));
    }
    write_bits(*last_byte, tail, on);
}

// Writes the run of row y from x0 to x1, both included, in either order. The ends are worked out
// in 64 bits and may lie beyond the 32-bit range; a row outside the buffer's rows changes
// nothing, and the run is cut to the buffer's columns, as set_row_run cuts it.
inline void draw_row(LowLevelRenderer& renderer, int64_t x0, int64_t x1, int64_t y, bool on) {
    if (y < 0 || y >= renderer.height) {
        return;
    }
    const int64_t first = std::max<int64_t>(std::min(x0, x1), 0);
    const int64_t last = std::min<int64_t>(std::max(x0, x1), int64_t{renderer.width} - 1);
    if (first > last) {
        return;
    }
    const uint32_t row_start = static_cast<uint32_t>(y) * static_cast<uint32_t>(renderer.width);
    write_bit_run(renderer.buffer, row_start + static_cast<uint32_t>(first),
                  row_start + static_cast<uint32_t>(last), on);
}
