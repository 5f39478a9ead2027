#include "internal/arc_walk.h"
#include "internal/buffer_bounds.h"
#include "internal/row_span.h"
#include "internal/wide_coordinates.h"
#include "low_level_renderer.h"

void LowLevelRenderer::draw_arc(int32_t cx, int32_t cy, int32_t r, int32_t start, int32_t end,
                                bool on) {
    if (box_inside_buffer(*this, int64_t{cx} - r, int64_t{cy} - r, int64_t{cx} + r,
                          int64_t{cy} + r)) {
        with_colour(on, [&](auto colour) {
            for_each_arc_offset(r, start, end, [&](int32_t dx, int32_t dy) {
                write_pixel_on_buffer(*this, cx + dx, cy + dy, colour);
            });
        });
        return;
    }
    for_each_arc_offset(circle_steps_on_buffer(*this, cx, cy, r), start, end,
                        [&](int32_t dx, int32_t dy) {
                            set_pixel(offset_coordinate(cx, dx), offset_coordinate(cy, dy), on);
                        });
}
