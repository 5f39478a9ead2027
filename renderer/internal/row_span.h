// The rows of the fills: discs, filled ellipses and triangle halves.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "../low_level_renderer.h"

// A compact build (LLR_COMPACT=1) has the plain walks only: every shape takes its general path,
// which cuts its rows, columns or pixels to the buffer, and none of the walks that serve shapes
// wholly on the buffer or rows of whole bytes is compiled. Both builds light the same pixels.
#if defined(LLR_COMPACT) && LLR_COMPACT
inline constexpr bool fast_paths = false;
#else
inline constexpr bool fast_paths = true;
#endif

// The pixels first to last of a row or a column, both included, first <= last.
struct Interval {
    int32_t first;
    int32_t last;
};

// Cuts the run from a to b (either order, both included) to 0 .. extent - 1: false when none of
// it lies there. The one clip of a run to the buffer: rows are cut to its columns and columns to
// its rows by it, and boxes by it on each axis. The ends are 32-bit or 64-bit integers, so a run
// may reach beyond the 32-bit range; ends of 32 bits are compared in 32.
template <typename End>
bool clip_run(End a, End b, int32_t extent, Interval& run) {
    if (a > b) {
        std::swap(a, b);
    }
    if (b < 0 || a >= extent) {
        return false;
    }
    // Cut to 0 .. extent - 1 both ends fit 32 bits; an extent of 0 or less leaves first > last.
    run = {a < 0 ? 0 : static_cast<int32_t>(a), b >= extent ? extent - 1 : static_cast<int32_t>(b)};
    return run.first <= run.last;
}

// Sets or clears the bits of `mask` in one byte, leaving the others as they are.
inline void write_bits(uint8_t& byte, uint8_t mask, bool on) {
    if (on) {
        byte |= mask;
    } else {
        byte &= static_cast<uint8_t>(~mask);
    }
}

