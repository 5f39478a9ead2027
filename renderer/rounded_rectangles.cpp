#include <algorithm>

#include "internal/arc_walk.h"
#include "internal/buffer_bounds.h"
#include "internal/circle_stepping.h"
#include "internal/outline_pixels.h"
#include "internal/row_span.h"
#include "internal/wide_coordinates.h"
#include "low_level_renderer.h"

namespace {

// A corner whose centre is kept in 64 bits: the centres of a rectangle reaching
// past the 32-bit range are then still exact, and so is every visible arc pixel. The quarter
// lies in the box from the centre to r along its quadrant's two directions, and a quarter whose
// box misses the buffer is not walked (in the compact build, which leaves that test out, its
// pixels miss). Only its steps that can reach the buffer are walked; a lone corner wholly on the
// buffer saves too little from a walk of its own for the bytes (a rounded rectangle wholly on it
// has one, for all four).
void draw_corner(LowLevelRenderer& renderer, int64_t cx, int64_t cy, int32_t r, int32_t quadrant,
                 bool on) {
    const int64_t far_x = quadrant == 0 || quadrant == 1 ? cx + r : cx - r;
    const int64_t far_y = quadrant == 0 || quadrant == 3 ? cy + r : cy - r;
    if (quadrant < 0 || quadrant > 3 ||
        (fast_paths &&
         corners_miss_buffer(renderer.width, renderer.height, cx, cy, far_x, far_y))) {
        return;
    }
    // The images of the circle's order in each quarter: 0 and 1 bottom-right, 7 and 6 top-right,
    // 4 and 5 top-left, 3 and 2 bottom-left.
    constexpr uint8_t quarter_images[4] = {0x03, 0xC0, 0x30, 0x0C};
    draw_circle_images(renderer, cx, cy, r, arc_walk::ArcImages(quarter_images[quadrant]), on);
}

// A rounded rectangle wholly on the buffer, with w, h >= 1 and r clamped: its edges as runs,
// and its four corners, which share their radius, from one walk of the circle stepping.
void draw_rounded_rectangle_on_buffer(LowLevelRenderer& renderer, int32_t left, int32_t top,
                                      int32_t right, int32_t bottom, int32_t r, bool on) {
    const int32_t diameter = 2 * r;
    if (right - left + 1 > diameter) {
        draw_row_on_buffer(renderer, left + r, right - r, top, on);
        draw_row_on_buffer(renderer, left + r, right - r, bottom, on);
    }
    if (bottom - top + 1 > diameter) {
        renderer.set_column_run(left, top + r, bottom - r, on);
        renderer.set_column_run(right, top + r, bottom - r, on);
    }
    if (r < 1) {
        return;
    }
    const outline_pixels::QuarterCentres centres{left + r, right - r, top + r, bottom - r};
    outline_pixels::with_pixel_grid(renderer, on, [&](const auto& grid) {
        for_each_small_circle_step(r, [&](int32_t x, int32_t y) {
            outline_pixels::write_step_images(grid, centres, x, y);
        });
    });
}

// At most half the shorter side and never negative; the division truncates
// towards zero, so any side of 1 or less leaves square corners.
int32_t clamped_radius(int32_t w, int32_t h, int32_t r) {
    const int32_t half = std::min(w, h) / 2;
    if (r > half) {
        r = half;
    }
    return r < 0 ? 0 : r;
}

}  // namespace

void LowLevelRenderer::draw_corner_arc(int32_t cx, int32_t cy, int32_t r, int32_t quadrant,
                                       bool on) {
    draw_corner(*this, cx, cy, r, quadrant, on);
}

// Each edge stops where its neighbouring arc starts, so the first step of every
// arc rewrites one edge end: eight joins, each written twice, and no gap. A rectangle wholly on
// the buffer writes its pixels without bound tests.
void LowLevelRenderer::draw_rounded_rectangle(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r,
                                              bool on) {
    r = clamped_radius(w, h, r);
    const int64_t left = x;
    const int64_t top = y;
    const int64_t right = left + w - 1;
    const int64_t bottom = top + h - 1;
    if (outline_pixels::byte_grid_fits(*this) && w >= 1 && h >= 1 &&
        box_inside_buffer(*this, left, top, right, bottom)) {
        draw_rounded_rectangle_on_buffer(*this, x, y, static_cast<int32_t>(right),
                                         static_cast<int32_t>(bottom), r, on);
        return;
    }
    const int64_t diameter = 2 * static_cast<int64_t>(r);
    // The edges are the runs draw_line writes for a row or a column: rows take their ends in 64
    // bits, and pinning a column's end beyond 32 bits only shortens an invisible part.
    if (w > diameter) {
        draw_row(*this, left + r, right - r, top, on);
        draw_row(*this, left + r, right - r, bottom, on);
    }
    if (h > diameter) {
        set_column_run(x, pin_to_int32(top + r), pin_to_int32(bottom - r), on);
        set_column_run(pin_to_int32(right), pin_to_int32(top + r), pin_to_int32(bottom - r), on);
    }
    // The corners in any order: each writes its own pixels, whatever the others wrote.
    for (int32_t quadrant = 0; r >= 1 && quadrant < 4; ++quadrant) {
        const bool on_right = quadrant == 0 || quadrant == 1;
        const bool at_bottom = quadrant == 0 || quadrant == 3;
        draw_corner(*this, on_right ? right - r : left + r, at_bottom ? bottom - r : top + r, r,
                    quadrant, on);
    }
}
