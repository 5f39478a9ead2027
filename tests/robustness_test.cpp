// What only this file catches: outlines, ellipses and fills whose walks would run 2^30 steps or
// more (radii near 2^31, vertices at the ends of the 32-bit range) must end at once and draw
// nothing when they miss the buffer; the independent model would take hours to walk them, so
// the differential comparison keeps its radii and rows to what it walks in a fraction of a second.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "drawing_checks.h"

namespace {

constexpr int32_t canvas_width = 37;
constexpr int32_t canvas_height = 23;
const int32_t near_max = INT32_MAX - 3;
const int32_t near_min = INT32_MIN + 3;

// Each of these once walked for hours or overflowed a signed sum.
TEST(ExtremeArguments, ShapesOffTheBufferDrawNothing) {
    const std::vector<std::pair<std::string, std::function<void(LowLevelRenderer&)>>> shapes = {
        {"circle", [](LowLevelRenderer& r) { r.draw_circle(near_max, 5, 1 << 30, true); }},
        {"arc", [](LowLevelRenderer& r) { r.draw_arc(near_min, 5, 1 << 30, -7, 7, true); }},
        {"corner", [](LowLevelRenderer& r) { r.draw_corner_arc(5, near_max, 1 << 30, 2, true); }},
        {"filled ellipse",
         [](LowLevelRenderer& r) { r.draw_filled_ellipse(5, near_max, INT32_MAX, 1 << 30, true); }},
        {"ellipse",
         [](LowLevelRenderer& r) { r.draw_ellipse(near_min, 5, 1 << 30, 1 << 30, true); }},
        {"filled triangle below",
         [](LowLevelRenderer& r) {
             r.draw_filled_triangle(0, 1000, 10, INT32_MAX, -10, INT32_MAX, true);
         }},
        {"filled triangle above",
         [](LowLevelRenderer& r) {
             r.draw_filled_triangle(0, INT32_MIN, 10, -1, near_max, -2, true);
         }},
        {"filled polygon",
         [](LowLevelRenderer& r) {
             r.draw_filled_polygon({{0, near_min}, {near_max, -5}, {near_min, -9}, {3, -1}}, true);
         }},
    };
    for (const auto& [name, draw] : shapes) {
        Canvas canvas(canvas_width, canvas_height);
        draw(canvas.renderer);
        EXPECT_EQ(canvas.lit_count(), 0) << name;
    }
}

}  // namespace
