#include <algorithm>

#include "internal/buffer_bounds.h"
#include "internal/circle_stepping.h"
#include "internal/row_span.h"
#include "internal/wide_coordinates.h"
#include "low_level_renderer.h"

namespace {

// A corner whose centre is kept in 64 bits: the centres of a rectangle reaching
// past the 32-bit range are then still exact, and so is every visible arc pixel. The quarter
// lies in the box from the centre to r along its quadrant's two directions.
void draw_corner(LowLevelRenderer& renderer, int64_t cx, int64_t cy, int32_t r, int32_t quadrant,
                 bool on) {
    const int64_t far_x = quadrant == 0 || quadrant == 1 ? cx + r : cx - r;
    const int64_t far_y = quadrant == 0 || quadrant == 3 ? cy + r : cy - r;
    if (quadrant < 0 || quadrant > 3 ||
        box_misses_buffer(renderer, std::min(cx, far_x), std::min(cy, far_y), std::max(cx, far_x),
                          std::max(cy, far_y))) {
        return;
    }
    if (box_inside_buffer(renderer, std::min(cx, far_x), std::min(cy, far_y), std::max(cx, far_x),
                          std::max(cy, far_y))) {
        for_each_corner_offset(r, quadrant, [&](int32_t dx, int32_t dy) {
            write_pixel_on_buffer(renderer, static_cast<int32_t>(cx + dx),
                                  static_cast<int32_t>(cy + dy), on);
        });
        return;
    }
    for_each_corner_offset(
        circle_steps_on_buffer(renderer, cx, cy, r), quadrant, [&](int32_t dx, int32_t dy) {
            renderer.set_pixel(offset_coordinate(cx, dx), offset_coordinate(cy, dy), on);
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
// arc rewrites one edge end: eight joins, each written twice, and no gap.
void LowLevelRenderer::draw_rounded_rectangle(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r,
                                              bool on) {
    r = clamped_radius(w, h, r);
    const int64_t left = x;
    const int64_t top = y;
    const int64_t right = left + w - 1;
    const int64_t bottom = top + h - 1;
    const int64_t diameter = 2 * static_cast<int64_t>(r);
    // The edges are parallel to the axes, so pinning an end beyond 32 bits only
    // shortens an invisible part.
    if (w > diameter) {
        draw_line(pin_to_int32(left + r), y, pin_to_int32(right - r), y, on);
        draw_line(pin_to_int32(left + r), pin_to_int32(bottom), pin_to_int32(right - r),
                  pin_to_int32(bottom), on);
    }
    if (h > diameter) {
        draw_line(x, pin_to_int32(top + r), x, pin_to_int32(bottom - r), on);
        draw_line(pin_to_int32(right), pin_to_int32(top + r), pin_to_int32(right),
                  pin_to_int32(bottom - r), on);
    }
    if (r >= 1) {
        draw_corner(*this, left + r, top + r, r, 2, on);
        draw_corner(*this, right - r, top + r, r, 1, on);
        draw_corner(*this, left + r, bottom - r, r, 3, on);
        draw_corner(*this, right - r, bottom - r, r, 0, on);
    }
}
