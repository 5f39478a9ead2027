// Whether a shape can reach the buffer at all. set_pixel drops every pixel outside the buffer,
// so a shape whose bounding box misses it changes nothing, and its walk can be left out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "circle_stepping.h"
#include "ellipse_steps.h"

#include "../low_level_renderer.h"

// Whether the run from a to b (either order, both included) misses 0 .. extent - 1.
inline bool run_misses_extent(int64_t extent, int64_t a, int64_t b) {
    return std::max(a, b) < 0 || std::min(a, b) >= extent;
}

// The box spanned by two corners, in either order and both included, on a width x height
// buffer (an empty buffer is missed by every box). The one cull of the library, which the
// fuzzer's work budget uses too.
inline bool corners_miss_buffer(int64_t width, int64_t height, int64_t x0, int64_t y0, int64_t x1,
                                int64_t y1) {
    return width <= 0 || height <= 0 || run_misses_extent(width, x0, x1) ||
           run_misses_extent(height, y0, y1);
}

// The box from (left, top) to (right, bottom), both corners included.
inline bool box_misses_buffer(const LowLevelRenderer& renderer, int64_t left, int64_t top,
                              int64_t right, int64_t bottom) {
    return corners_miss_buffer(renderer.width, renderer.height, left, top, right, bottom);
}

// Whether the box from (left, top) to (right, bottom) lies wholly on the buffer.
inline bool box_inside_buffer(const LowLevelRenderer& renderer, int64_t left, int64_t top,
                              int64_t right, int64_t bottom) {
    return left >= 0 && top >= 0 && right < renderer.width && bottom < renderer.height &&
           left <= right && top <= bottom;
}

// Every step of the circle stepping has 0 <= y <= x <= r, so no point of the circle, of a
// quarter of it or of an arc of it lies further than r from the centre along either axis.
inline bool circle_misses_buffer(const LowLevelRenderer& renderer, int64_t cx, int64_t cy,
                                 int64_t r) {
    return box_misses_buffer(renderer, cx - r, cy - r, cx + r, cy + r);
}

namespace buffer_bounds_detail {

// The k in 0 .. r with origin + k or origin - k in 0 .. extent - 1, as up to two ranges.
inline int axis_step_ranges(int64_t origin, int64_t extent, int64_t r, int64_t* first,
                            int64_t* last) {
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
inline bool buffer_inside_ring(const LowLevelRenderer& renderer, int64_t cx, int64_t cy,
                               int64_t r) {
    const int64_t far_x = std::max(std::abs(cx), std::abs(cx - (renderer.width - 1)));
    const int64_t far_y = std::max(std::abs(cy), std::abs(cy - (renderer.height - 1)));
    return far_x < r && far_y < r && far_x * far_x + far_y * far_y <= r * r - 4 * r - 1;
}

}  // namespace buffer_bounds_detail

// The offsets k in 0 .. reach with origin + k or origin - k in 0 .. extent - 1: the steps of a
// walk along that axis whose mirror images can fall on the buffer.
inline ellipse_steps::StepSpans steps_on_axis(int64_t origin, int64_t extent, int64_t reach) {
    if (origin - reach >= 0 && origin + reach < extent) {
        return ellipse_steps::every_step;
    }
    ellipse_steps::StepSpans spans{0, {0, 0}, {0, 0}};
    int count =
        buffer_bounds_detail::axis_step_ranges(origin, extent, reach, spans.first, spans.last);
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

// The steps of the circle stepping whose images can fall on the buffer. Every image of the
// step (x, k) lies on one of the rows cy - k, cy + k or on one of the columns cx - k, cx + k, so
// the steps whose rows and columns all miss the buffer are left out, and so is every step when
// the buffer lies wholly inside the ring or the circle's box misses it: a circle of any radius
// walks at most twice the buffer's width and height in steps.
inline CircleSteps circle_steps_on_buffer(const LowLevelRenderer& renderer, int64_t cx, int64_t cy,
                                          int32_t r) {
    CircleSteps steps{r, 0, {}, {}};
    if (box_inside_buffer(renderer, cx - r, cy - r, cx + r, cy + r)) {
        steps.count = 1;
        steps.first[0] = 0;
        steps.last[0] = r;
        return steps;
    }
    if (r < 0 || renderer.width <= 0 || renderer.height <= 0 ||
        circle_misses_buffer(renderer, cx, cy, r) ||
        buffer_bounds_detail::buffer_inside_ring(renderer, cx, cy, r)) {
        return steps;
    }
    int64_t first[4];
    int64_t last[4];
    int count = buffer_bounds_detail::axis_step_ranges(cy, renderer.height, r, first, last);
    count +=
        buffer_bounds_detail::axis_step_ranges(cx, renderer.width, r, first + count, last + count);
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
