#include <algorithm>
#include <cstddef>
#include <cstring>

#include "internal/pixel_cursor.h"
#include "internal/row_span.h"
#include "low_level_renderer.h"

LowLevelRenderer::LowLevelRenderer(uint8_t* bits, int32_t buffer_width, int32_t buffer_height)
    : buffer(bits), width(buffer_width), height(buffer_height), font(&font_acme_5_outlines) {}

// One bit per row, a row's width further on in the stream each time. On rows of whole bytes that
// is one mask a fixed number of bytes apart.
void LowLevelRenderer::set_column_run(int32_t x, int32_t y0, int32_t y1, bool on) {
    Interval run{};
    if (x < 0 || x >= width || !clip_run(y0, y1, height, run)) {
        return;
    }
    const auto row_width = static_cast<uint32_t>(width);
    const auto rows = static_cast<uint32_t>(run.last - run.first) + 1;
    const uint32_t first_index =
        static_cast<uint32_t>(run.first) * row_width + static_cast<uint32_t>(x);
    if (!fast_paths || !rows_byte_aligned(width)) {
        // One bit a row, the colour a value: the compact build, and rows that are not whole
        // bytes, where eight strided runs of a fixed colour saved nothing on the workloads.
        uint8_t* const bytes = buffer;  // writes through it could otherwise reach `buffer`
        for (uint32_t n = rows, i = first_index; n > 0; --n, i += row_width) {
            write_bits(bytes[i / 8], static_cast<uint8_t>(0x80u >> (i % 8)), on);
        }
        return;
    }
    with_colour(on, [&](auto colour) {
        write_strided_pixels<decltype(colour)::value>(cursor_at(buffer, first_index), rows,
                                                      row_width / 8);
    });
}
