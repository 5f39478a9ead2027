#include <algorithm>

#include "internal/buffer_bounds.h"
#include "internal/circle_stepping.h"
#include "internal/outline_pixels.h"
#include "internal/row_span.h"
#include "low_level_renderer.h"

void walk_circle_steps(const CircleSteps& steps, StepVisitor visit) {
    for (int i = 0; i < steps.count; ++i) {
        for_each_circle_step_between(steps.r, steps.first[i], steps.last[i], visit);
    }
}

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
    for_each_circle_offset(circle_steps_on_buffer(*this, cx, cy, r), [&](int32_t dx, int32_t dy) {
        set_offset_pixel(*this, cx, dx, cy, dy, on);
    });
}

namespace {

// Calls row(dy, half_width) for dy = first_dy to last_dy in turn, half_width the largest dx with
// dx * dx + dy * dy <= radius * radius, for 0 <= first_dy <= last_dy <= radius. That half-width
// only shrinks as dy grows, so each row's search goes on from the last one. The squares are
// 64-bit, so radii beyond 32767, where 2 * r * r leaves 32 bits, still give the true disc; a
// disc wholly on the buffer, whose radius is below 32768 since the buffer's pixels are counted in
// 32 bits, walks in 32 bits (Int), which on 32-bit processors halves the work of each step.
template <typename Int, typename Row>
void for_each_disc_row(Int radius, Int first_dy, Int last_dy, Row&& row) {
    const Int radius_squared = radius * radius;
    Int half_width = first_dy == 0 ? radius
                                   : static_cast<Int>(integer_square_root(
                                         int64_t{radius_squared} - int64_t{first_dy} * first_dy));
    for (Int dy = first_dy; dy <= last_dy; ++dy) {
        // Near the top and bottom of a large disc the half-width falls by many columns a row;
        // after a few steps down the square root is the quicker way to the same value. Below
        // a half-width of 64 the steps go on to the end: all of them together are fewer than 64.
        for (int tries = 0; half_width * half_width + dy * dy > radius_squared; ++tries) {
            half_width = tries < 4 || half_width < 64
                             ? half_width - 1
                             : static_cast<Int>(
                                   integer_square_root(int64_t{radius_squared} - int64_t{dy} * dy));
        }
        row(dy, half_width);
    }
}

}  // namespace

// The disc holds the pixels of the enclosing square within squared distance r * r, a point
// exactly at r * r included: row dy of it is the run out to the largest dx with
// dx * dx + dy * dy <= r * r. Only the offsets dy whose row above or below the centre can lie on
// the buffer are walked: a disc far larger than the buffer costs about as many rows as the
// buffer has. A disc wholly on the buffer writes its rows without bound tests, with its colour
// known when compiling, each row's first bit a row's width from the last one's.
void LowLevelRenderer::draw_filled_circle(int32_t cx, int32_t cy, int32_t r, bool on) {
    const int64_t radius = r;
    const int64_t centre_y = cy;
    const int64_t last_row = int64_t{height} - 1;
    // Row cy - dy is on the buffer for dy in [cy - last_row, cy], row cy + dy for dy in
    // [-cy, last_row - cy]; a centre above or below the buffer leaves only one of the two.
    const int64_t first_dy = centre_y < 0          ? -centre_y
                             : centre_y > last_row ? centre_y - last_row
                                                   : 0;
    const int64_t last_dy = std::min(radius, std::max(centre_y, last_row - centre_y));
    if (first_dy > last_dy || circle_misses_buffer(*this, cx, cy, r)) {
        return;
    }
    if (fast_paths &&
        box_inside_buffer(*this, int64_t{cx} - r, centre_y - r, int64_t{cx} + r, centre_y + r)) {
        const RunWriter writer(*this);
        const auto row_width = static_cast<uint32_t>(width);
        const uint32_t centre = static_cast<uint32_t>(cy) * row_width + static_cast<uint32_t>(cx);
        with_colour(on, [&](auto colour) {
            constexpr bool lit = decltype(colour)::value;
            uint32_t above = centre;
            uint32_t below = centre;
            const auto radius_32 = static_cast<uint32_t>(r);
            for_each_disc_row<uint32_t>(radius_32, 0, radius_32, [&](uint32_t dy, uint32_t half) {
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
    for_each_disc_row<int64_t>(radius, first_dy, last_dy, [&](int64_t dy, int64_t half_width) {
        draw_row(*this, cx - half_width, cx + half_width, centre_y - dy, on);
        if (dy != 0) {
            draw_row(*this, cx - half_width, cx + half_width, centre_y + dy, on);
        }
    });
}
