#include "arc_walk.h"
#include "buffer_bounds.h"
#include "low_level_renderer.h"
#include "wide_coordinates.h"

void LowLevelRenderer::draw_arc(int32_t cx, int32_t cy, int32_t r, int32_t start, int32_t end,
                                bool on) {
    for_each_arc_offset(circle_steps_on_buffer(*this, cx, cy, r), start, end,
                        [&](int32_t dx, int32_t dy) {
                            set_pixel(offset_coordinate(cx, dx), offset_coordinate(cy, dy), on);
                        });
}
