#include "circle_stepping.h"
#include "low_level_renderer.h"
#include "row_span.h"
#include "wide_coordinates.h"

void LowLevelRenderer::draw_circle(int32_t cx, int32_t cy, int32_t r, bool on) {
    for_each_circle_offset(r, [&](int32_t dx, int32_t dy) {
        set_pixel(offset_coordinate(cx, dx), offset_coordinate(cy, dy), on);
    });
}

// The disc holds the pixels of the enclosing square within squared distance r * r, a point
// exactly at r * r included. Row dy of it is therefore the run out to the largest dx with
// dx * dx + dy * dy <= r * r, and that half-width only shrinks from the middle row outwards, so
// each row's search goes on from the last one. The squares are 64-bit, so radii beyond 32767,
// where 2 * r * r leaves 32 bits, still give the true disc.
void LowLevelRenderer::draw_filled_circle(int32_t cx, int32_t cy, int32_t r, bool on) {
    const int64_t radius_squared = static_cast<int64_t>(r) * r;
    int64_t half_width = r;
    for (int64_t dy = 0; dy <= r; ++dy) {
        while (half_width * half_width + dy * dy > radius_squared) {
            --half_width;
        }
        draw_row(*this, cx - half_width, cx + half_width, cy - dy, on);
        if (dy != 0) {
            draw_row(*this, cx - half_width, cx + half_width, cy + dy, on);
        }
    }
}
