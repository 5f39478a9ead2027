// The pixel writes of outlines wholly on the buffer. A walk names each pixel by its row and its
// column, each worked out once per step and shared by the mirror images that lie on it, so a
// pixel costs one add and one OR or AND where the rows are whole bytes long.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../low_level_renderer.h"
#include "row_span.h"

namespace outline_pixels {

// The mask of each bit of a byte, MSB first: a table rather than a shift, which by a variable
// count ties up one register.
constexpr uint8_t bit_masks[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

// A column of a buffer whose rows are whole bytes: its byte within a row and its bit there.
struct ByteColumn {
    std::size_t byte;
    uint8_t mask;
};

// Rows a whole number of bytes long (the width a multiple of 8): a row is the offset of its
// first byte, and every pixel of a column has the same bit. The offsets are as wide as addresses,
// so that adding them needs no widening.
template <typename Colour>
struct ByteRows {
    uint8_t* buffer;
    uint32_t row_bytes;

    std::size_t row(int32_t y) const {
        return std::size_t{static_cast<uint32_t>(y)} * std::size_t{row_bytes};
    }
    static ByteColumn column(int32_t x) {
        const auto u = static_cast<uint32_t>(x);
        return {u / 8, bit_masks[u % 8]};
    }
    void write(std::size_t row, ByteColumn column) const {
        write_bits(buffer[row + column.byte], column.mask, Colour{});
    }
};

// Whether an outline wholly on the buffer can be written through the byte grid: rows of whole
// bytes, in a build with the fast paths. On other widths outlines take their general path, which
// lights the same pixels; a grid of bit indices for them saved too few instructions for its bytes.
inline bool byte_grid_fits(const LowLevelRenderer& renderer) {
    return fast_paths && rows_byte_aligned(renderer.width);
}

// Calls body(grid) with the byte grid of a buffer where byte_grid_fits, its colour fixed when
// compiling. The caller knows every pixel it writes through the grid to lie on the buffer. The
// writes below take the grid and the centres by value: a byte written through the buffer might,
// as far as the compiler knows, be any of them, which it would have to load again after every
// write.
template <typename Body>
void with_pixel_grid(LowLevelRenderer& renderer, bool on, Body&& body) {
    with_colour(on, [&](auto colour) {
        body(
            ByteRows<decltype(colour)>{renderer.buffer, static_cast<uint32_t>(renderer.width) / 8});
    });
}

// The centres of four quarters of one radius: the circle's own centre four times, or the corner
// centres of a rounded rectangle.
struct QuarterCentres {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};

// Image k of a circle step in the circle's order is bit k of a set of images.
struct ImageSet {
    uint32_t bits;
    bool has(uint32_t k) const { return (bits >> k & 1u) != 0; }
};

// All eight images, known when compiling.
struct EveryImage {
    static constexpr bool has(uint32_t) { return true; }
};

// The images of a step on rows `below` and `above` the centres at columns `right` and `left` of
// them that `images` has: those of the circle order's indices first (below, right), 3 - first,
// 4 + first and 7 - first. Declared inline, so that the compiler takes them into each walk,
// where a set of images known when compiling folds away.
template <typename Grid, typename Images>
inline void write_four_images(Grid grid, int32_t below, int32_t above, int32_t right, int32_t left,
                              Images images, uint32_t first) {
    const auto below_row = grid.row(below);
    const auto above_row = grid.row(above);
    const auto right_column = grid.column(right);
    const auto left_column = grid.column(left);
    const auto write = [&](uint32_t k, auto row, const auto& column) {
        if (images.has(k)) {
            grid.write(row, column);
        }
    };
    write(first, below_row, right_column);
    write(3 - first, below_row, left_column);
    write(4 + first, above_row, left_column);
    write(7 - first, above_row, right_column);
}

// The images of the step (x, y) that `images` has: image k of the circle order, each in the
// quarter whose centre lies on its side (bottom-right for images 0 and 1, bottom-left for 2 and
// 3, top-left for 4 and 5, top-right for 6 and 7). The images on the rows y from the centres
// come first, then those on the rows x from them, so fewer rows and columns are held at once.
template <typename Grid, typename Images = EveryImage>
inline void write_step_images(Grid grid, QuarterCentres c, int32_t x, int32_t y,
                              Images images = {}) {
    write_four_images(grid, c.bottom + y, c.top - y, c.right + x, c.left - x, images, 0);
    write_four_images(grid, c.bottom + x, c.top - x, c.right + y, c.left - y, images, 1);
}

}  // namespace outline_pixels
