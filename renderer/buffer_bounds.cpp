// The steps of the outline walks whose images can fall on the buffer.
#include "internal/buffer_bounds.h"

#include <algorithm>
#include <cstdlib>

#include "internal/arc_walk.h"
#include "internal/circle_stepping.h"

void set_offset_pixel(LowLevelRenderer& renderer, int64_t x0, int64_t dx, int64_t y0, int64_t dy,
                      bool on) {
    // A sum outside the buffer is dropped before it is narrowed to 32 bits.
    const int64_t x = x0 + dx;
    const int64_t y = y0 + dy;
    if (x >= 0 && x < renderer.width && y >= 0 && y < renderer.height) {
        renderer.set_pixel(static_cast<int32_t>(x), static_cast<int32_t>(y), on);
    }
}

namespace {

// Adds the steps first to last, where there are some, taking in every range that they overlap or
// touch, so that no step is walked twice. A range the new one does not reach stays as it is: it
// neither overlaps nor touches another range, so it cannot reach the ones that the new one takes
// in either.
void add_steps(ellipse_steps::StepSpans& spans, int64_t first, int64_t last) {
    if (first > last) {
        return;
    }
    int kept = 0;
    for (int i = 0; i < spans.count; ++i) {
        if (spans.first[i] - 1 <= last && first - 1 <= spans.last[i]) {
            first = std::min(first, spans.first[i]);
            last = std::max(last, spans.last[i]);
        } else {
            spans.first[kept] = spans.first[i];
            spans.last[kept] = spans.last[i];
            ++kept;
        }
    }
    spans.first[kept] = first;
    spans.last[kept] = last;
    spans.count = kept + 1;
}

// Adds the k in 0 .. reach with origin + k or origin - k in 0 .. extent - 1, as up to two ranges.
void add_axis_steps(ellipse_steps::StepSpans& spans, int64_t origin, int64_t extent,
                    int64_t reach) {
    add_steps(spans, std::max(-origin, int64_t{0}), std::min(extent - 1 - origin, reach));
    add_steps(spans, std::max(origin - (extent - 1), int64_t{0}), std::min(origin, reach));
}

// Whether every pixel of the buffer lies closer to the centre than any step of the circle
// stepping. A step (x, y) has the largest x with x^2 + y^2 + 2y <= r^2, so
// x^2 + y^2 > r^2 - 2x - 1 - 2y >= r^2 - 4r - 1, and so have its mirror images.
bool buffer_inside_ring(const LowLevelRenderer& renderer, int64_t cx, int64_t cy, int64_t r) {
    const int64_t far_x = std::max(std::abs(cx), std::abs(cx - (renderer.width - 1)));
    const int64_t far_y = std::max(std::abs(cy), std::abs(cy - (renderer.height - 1)));
    return far_x < r && far_y < r && far_x * far_x + far_y * far_y <= r * r - 4 * r - 1;
}

// The steps of the circle stepping whose images can fall on the buffer. Every image of the
// step (x, k) lies on one of the rows cy - k, cy + k or on one of the columns cx - k, cx + k, so
// the steps whose rows and columns all miss the buffer are left out, and so is every step when
// the buffer lies wholly inside the ring or the circle's box misses it: a circle of any radius
// walks at most twice the buffer's width and height in steps. The compact build leaves out the
// ring's test, which only saves time: a circle around the buffer then walks the steps on the
// buffer's rows and columns, all of whose pixels miss.
ellipse_steps::StepSpans circle_steps_on_buffer(const LowLevelRenderer& renderer, int64_t cx,
                                                int64_t cy, int32_t r) {
    ellipse_steps::StepSpans steps{0, {}, {}};
    if (r < 0 || renderer.width <= 0 || renderer.height <= 0 ||
        circle_misses_buffer(renderer, cx, cy, r) ||
        (fast_paths && buffer_inside_ring(renderer, cx, cy, r))) {
        return steps;
    }
    add_axis_steps(steps, cy, renderer.height, r);
    add_axis_steps(steps, cx, renderer.width, r);
    return steps;
}

}  // namespace

ellipse_steps::StepSpans steps_on_axis(int64_t origin, int64_t extent, int64_t reach) {
    ellipse_steps::StepSpans spans{0, {}, {}};
    add_axis_steps(spans, origin, extent, reach);
    return spans;
}

void draw_circle_images(LowLevelRenderer& renderer, int64_t cx, int64_t cy, int32_t r,
                        const arc_walk::ArcImages& images, bool on) {
    const ellipse_steps::StepSpans steps = circle_steps_on_buffer(renderer, cx, cy, r);
    for (int i = 0; i < steps.count; ++i) {
        for_each_circle_step_between(r, steps.first[i], steps.last[i], [&](int32_t x, int32_t y) {
            const arc_walk::StepImages step(x, y);
            int32_t k = 0;
            uint32_t rest =
                images.tests_angles() ? kept_images_of(images, x, y) : images.kept_by_octant(x, y);
            for (; rest != 0; rest >>= 1, ++k) {
                if ((rest & 1u) != 0) {
                    set_offset_pixel(renderer, cx, step.dx(k), cy, step.dy(k), on);
                }
            }
        });
    }
}
