#include "circle_stepping.h"
#include "low_level_renderer.h"
#include "wide_coordinates.h"

void LowLevelRenderer::draw_circle(int32_t cx, int32_t cy, int32_t r, bool on) {
    for_each_circle_offset(r, [&](int32_t dx, int32_t dy) {
        set_pixel(offset_coordinate(cx, dx), offset_coordinate(cy, dy), on);
    });
}

// Every pixel of the enclosing square is tested, row by row from the top: a point
// at squared distance exactly r * r belongs to the disc. The squares are 64-bit,
// so radii beyond 32767, where 2 * r * r leaves 32 bits, still give the true disc.
void LowLevelRenderer::draw_filled_circle(int32_t cx, int32_t cy, int32_t r, bool on) {
    const int64_t radius_squared = static_cast<int64_t>(r) * r;
    for (int64_t dy = -static_cast<int64_t>(r); dy <= r; ++dy) {
        const int32_t y = offset_coordinate(cy, dy);
        for (int64_t dx = -static_cast<int64_t>(r); dx <= r; ++dx) {
            if (dx * dx + dy * dy <= radius_squared) {
                set_pixel(offset_coordinate(cx, dx), y, on);
            }
        }
    }
}