// Whether every row starts on a byte's first bit: a row step then leaves a pixel's bit in its
// byte alone, and every row's bytes lie a whole number of bytes after the row before.
inline bool rows_byte_aligned(int32_t width) {
    return width % 8 == 0;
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

// The mask of bits a to b (a <= b < 64) of a window, as a word loaded from its bytes.
inline uint64_t window_mask(uint32_t a, uint32_t b) {
    uint64_t from_a = 0;
    uint64_t after_b = 0;
    std::memcpy(&from_a, window_masks.from[a], 8);
    std::memcpy(&after_b, window_masks.from[b + 1], 8);
    return from_a ^ after_b;
}

// Sets or clears the bits of `mask` in the window of 8 bytes from `window` on, which the caller
// knows to lie in the buffer: one read, one masked change and one write of the whole window, its
// other bits written back as they were.
template <bool on>
inline void write_masked_window(uint8_t* window, uint64_t mask) {
    uint64_t bits = 0;
    std::memcpy(&bits, window, 8);
    bits = on ? bits | mask : bits & ~mask;
    std::memcpy(window, &bits, 8);
}

// Sets or clears the bits from start to start + later, both included, which fit the window of 8
// bytes from byte start / 8 on (run_fits_window), all of which the caller knows to lie in the
// buffer.
template <bool on>
inline void write_window(uint8_t* buffer, uint32_t start, uint32_t later) {
    write_masked_window<on>(buffer + start / 8, window_mask(start % 8, start % 8 + later));
}

// A run of bits as the writes that set or clear it, from the byte of its first bit on: the window
// from there on, the whole bytes after it, and the window that ends with the run's last byte,
// which may overlap the first one; a run that fits one window takes that window twice. Both
// windows are read before either is written: a read of bytes that a write just before only
// partly covered would wait for that write to reach the cache. Where they overlap, both set (or
// clear) whole bytes, and so agree. The windows of a run that does not fit one lie within its own
// bytes. Runs that start at the same bit of their bytes and have the same length take the same
// writes, from their own first byte on.
struct RunWindows {
    uint64_t head = 0;
    uint64_t tail = 0;
    uint32_t tail_offset = 0;
    uint32_t whole_bytes = 0;  // from 8 bytes on, up to the tail's window

    RunWindows(uint32_t start, uint32_t later) {
        const uint32_t first = start % 8;
        const uint32_t last = first + later;
        if (run_fits_window(start, later)) {
            head = window_mask(first, last);
            tail = head;
            return;
        }
        tail_offset = last / 8 - 7;
        whole_bytes = tail_offset > 8 ? tail_offset - 8 : 0;
        head = window_mask(first, 63);
        tail = window_mask(0, last - tail_offset * 8);
    }

    // The colour fixed when compiling, for the loops that write the same run row after row.
    template <bool on>
    void write(uint8_t* first_byte) const {
        write(first_byte, on);
    }

    // The colour as a value, for a single run: its cost is a choice per window.
    void write(uint8_t* first_byte, bool on) const {
        uint64_t head_bits = 0;
        uint64_t tail_bits = 0;
        std::memcpy(&head_bits, first_byte, 8);
        std::memcpy(&tail_bits, first_byte + tail_offset, 8);
        head_bits = on ? head_bits | head : head_bits & ~head;
        tail_bits = on ? tail_bits | tail : tail_bits & ~tail;
        std::memcpy(first_byte, &head_bits, 8);
        if (whole_bytes > 0) {
            fill_bytes(first_byte + 8, whole_bytes, on ? 0xFF : 0x00);
        }
        std::memcpy(first_byte + tail_offset, &tail_bits, 8);
    }
};

// Sets or clears the bits start to end (both included) of the packed bit stream, by the windows
// of RunWindows where the run does not fit one window and byte by byte where it does, so that no
// write reaches past the run's own bytes. Rows are not padded, so the first and last bytes may hold
// pixels of the rows beside it, which the masks leave alone.
void write_bit_run(uint8_t* buffer, uint32_t start, uint32_t end, bool on);

// Sets or clears the bits from start to start + later, both included, where the window of 8 bytes
// from the byte of `start` on lies in the buffer: as that window when they fit it, else as the
// windows of RunWindows, which lie within the run's own bytes.
template <bool on>
inline void write_run_with_window(uint8_t* buffer, uint32_t start, uint32_t later) {
    if (run_fits_window(start, later)) {
        write_window<on>(buffer, start, later);
    } else {
        write_bit_run(buffer, start, start + later, on);
    }
}

// The number of bytes of the buffer at which a window of 8 bytes can start, 0 for a buffer of
// fewer than 8 bytes or without pixels. The buffer's last pixel has an index of 32 bits, as every
// pixel's is worked out, so its byte is found in 32 bits.
inline uint32_t window_starts(const LowLevelRenderer& renderer) {
    if (renderer.width <= 0 || renderer.height <= 0) {
        return 0;
    }
    const auto width = static_cast<uint32_t>(renderer.width);
    const uint32_t last_byte =
        ((static_cast<uint32_t>(renderer.height) - 1) * width + width - 1) / 8;
    return last_byte < 7 ? 0 : last_byte - 6;
}

// Whether the window of 8 bytes from the byte of bit `start` on lies in the buffer, which then
// holds every window starting at or before it.
inline bool window_on_buffer(const LowLevelRenderer& renderer, uint32_t start) {
    return start / 8 < window_starts(renderer);
}

// Writes runs of the packed bit stream of one buffer: one that fits a window lying in the buffer
// as that window, the others as write_bit_run does (windows within the run's own bytes, or byte
// by byte). write_run_with_window makes the same choice where every window lies in the buffer.
// The compact build writes every run byte by byte (write_bit_run).
struct RunWriter {
    uint8_t* buffer;
    uint64_t window_starts;  // 64 bits: the disc rows of a 64-bit host count fewer instructions

    explicit RunWriter(const LowLevelRenderer& renderer)
        : buffer(renderer.buffer), window_starts(::window_starts(renderer)) {}

    // The bits from start to start + later, both included.
    template <bool on>
    void write(uint32_t start, uint32_t later) const {
        if (fast_paths && run_fits_window(start, later) && start / 8 < window_starts) {
            write_window<on>(buffer, start, later);
        } else {
            write_bit_run(buffer, start, start + later, on);
        }
    }
};

// Writes the run of row y from x0 to x1, both included, in either order, which the caller knows
// to lie wholly on the buffer: draw_row without its bound tests.
void draw_row_on_buffer(LowLevelRenderer& renderer, int64_t x0, int64_t x1, int64_t y, bool on);

// Writes the run of row y from x0 to x1, both included, in either order. The ends are worked out
// in 64 bits and may lie beyond the 32-bit range; a row outside the buffer's rows changes
// nothing, and the run is cut to the buffer's columns by clip_run.
void draw_row(LowLevelRenderer& renderer, int64_t x0, int64_t x1, int64_t y, bool on);
