// LowLevelRenderer: draws into a caller-owned, packed one-bit-per-pixel buffer.
//
// Pixel (x, y) has the index i = y * width + x and lives in byte i / 8 under the
// mask 0x80 >> (i % 8). Rows are not padded: with a width that is not a multiple
// of 8, a row ends inside a byte and the next row continues at its next bit.
//
// Every drawing operation writes through set_pixel, the one place where
// coordinates are clipped. Nothing is allocated, nothing is reported, and no
// argument is rejected: zero and negative sizes are drawn by the same formulas
// as positive ones.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "../text/fonts.h"

// The vertices of a polygon in order; the closing edge back to vertex 0 is implicit.
using PointList = std::vector<std::pair<int32_t, int32_t>>;

class LowLevelRenderer {
  public:
    uint8_t* buffer;
    int32_t width;
    int32_t height;
    const FontTable* font;

    // Binds the buffer as it is: nothing is read, cleared or checked.
    LowLevelRenderer(uint8_t* bits, int32_t buffer_width, int32_t buffer_height);

    void set_font(const FontTable* table) { font = table; }
    void set_font(const FontTable& table) { font = &table; }

    // Lights (on = true) or clears one pixel; a pixel outside the buffer is dropped.
    void set_pixel(int32_t x, int32_t y, bool on) {
        if (x < 0 || x >= width || y < 0 || y >= height) {
            return;
        }
        const int32_t i = y * width + x;
        const uint8_t mask = static_cast<uint8_t>(0x80u >> (i % 8));
        if (on) {
            buffer[i / 8] |= mask;
        } else {
            buffer[i / 8] &= static_cast<uint8_t>(~mask);
        }
    }
};
