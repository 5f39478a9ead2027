// A pixel of the packed bit stream as the byte that holds it and its bit in that byte, moved a
// column or a row at a time, for the outlines that walk from pixel to pixel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "row_span.h"

// The byte holding the pixel and the mask of its bit, one of 0x80 (the byte's first pixel) to
// 0x01 (its last).
struct PixelCursor {
    uint8_t* byte;
    uint32_t mask;
};

inline PixelCursor cursor_at(uint8_t* buffer, uint32_t index) {
    return {buffer + index / 8, 0x80u >> (index % 8)};
}

// Sets or clears the cursor's pixel, the colour fixed when compiling so that it is one OR or AND.
template <bool on>
void write_pixel(const PixelCursor& cursor) {
    if (on) {
        *cursor.byte = static_cast<uint8_t>(*cursor.byte | cursor.mask);
    } else {
        *cursor.byte = static_cast<uint8_t>(*cursor.byte & ~cursor.mask);
    }
}

// One column on, towards higher x (rightwards) or lower x.
template <bool rightwards>
void step_column(PixelCursor& cursor) {
    if (rightwards) {
        cursor.mask >>= 1;
        if (cursor.mask == 0) {
            cursor.mask = 0x80;
            ++cursor.byte;
        }
    } else {
        cursor.mask <<= 1;
        if (cursor.mask == 0x100) {
            cursor.mask = 0x01;
            --cursor.byte;
        }
    }
}

// The same bit of `count` > 0 bytes, `stride` bytes apart, from the cursor's byte on: four at a
// time, then the last one to three.
template <bool on>
void write_strided_pixels(PixelCursor cursor, uint32_t count, size_t stride) {
    uint8_t* byte = cursor.byte;
    const uint32_t mask = cursor.mask;
    for (; count > 4; count -= 4, byte += 4 * stride) {
        write_pixel<on>({byte, mask});
        write_pixel<on>({byte + stride, mask});
        write_pixel<on>({byte + 2 * stride, mask});
        write_pixel<on>({byte + 3 * stride, mask});
    }
    write_pixel<on>({byte, mask});
    if (count > 1) {
        write_pixel<on>({byte + stride, mask});
    }
    if (count > 2) {
        write_pixel<on>({byte + 2 * stride, mask});
    }
    if (count > 3) {
        write_pixel<on>({byte + 3 * stride, mask});
    }
}
