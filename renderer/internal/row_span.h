// The rows of the fills: discs, filled ellipses and triangle halves.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "../low_level_renderer.h"

// Sets or clears the bits of `mask` in one byte, leaving the others as they are.
inline void write_bits(uint8_t& byte, uint8_t mask, bool on) {
    if (on) {
        byte |= mask;
    } else {
        byte &= static_cast<uint8_t>(~mask);
    }
}

// Calls body with the colour as a constant of the type, std::true_type or std::false_type, so
// that the writes inlined into it fold to a single OR or AND per byte.
template <typename Body>
void with_colour(bool on, Body&& body) {
    if (on) {
        body(std::true_type{});
    } else {
        body(std::false_type{});
    }
}

// Sets or clears pixel (x, y), which the caller knows to lie on the buffer: set_pixel without its
// bound tests.
inline void write_pixel_on_buffer(LowLevelRenderer& renderer, int32_t x, int32_t y, bool on) {
    const uint32_t i =
        static_cast<uint32_t>(y) * static_cast<uint32_t>(renderer.width) + static_cast<uint32_t>(x);
    write_bits(renderer.buffer[i / 8], static_cast<uint8_t>(0x80u >> (i % 8)), on);
}

// Writes `fill` into the n > 0 bytes from p on, by stores of 8 bytes, the last of which may
// overlap the one before; fewer than 8 bytes take two stores of 4, which may overlap too, or up
// to three single bytes.
inline void fill_bytes(uint8_t* p, uint32_t n, uint8_t fill) {
    const uint64_t eight = fill * uint64_t{0x0101010101010101};
    if (n >= 8) {
        for (uint32_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(p + i, &eight, 8);
        }
        std::memcpy(p + n - 8, &eight, 8);
    } else if (n >= 4) {
        const auto four = static_cast<uint32_t>(eight);
        std::memcpy(p, &four, 4);
        std::memcpy(p + n - 4, &four, 4);
    } else {
        for (uint32_t i = 0; i < n; ++i) {
            p[i] = fill;
        }
    }
}

// Sets or clears the bits start to end (both included) of the packed bit stream: a partial first
// byte, whole bytes, a partial last byte. Rows are not padded, so the first and last bytes may
// hold pixels of the rows beside it, which the edge masks leave alone.
inline void write_bit_run(uint8_t* buffer, uint32_t start, uint32_t end, bool on) {
    uint8_t* first_byte = buffer + start / 8;
    const uint32_t later_bytes = end / 8 - start / 8;
    const auto head = static_cast<uint8_t>(0xFFu >> (start % 8));
    const auto tail = static_cast<uint8_t>(0xFFu << (7 - end % 8));
    if (later_bytes == 0) {
        write_bits(*first_byte, head & tail, on);
        return;
    }
    write_bits(*first_byte, head, on);
    if (later_bytes > 1) {
        fill_bytes(first_byte + 1, later_bytes - 1, on ? 0xFF : 0x00);
    }
    write_bits(first_byte[later_bytes], tail, on);
}

// The bytes, first byte first, of the 8-byte masks whose bits k to 63 are set, bit 0 being the
// top bit of the first byte, for k = 0 to 64. Being bytes, they mean the same on any host,
// loaded into a 64-bit word by std::memcpy: bits a to b of a window of 8 bytes, a <= b, are
// from[a] ^ from[b + 1].
struct WindowMasks {
    uint8_t from[65][8];
};

constexpr WindowMasks make_window_masks() {
    WindowMasks masks{};
    for (int k = 0; k <= 64; ++k) {
        for (int i = 0; i < 8; ++i) {
            const int first_in_byte = k - 8 * i;
            masks.from[k][i] = first_in_byte <= 0   ? 0xFF
                               : first_in_byte >= 8 ? 0x00
                                                    : static_cast<uint8_t>(0xFFu >> first_in_byte);
        }
    }
    return masks;
}

inline constexpr WindowMasks window_masks = make_window_masks();

// Whether the bits from start to start + later, both included, fit the window of 8 bytes from
// byte start / 8 on.
inline bool run_fits_window(uint32_t start, uint32_t later) {
    return start % 8 + later < 64;
}

// Whether the window of 8 bytes from the byte of bit `start` on lies in the buffer, which then
// holds every window starting at or before it. A buffer without pixels holds none.
inline bool window_on_buffer(const LowLevelRenderer& renderer, uint64_t start) {
    if (renderer.width <= 0 || renderer.height <= 0) {
        return false;
    }
    const uint64_t bits =
        uint64_t{static_cast<uint32_t>(renderer.width)} * static_cast<uint32_t>(renderer.height);
    return start / 8 + 8 <= (bits + 7) / 8;
}

// Sets or clears the bits from start to start + later, both included, which fit the window of 8
// bytes from byte start / 8 on (run_fits_window), all of which the caller knows to lie in the
// buffer: one read, one masked change and one write of the whole window, its other bits written
// back as they were.
template <bool on>
inline void write_window(uint8_t* buffer, uint32_t start, uint32_t later) {
    uint8_t* window = buffer + start / 8;
    uint64_t from_start = 0;
    uint64_t after_end = 0;
    uint64_t bits = 0;
    std::memcpy(&from_start, window_masks.from[start % 8], 8);
    std::memcpy(&after_end, window_masks.from[start % 8 + later + 1], 8);
    std::memcpy(&bits, window, 8);
    const uint64_t mask = from_start ^ after_end;
    bits = on ? bits | mask : bits & ~mask;
    std::memcpy(window, &bits, 8);
}

// Writes the run of row y from x0 to x1, both included, in either order, which the caller knows
// to lie wholly on the buffer: draw_row without its bound tests.
inline void draw_row_on_buffer(LowLevelRenderer& renderer, int64_t x0, int64_t x1, int64_t y,
                               bool on) {
    const uint32_t row_start = static_cast<uint32_t>(y) * static_cast<uint32_t>(renderer.width);
    write_bit_run(renderer.buffer, row_start + static_cast<uint32_t>(std::min(x0, x1)),
                  row_start + static_cast<uint32_t>(std::max(x0, x1)), on);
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
    draw_row_on_buffer(renderer, first, last, y, on);
}
