// Calls with extreme arguments: each draws little or nothing on its buffer, however large the
// shape is. They once walked their whole size; bench/README.md keeps those times beside these.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "renderer/low_level_renderer.h"

namespace {

// width and height are the buffer's, not the shape's; they must not exceed 400 x 300, the size of
// the storage in bm_extreme_call.
struct ExtremeCall {
    int32_t width;
    int32_t height;
    std::function<void(LowLevelRenderer&)> draw;
};

// The largest power of two an int32_t holds; 150 + two_to_30 still fits, while doubling it would
// not.
constexpr int32_t two_to_30 = 1 << 30;

void bm_extreme_call(benchmark::State& state, const ExtremeCall& call) {
    static uint8_t bits[400 * 300 / 8];
    LowLevelRenderer renderer(bits, call.width, call.height);
    for (auto _ : state) {
        call.draw(renderer);
        benchmark::ClobberMemory();
    }
}

// Kept at namespace scope so that the vertex list is built outside the timed loop and a lambda
// without captures can still name it.
const PointList thin_polygon = {{0, 0}, {INT32_MAX, 1}, {0, 2}};

#define EXTREME_CALL(name, width, height, ...)                                              \
    BENCHMARK_CAPTURE(bm_extreme_call, name,                                                \
                      ExtremeCall{width, height, [](LowLevelRenderer& r) { __VA_ARGS__; }}) \
        ->Unit(benchmark::kMicrosecond)

EXTREME_CALL(arc_r2e30_0_90, 400, 300, r.draw_arc(200, 150, two_to_30, 0, 90, true));
EXTREME_CALL(ellipse_2e30_2e30, 400, 300, r.draw_ellipse(200, 150, two_to_30, two_to_30, true));
EXTREME_CALL(polygon_to_int32_max, 400, 300, r.draw_polygon(thin_polygon, true));
EXTREME_CALL(line_to_int32_max, 400, 300, r.draw_line(0, 0, INT32_MAX, 1, true));
EXTREME_CALL(circle_r2e30, 400, 300, r.draw_circle(200, 150, two_to_30, true));
EXTREME_CALL(filled_triangle_from_int32_min, 400, 300,
             r.draw_filled_triangle(0, INT32_MIN, 10, 0, 20, 0, true));
EXTREME_CALL(corner_arc_off_1x1, 1, 1, r.draw_corner_arc(0, 399, 2147483646, 0, true));
// The lowest row is -2147483647 + INT32_MAX = 0, which is on the buffer, but the zero-width shape
// stands at column -2^30, far to its left.
EXTREME_CALL(filled_ellipse_off_1x9, 1, 9,
             r.draw_filled_ellipse(-two_to_30, -2147483647, 0, INT32_MAX, true));
EXTREME_CALL(line_on_0x0, 0, 0, r.draw_line(399, 0, INT32_MIN, INT32_MIN, true));
// Shapes that do cross the buffer, drawn through it from far away.
EXTREME_CALL(circle_r2e30_through_buffer, 400, 300,
             r.draw_circle(200, 150 + two_to_30, two_to_30, true));
EXTREME_CALL(arc_r2e30_through_buffer, 400, 300,
             r.draw_arc(200, 150 + two_to_30, two_to_30, 200, 340, true));
EXTREME_CALL(ellipse_2e30_through_buffer, 400, 300,
             r.draw_ellipse(200, 150 + two_to_30, two_to_30, two_to_30, true));
// The top is at row 150. One row down, the half-width is already about sqrt(2 * 2^30) = 46341
// columns, so rows 151 to 299 are filled from edge to edge.
EXTREME_CALL(filled_circle_r2e30_top_on_buffer, 400, 300,
             r.draw_filled_circle(200, 150 + two_to_30, two_to_30, true));
EXTREME_CALL(filled_ellipse_negative_rx_far_above, 400, 300,
             r.draw_filled_ellipse(200, -2147483647, INT32_MIN, INT32_MAX, true));
EXTREME_CALL(filled_ellipse_flat_int32_max, 400, 300,
             r.draw_filled_ellipse(200, 150, INT32_MAX, 1, true));
// Two of the coordinate differences are 2^32 - 1, and their product is beyond the range of
// int64_t.
EXTREME_CALL(filled_triangle_across_the_range, 400, 300,
             r.draw_filled_triangle(INT32_MIN, INT32_MIN, INT32_MAX, 0, 0, INT32_MAX, true));
// The midpoint is (-0.5, -0.5) and the slope is within a ten-millionth of 1, so the part on the
// buffer is the diagonal from about (0, 0) to (299, 299).
EXTREME_CALL(line_across_the_range, 400, 300,
             r.draw_line(INT32_MIN, INT32_MIN + 150, INT32_MAX, INT32_MAX - 150, true));

}  // namespace
