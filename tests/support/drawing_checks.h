// Checks shared by the shape tests: recording the points a walk visits, the set of
// lit pixels of a canvas, runs of lit pixels, and clearing against lighting.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "pixel_pattern.h"

using Point = std::pair<int32_t, int32_t>;

// A visitor for the internal walks that keeps every point in the order visited.
struct PointRecorder {
    std::vector<Point> points;
    void operator()(int32_t x, int32_t y) { points.emplace_back(x, y); }
    size_t distinct() const { return std::set<Point>(points.begin(), points.end()).size(); }
};

inline std::set<Point> lit_points(const Canvas& canvas) {
    std::set<Point> points;
    for (int32_t y = 0; y < canvas.renderer.height; ++y) {
        for (int32_t x = 0; x < canvas.renderer.width; ++x) {
            if (canvas.lit(x, y)) {
                points.emplace(x, y);
            }
        }
    }
    return points;
}

// Draws with on = true over a dark canvas and with on = false over a fully lit one;
// the pixels left dark by the second must be exactly those lit by the first.
template <typename Draw>
::testing::AssertionResult clears_exactly_what_it_lights(int32_t width, int32_t height, Draw draw) {
    Canvas lit(width, height);
    draw(lit.renderer, true);
    Canvas cleared(width, height);
    std::fill(cleared.bits.begin(), cleared.bits.end(), uint8_t{0xFF});
    draw(cleared.renderer, false);
    if (lit.lit_count() == 0) {
        return ::testing::AssertionFailure() << "the shape lights nothing on the canvas";
    }
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (lit.lit(x, y) == cleared.lit(x, y)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << (lit.lit(x, y) ? "" : "not ")
                       << "lit by on = true but " << (cleared.lit(x, y) ? "not " : "")
                       << "cleared by on = false";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The first and last lit column of row y ((-1, -1) for a dark row); a gap in the row fails the
// calling test.
inline std::pair<int32_t, int32_t> run_of_row(const Canvas& canvas, int32_t y) {
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t x = 0; x < canvas.renderer.width; ++x) {
        if (canvas.lit(x, y)) {
            EXPECT_TRUE(last == -1 || last == x - 1) << "row " << y << " has a gap before " << x;
            first = first == -1 ? x : first;
            last = x;
        }
    }
    return {first, last};
}
