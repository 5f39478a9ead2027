#include <algorithm>
#include <cstdlib>

#include "internal/buffer_bounds.h"
#include "internal/ellipse_steps.h"
#include "internal/int128.h"
#include "internal/outline_pixels.h"
#include "internal/row_span.h"
#include "low_level_renderer.h"

namespace {

// How far the outline's steps reach from the centre along the axis of half-axis ru. The region
// that starts on the other axis, at (0, rv), never raises v above |rv| and goes on only while
// rv^2 * u <= ru^2 * v, so its u stays within ru^2 / |rv| (and at 0 when rv = 0); the region that
// starts on this axis never goes beyond |ru|.
int64_t outline_reach(int32_t ru, int32_t rv) {
    const int64_t u = std::abs(int64_t{ru});
    const int64_t v = std::abs(int64_t{rv});
    return v == 0 ? u : std::max(u, u * u / v);
}

// Whether the buffer lies wholly inside the outline, more than two pixels in along each axis.
// Every step of the walk lies within a pixel of the ellipse along the axis it is rounded in, so
// none of them can then fall on the buffer. With u and v the farthest buffer pixel's offsets,
// two further out, the test is (u / rx)^2 + (v / ry)^2 < 1, worked out exactly in integers as
// u^2 ry^2 + v^2 rx^2 < rx^2 ry^2: below rx and ry each product stays under 2^124.
bool buffer_inside_outline(const LowLevelRenderer& renderer, int64_t cx, int64_t cy, int32_t rx,
                           int32_t ry) {
    const int64_t u = std::max(std::abs(cx), std::abs(cx - (renderer.width - 1))) + 2;
    const int64_t v = std::max(std::abs(cy), std::abs(cy - (renderer.height - 1))) + 2;
    const int64_t ru = std::abs(int64_t{rx});
    const int64_t rv = std::abs(int64_t{ry});
    if (u >= ru || v >= rv) {
        return false;
    }
    const Int128 uu = Int128{u} * u;
    const Int128 vv = Int128{v} * v;
    const Int128 rru = Int128{ru} * ru;
    const Int128 rrv = Int128{rv} * rv;
    return uu * rrv + vv * rru < rru * rrv;
}

}  // namespace

// Every step writes its four mirror images, also where they coincide on an axis. An outline
// whose reach around the centre misses the buffer, or that passes around the whole buffer, is not
// walked at all, and of the others only the steps whose columns (in the flat parts) or rows (in
// the steep parts) can reach the buffer. The compact build leaves out the tests for an outline
// that misses the buffer or passes around it, which only save time: it then walks those steps,
// at most the buffer's width and height, all of whose pixels miss.
void LowLevelRenderer::draw_ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, bool on) {
    const int64_t x0 = cx;
    const int64_t y0 = cy;
    const int64_t reach_x = outline_reach(rx, ry);
    const int64_t reach_y = outline_reach(ry, rx);
    // An outline whose reach lies on the buffer neither misses it nor passes around it. Half-axes
    // that need the 128-bit walk are rare enough to take the path with bound tests.
    if (outline_pixels::byte_grid_fits(*this) && ellipse_steps::fits_64_bit_walk(rx, ry) &&
        box_inside_buffer(*this, x0 - reach_x, y0 - reach_y, x0 + reach_x, y0 + reach_y)) {
        outline_pixels::with_pixel_grid(*this, on, [&](const auto& grid) {
            ellipse_steps::walk_ellipse_outline<int64_t>(
                rx, ry, [grid, cx, cy](int64_t x, int64_t y) {
                    const auto dx = static_cast<int32_t>(x);
                    const auto dy = static_cast<int32_t>(y);
                    outline_pixels::write_four_images(grid, cy + dy, cy - dy, cx + dx, cx - dx,
                                                      outline_pixels::EveryImage{}, 0);
                });
        });
        return;
    }
    if (width <= 0 || height <= 0 ||
        (fast_paths &&
         (box_misses_buffer(*this, x0 - reach_x, y0 - reach_y, x0 + reach_x, y0 + reach_y) ||
          buffer_inside_outline(*this, x0, y0, rx, ry)))) {
        return;
    }
    ellipse_steps::for_each_ellipse_step(
        rx, ry,
        [&](int64_t x, int64_t y) {
            // (x, y) and (-x, y), then (x, -y) and (-x, -y).
            for (const int64_t dy : {y, -y}) {
                set_offset_pixel(*this, x0, x, y0, dy, on);
                set_offset_pixel(*this, x0, -x, y0, dy, on);
            }
        },
        steps_on_axis(x0, width, reach_x), steps_on_axis(y0, height, reach_y));
}

// The middle row first, then the rows above and below it in pairs moving outwards. The rows lie
// within ry of the middle one and no half-width exceeds |rx| + 1, so an ellipse whose box misses
// the buffer draws nothing (the compact build, which leaves that test out, cuts each of its rows
// away instead); the walk starts at the first pair with a row on the buffer, and once both rows
// of a pair lie beyond the buffer every later pair does too: the search stops there. An ellipse
// whose box lies wholly on the buffer writes its rows without bound tests, with its colour known
// when compiling.
void LowLevelRenderer::draw_filled_ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                                           bool on) {
    const int64_t x0 = cx;
    const int64_t y0 = cy;
    const int64_t reach = std::max<int64_t>(ry, 0);
    const int64_t widest = std::abs(int64_t{rx}) + 1;
    if (width <= 0 || height <= 0 ||
        (fast_paths &&
         box_misses_buffer(*this, x0 - widest, y0 - reach, x0 + widest, y0 + reach))) {
        return;
    }
    if (fast_paths && box_inside_buffer(*this, x0 - widest, y0 - reach, x0 + widest, y0 + reach)) {
        const RunWriter writer(*this);
        const auto row_width = static_cast<uint32_t>(width);
        const uint32_t centre = static_cast<uint32_t>(cy) * row_width + static_cast<uint32_t>(cx);
        // The colour is chosen per row: a copy of the row search for each colour would cost its
        // bytes for a branch that the processor predicts on every row.
        // The box spans 2 |rx| + 3 columns and 2 ry + 1 rows of a buffer of at most 2^32 pixels,
        // so (|rx| + 1) * ry stays below 2^31 and 64 bits hold every product of the search. A
        // negative ry has row 0 alone, as 0 has.
        ellipse_steps::walk_filled_ellipse_rows<int64_t>(
            rx, std::max(ry, int32_t{0}), [&](int64_t y, int64_t half_width) {
                const auto half = static_cast<uint32_t>(std::abs(half_width));
                const uint32_t offset = static_cast<uint32_t>(y) * row_width;
                with_colour(on, [&](auto colour) {
                    writer.write<decltype(colour)::value>(centre - offset - half, 2 * half);
                    if (y != 0) {
                        writer.write<decltype(colour)::value>(centre + offset - half, 2 * half);
                    }
                });
            });
        return;
    }
    const int64_t last_row = std::max(y0, int64_t{height} - 1 - y0);
    const int64_t first_row = y0 < 0 ? -y0 : y0 >= height ? y0 - (height - 1) : 0;
    ellipse_steps::for_each_filled_ellipse_row(
        rx, ry,
        [&](int64_t y, int64_t half_width) {
            draw_row(*this, x0 - half_width, x0 + half_width, y0 - y, on);
            if (y != 0) {
                draw_row(*this, x0 - half_width, x0 + half_width, y0 + y, on);
            }
        },
        last_row, first_row);
}
