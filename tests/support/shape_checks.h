// Checks shared by the shape tests: runs of lit pixels and the colour flag.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "pixel_pattern.h"

// Draws once with on = true on a dark canvas and once with on = false on a lit one; the two
// pictures must be each other's inverse, pixel for pixel.
inline ::testing::AssertionResult clears_exactly_what_it_lights(
    int32_t width, int32_t height, const std::function<void(LowLevelRenderer&, bool)>& draw) {
    Canvas lit(width, height);
    Canvas cleared(width, height);
    std::fill(cleared.bits.begin(), cleared.bits.end(), uint8_t{0xFF});
    draw(lit.renderer, true);
    draw(cleared.renderer, false);
    if (lit.lit_count() == 0) {
        return ::testing::AssertionFailure() << "the drawing lights nothing";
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
