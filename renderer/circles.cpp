#include <algorithm>

#include "buffer_bounds.h"
#include "circle_stepping.h"
#include "low_level_renderer.h"
#include "wide_coordinates.h"

void LowLevelRenderer::draw_circle(int32_t cx, int32_t cy, int32_t r, bool on) {
    if (circle_misses_buffer(*this, cx, cy, r)) {
        return;
    }
    for_each_circle_offset(r, [&](int32_t dx, int32_t dy) {
        set_pixel(offset_coordinate(cx, dx), offset_coordinate(cy, dy), on);
    });
}

// Every pixel of the enclosing square is tested, row by row from the top: a point at squared
// distance exactly r * r belongs to the disc. The squares are 64-bit, so radii beyond 32767,
// where 2 * r * r leaves 32 bits, still give the true disc. Only the part of the square on the
// buffer is tested, since set_pixel would drop every other pixel: a disc far larger than the
// buffer costs no more than the buffer's area.
void LowLevelRenderer::draw_filled_circle(int32_t cx, int32_t cy, int32_t r, bool on) {
    const int64_t radius = r;
    const int64_t radius_squared = radius * radius;
    const int64_t top = std::max(-radius, -int64_t{cy});
    const int64_t bottom = std::min(radius, int64_t{height} - 1 - cy);
    const int64_t left = std::max(-radius, -int64_t{cx});
    const int64_t right = std::min(radius, int64_t{width} - 1 - cx);
    for (int64_t dy = top; dy <= bottom; ++dy) {
        for (int64_t dx = left; dx <= right; ++dx) {
            if (dx * dx + dy * dy <= radius_squared) {
                set_pixel(static_cast<int32_t>(cx + dx), static_cast<int32_t>(cy + dy), on);
            }
        }
    }
}
