#include <algorithm>

#include "internal/row_span.h"
#include "internal/wide_coordinates.h"
#include "low_level_renderer.h"

// The far column and row may lie beyond the 32-bit range; pinning them only
// shortens the invisible part of the axis-parallel edges.
// The edges are the lines draw_line would walk, written as the runs it writes for a row or a
// column; a rectangle one row high takes its side edges as the end pixels of its row again.
void LowLevelRenderer::draw_rectangle(int32_t x, int32_t y, int32_t w, int32_t h, bool on) {
    const int32_t x2 = offset_coordinate(x, static_cast<int64_t>(w) - 1);
    const int32_t y2 = offset_coordinate(y, static_cast<int64_t>(h) - 1);
    set_row_run(x, x2, y, on);
    set_row_run(x, x2, y2, on);
    set_column_run(x, y, y2, on);
    set_column_run(x2, y, y2, on);
}

// Rows above or below the buffer would light nothing, so only the rows on it are drawn: a
// rectangle far taller than the buffer costs no more than the buffer's height. Every row is the
// same run, cut to the columns once, its first bit a row's width after the last one's.
void LowLevelRenderer::draw_filled_rectangle(int32_t x, int32_t y, int32_t w, int32_t h, bool on) {
    const int32_t x2 = offset_coordinate(x, static_cast<int64_t>(w) - 1);
    const int64_t first = std::max<int64_t>(0, -int64_t{y});
    const int64_t end = std::min<int64_t>(h, int64_t{height} - y);
    Interval columns{};
    if (first >= end || !clip_run(x, x2, width, columns)) {
        return;
    }
    const int32_t left = columns.first;
    const int32_t right = columns.last;
    const auto row_width = static_cast<uint32_t>(width);
    const auto later = static_cast<uint32_t>(right - left);
    const auto rows = static_cast<uint32_t>(end - first);
    uint32_t start = static_cast<uint32_t>(y + first) * row_width + static_cast<uint32_t>(left);
    // With a width that is a multiple of 8 every row starts at the same bit of its byte, so the
    // rows share one set of writes, each a row's bytes after the last. A run that fits one window
    // can share it only while the last row's window lies in the buffer.
    const uint32_t last_start = start + (rows - 1) * row_width;
    if (fast_paths && rows_byte_aligned(width) &&
        (!run_fits_window(start, later) || window_on_buffer(*this, last_start))) {
        const RunWindows windows(start, later);
        uint8_t* first_byte = buffer + start / 8;
        with_colour(on, [&](auto colour) {
            for (uint32_t i = 0; i < rows; ++i, first_byte += row_width / 8) {
                windows.write<decltype(colour)::value>(first_byte);
            }
        });
        return;
    }
    // Other widths, and windows that would pass the buffer's end: each row as write_bit_run
    // writes it, whose windows lie within the run's own bytes.
    for (uint32_t i = 0; i < rows; ++i, start += row_width) {
        write_bit_run(buffer, start, start + later, on);
    }
}
