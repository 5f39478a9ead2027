#include <algorithm>

#include "internal/arc_walk.h"
#include "internal/buffer_bounds.h"
#include "internal/circle_stepping.h"
#include "internal/outline_pixels.h"
#include "internal/row_span.h"
#include "low_level_renderer.h"

// A circle wholly on the buffer writes its pixels without bound tests, each step's rows and
// columns worked out once for its eight images.
void LowLevelRenderer::draw_circle(int32_t cx, int32_t cy, int32_t r, bool on) {
    if (outline_pixels::byte_grid_fits(*this) &&
        box_inside_buffer(*this, int64_t{cx} - r, int64_t{cy} - r, int64_t{cx} + r,
                          int64_t{cy} + r)) {
        outline_pixels::with_pixel_grid(*this, on, [&](const auto& grid) {
            const outline_pixels::QuarterCentres centre{cx, cx, cy, cy};
            for_each_small_circle_step(r, [&](int32_t x, int32_t y) {
                outline_pixels::write_step_images(grid, centre, x, y);
            });
        });
        return;
    }
    draw_circle_images(*this, cx, cy, r, arc_walk::ArcImages(arc_walk::every_image), on);
}

namespace {

// Calls row(dy, half_width) for dy = 0 to radius in turn, half_width the largest dx with
// dx * dx + dy * dy <= radius * radius. That half-width only shrinks as dy grows, so each row's
// search goes on from the last one. A disc wholly on the buffer has a radius below 32768, since
// the buffer's pixels are counted in 32 bits, so 2 * radius * radius and every sum of the search
// fit 32 bits.
template <typename Row>
void for_each_disc_row(uint32_t radius, Row&& row) {
    const uint32_t radius_squared = radius * radius;
    uint32_t half_width = radius;
    for (uint32_t dy = 0; dy <= radius; ++dy) {
        // Near the top and bottom of a large disc the half-width falls by many columns a row;
        // after a few steps down the square root is the quicker way to the same value. Below
        // a half-width of 64 the steps go on to the end: all of them together are fewer than 64.
        for (int tries = 0; half_width * half_width + dy * dy > radius_squared; ++tries) {
            half_width = tries < 4 || half_width < 64
                             ? half_width - 1
                             : static_cast<uint32_t>(
                                   integer_square_root(int64_t{radius_squared} - int64_t{dy} * dy));
        }
        row(dy, half_width);
    }
}

}  // namespace

// The disc holds the pixels of the enclosing square within squared distance r * r, a point
// exactly at r * r included: row dy of it is the run out to the largest dx with
// dx * dx + dy * dy <= r * r. A disc wholly on the buffer writes its rows without bound tests,
// with its colour known when compiling, each row's first bit a row's width from the last one's.
// Every other disc is the filled ellipse of half-axes r and r: for r >= 1 its rows have the
// largest c with c^2 r^2 + dy^2 r^2 <= r^4, the same c, and its search finds the largest c on
// every row for a half-axis rx >= 0; r = 0 is the centre alone in both. That search walks only
// the rows that can lie on the buffer, in 64 bits or beyond them in 128.
void LowLevelRenderer::draw_filled_circle(int32_t cx, int32_t cy, int32_t r, bool on) {
    if (fast_paths && box_inside_buffer(*this, int64_t{cx} - r, int64_t{cy} - r, int64_t{cx} + r,
                                        int64_t{cy} + r)) {
        const RunWriter writer(*this);
        const auto row_width = static_cast<uint32_t>(width);
        const uint32_t centre = static_cast<uint32_t>(cy) * row_width + static_cast<uint32_t>(cx);
        with_colour(on, [&](auto colour) {
            constexpr bool lit = decltype(colour)::value;
            uint32_t above = centre;
            uint32_t below = centre;
            for_each_disc_row(static_cast<uint32_t>(r), [&](uint32_t dy, uint32_t half) {
                writer.write<lit>(above - half, 2 * half);
                if (dy != 0) {
                    writer.write<lit>(below - half, 2 * half);
                }
                above -= row_width;
                below += row_width;
            });
        });
        return;
    }
    if (r >= 0) {
        draw_filled_ellipse(cx, cy, r, r, on);
    }
}
