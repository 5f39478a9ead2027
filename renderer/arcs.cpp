#include "internal/arc_walk.h"
#include "internal/buffer_bounds.h"
#include "internal/circle_stepping.h"
#include "internal/outline_pixels.h"
#include "low_level_renderer.h"

uint32_t kept_images_of(const arc_walk::ArcImages& images, int32_t x, int32_t y) {
    return images.kept_images(x, y);
}

// An arc wholly on the buffer walks the circle once, writing each step's kept images through
// rows and columns worked out once per step.
void LowLevelRenderer::draw_arc(int32_t cx, int32_t cy, int32_t r, int32_t start, int32_t end,
                                bool on) {
    const arc_walk::ArcImages images = arc_walk::arc_images(start, end);
    if (outline_pixels::byte_grid_fits(*this) &&
        box_inside_buffer(*this, int64_t{cx} - r, int64_t{cy} - r, int64_t{cx} + r,
                          int64_t{cy} + r)) {
        outline_pixels::with_pixel_grid(*this, on, [&](const auto& grid) {
            const outline_pixels::QuarterCentres centre{cx, cx, cy, cy};
            for_each_small_circle_step(r, [&](int32_t x, int32_t y) {
                outline_pixels::write_step_images(
                    grid, centre, x, y, outline_pixels::ImageSet{images.kept_images(x, y)});
            });
        });
        return;
    }
    draw_circle_images(*this, cx, cy, r, images, on);
}
