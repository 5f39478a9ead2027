// The steps of the outline walks whose images can fall on the buffer.
#include "internal/buffer_bounds.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "internal/wide_coordinates.h"

void set_offset_pixel(LowLevelRenderer& renderer, int64_t x0, int64_t dx, int64_t y0, int64_t dy,
                      bool on) {
    renderer.set_pixel(offset_coordinate(x0, dx), offset_coordinate(y0, dy), on);
}

namespace {

// The k in 0 .. r with origin + k or origin - k in 0 .. extent - 1, as up to two ranges.
int axis_step_ranges(int64_t origin, int64_t extent, int64_t r, int64_t* first, int64_t* last) {
    int count = 0;
    const int64_t ends[2][2] = {{-origin, extent - 1 - origin}, {origin - (extent - 1), origin}};
    for (const auto& end : ends) {
        const int64_t low = std::max<int64_t>(end[0], 0);
        const int64_t high = std::min(end[1], r);
        if (low <= high) {
            first[count] = low;
            last[count] = high;
            ++count;
        }
    }
    return count;
}

// Whether every pixel of the buffer lies closer to the centre than any step of the circle
// stepping. A step (x, y) has the largest x with x^2 + y^2 + 2y <= r^2, so
// x^2 + y^2 > r^2 - 2x - 1 - 2y >= r^2 - 4r - 1, and so have its mirror images.
bool buffer_inside_ring(const LowLevelRenderer& renderer, int64_t cx, int64_t cy, int64_t r) {
    const int64_t far_x = std::max(std::abs(cx), std::abs(cx - (renderer.width - 1)));
    const int64_t far_y = std::max(std::abs(cy), std::abs(cy - (renderer.height - 1)));
    return far_x < r && far_y < r && far_x * far_x + far_y * far_y <= r * r - 4 * r - 1;
}

}  // namespace

ellipse_steps::StepSpans steps_on_axis(int64_t origin, int64_t extent, int64_t reach) {
    if (origin - reach >= 0 && origin + reach < extent) {
        return ellipse_steps::every_step;
    }
    ellipse_steps::StepSpans spans{0, {0, 0}, {0, 0}};
    int count = axis_step_ranges(origin, extent, reach, spans.first, spans.last);
    if (count == 2 && spans.first[1] < spans.first[0]) {
        std::swap(spans.first[0], spans.first[1]);
        std::swap(spans.last[0], spans.last[1]);
    }
    if (count == 2 && spans.first[1] <= spans.last[0] + 1) {
        spans.last[0] = std::max(spans.last[0], spans.last[1]);
        count = 1;
    }
    spans.count = count;
    return spans;
}

CircleSteps circle_steps_on_buffer(const LowLevelRenderer& renderer, int64_t cx, int64_t cy,
                                   int32_t r) {
    CircleSteps steps{r, 0, {}, {}};
    if (box_inside_buffer(renderer, cx - r, cy - r, cx + r, cy + r)) {
        steps.count = 1;
        steps.first[0] = 0;
        steps.last[0] = r;
        return steps;
    }
    if (r < 0 || renderer.width <= 0 || renderer.height <= 0 ||
        circle_misses_buffer(renderer, cx, cy, r) || buffer_inside_ring(renderer, cx, cy, r)) {
        return steps;
    }
    int64_t first[4];
    int64_t last[4];
    int count = axis_step_ranges(cy, renderer.height, r, first, last);
    count += axis_step_ranges(cx, renderer.width, r, first + count, last + count);
    // In order of their first step, then merged where they overlap or touch.
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && first[j] < first[j - 1]; --j) {
            std::swap(first[j], first[j - 1]);
            std::swap(last[j], last[j - 1]);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (steps.count > 0 && first[i] <= steps.last[steps.count - 1] + 1) {
            steps.last[steps.count - 1] = std::max(steps.last[steps.count - 1], last[i]);
        } else {
            steps.first[steps.count] = first[i];
            steps.last[steps.count] = last[i];
            ++steps.count;
        }
    }
    return steps;
}
