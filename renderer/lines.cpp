#include <algorithm>
#include <cstdlib>

#include "low_level_renderer.h"
#include "wide_coordinates.h"

// One error term for both axes serves all eight directions. A tie (e2 equal to dy
// or dx) takes the step, which rounds exact halves towards the end point: the
// pixels of a line therefore depend on the direction it is drawn in.
// The differences and the error term are 64-bit so that end points far apart
// cannot overflow them; the point itself only moves towards the end and stays
// within 32 bits.
void LowLevelRenderer::draw_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool on) {
    // A row or a column is the walk's own pixel set, written a byte (or a row) at a time; every
    // fill of the library is made of such rows.
    if (y0 == y1) {
        set_row_run(x0, x1, y0, on);
        return;
    }
    if (x0 == x1) {
        set_column_run(x0, y0, y1, on);
        return;
    }
    // Every pixel of the walk lies in the box spanned by the end points.
    if (std::max(x0, x1) < 0 || std::min(x0, x1) >= width || std::max(y0, y1) < 0 ||
        std::min(y0, y1) >= height) {
        return;
    }
    const int64_t dx = std::llabs(static_cast<int64_t>(x1) - x0);
    const int32_t sx = x0 < x1 ? 1 : -1;
    const int64_t dy = -std::llabs(static_cast<int64_t>(y1) - y0);
    const int32_t sy = y0 < y1 ? 1 : -1;
    int64_t err = dx + dy;
    int32_t x = x0;
    int32_t y = y0;
    for (;;) {
        set_pixel(x, y, on);
        if (x == x1 && y == y1) {
            return;
        }
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// The far column and row may lie beyond the 32-bit range; pinning them only
// shortens the invisible part of the axis-parallel edges.
void LowLevelRenderer::draw_rectangle(int32_t x, int32_t y, int32_t w, int32_t h, bool on) {
    const int32_t x2 = offset_coordinate(x, static_cast<int64_t>(w) - 1);
    const int32_t y2 = offset_coordinate(y, static_cast<int64_t>(h) - 1);
    draw_line(x, y, x2, y, on);
    draw_line(x, y2, x2, y2, on);
    draw_line(x, y, x, y2, on);
    draw_line(x2, y, x2, y2, on);
}

// Rows above or below the buffer would light nothing, so only the rows on it are drawn: a
// rectangle far taller than the buffer costs no more than the buffer's height.
void LowLevelRenderer::draw_filled_rectangle(int32_t x, int32_t y, int32_t w, int32_t h, bool on) {
    const int32_t x2 = offset_coordinate(x, static_cast<int64_t>(w) - 1);
    const int64_t first = std::max<int64_t>(0, -int64_t{y});
    const int64_t end = std::min<int64_t>(h, int64_t{height} - y);
    for (int64_t i = first; i < end; ++i) {
        const auto row = static_cast<int32_t>(y + i);
        draw_line(x, row, x2, row, on);
    }
}
