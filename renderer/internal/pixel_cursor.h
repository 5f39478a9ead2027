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

// A move along the stream by a fixed number of bits (a row down or up): whole bytes, floored,
// and the 0 .. 7 bits left over.
struct BitStride {
    ptrdiff_t bytes;
    uint32_t bits;
};

inline BitStride bit_stride(int64_t bits) {
    const int64_t floored = bits >= 0 ? bits / 8 : -((7 - bits) / 8);
    return {static_cast<ptrdiff_t>(floored), static_cast<uint32_t>(bits - floored * 8)};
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

// A stride's bits rotate the mask within its byte; when the bit passes the byte's last one it
// comes round to a higher mask and the pixel lies in the next byte. A stride of a whole number
// of bytes (aligned, fixed when compiling) leaves the mask as it is.
template <bool aligned>
void step_stride(PixelCursor& cursor, BitStride stride) {
    if (aligned) {
        cursor.byte += stride.bytes;
        return;
    }
    const uint32_t rotated =
        ((cursor.mask >> stride.bits) | (cursor.mask << (8 - stride.bits))) & 0xFFu;
    cursor.byte += stride.bytes + (rotated > cursor.mask ? 1 : 0);
    cursor.mask = rotated;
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
