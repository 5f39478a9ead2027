// The fills write their rows by whole 8-byte windows where they can, by bytes near the buffer's
// end, and with rows shared when the width is a whole number of bytes. Whatever the width and
// wherever the shape lies, it must light (or clear) the same pixels, and nothing beyond them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "drawing_checks.h"
#include "pixel_pattern.h"

namespace {

using Fill = std::function<void(LowLevelRenderer&, int32_t x, int32_t y, bool on)>;

struct FillCase {
    const char* name;
    int32_t columns;  // the shape lies in columns 0 to columns - 1 and rows 0 to rows - 1
    int32_t rows;
    Fill draw;
};

// Rows of 57 to 64 bits and more leave one window; the narrow ones fit it.
const FillCase fill_cases[] = {
    {"wide triangle", 70, 12,
     [](LowLevelRenderer& r, int32_t x, int32_t y, bool on) {
         r.draw_filled_triangle(x, y, x + 69, y + 5, x + 20, y + 11, on);
     }},
    {"narrow triangle", 31, 12,
     [](LowLevelRenderer& r, int32_t x, int32_t y, bool on) {
         r.draw_filled_triangle(x + 10, y, x + 30, y + 11, x, y + 6, on);
     }},
    {"fan", 41, 14,
     [](LowLevelRenderer& r, int32_t x, int32_t y, bool on) {
         const PointList points = {{x + 20, y},     {x + 25, y + 5},  {x + 40, y + 6},
                                   {x + 28, y + 9}, {x + 33, y + 13}, {x + 20, y + 10},
                                   {x + 6, y + 13}, {x + 12, y + 8},  {x, y + 6}};
         r.draw_filled_polygon(points, on);
     }},
    {"wide rectangle", 150, 6,
     [](LowLevelRenderer& r, int32_t x, int32_t y, bool on) {
         r.draw_filled_rectangle(x, y, 150, 6, on);
     }},
    {"narrow rectangle", 21, 6,
     [](LowLevelRenderer& r, int32_t x, int32_t y, bool on) {
         r.draw_filled_rectangle(x, y, 21, 6, on);
     }},
    {"disc", 61, 61,
     [](LowLevelRenderer& r, int32_t x, int32_t y, bool on) {
         r.draw_filled_circle(x + 30, y + 30, 30, on);
     }},
    {"filled ellipse", 69, 17,
     [](LowLevelRenderer& r, int32_t x, int32_t y, bool on) {
         r.draw_filled_ellipse(x + 34, y + 8, 33, 8, on);
     }},
};

// The pixels of the shape drawn at (x, y) on a dark buffer that holds it with room to spare on
// the right and below. (A triangle's span ends are sums of single-precision steps from its
// vertex's column, so its pixels depend on where it lies.)
std::set<Point> shape_pixels(const FillCase& fill, int32_t x, int32_t y) {
    Canvas canvas(x + fill.columns + 70, y + fill.rows + 2);
    fill.draw(canvas.renderer, x, y, true);
    return lit_points(canvas);
}

bool bit(const std::vector<uint8_t>& bytes, uint32_t i) {
    return (bytes[i / 8] >> (7 - i % 8)) & 1;
}

// The shape at (x, y) over a noisy buffer of width x height followed by `guard` bytes: every
// pixel of the shape takes the colour, every other keeps its noise, and the guard stays. Without
// a guard the buffer ends where its allocation does, so that the sanitizers see any access past
// its end, even one that writes a byte back unchanged.
::testing::AssertionResult draws_the_same_pixels(const FillCase& fill, int32_t width,
                                                 int32_t height, int32_t x, int32_t y, bool on,
                                                 uint32_t guard) {
    const auto bits = static_cast<uint32_t>(width * height);
    std::vector<uint8_t> bytes((bits + 7) / 8 + guard);
    uint32_t noise = 2463534242u;
    for (uint8_t& byte : bytes) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        byte = static_cast<uint8_t>(noise);
    }
    const std::vector<uint8_t> before = bytes;
    LowLevelRenderer renderer(bytes.data(), width, height);
    fill.draw(renderer, x, y, on);
    const std::set<Point> shape = shape_pixels(fill, x, y);
    for (uint32_t i = 0; i < 8 * static_cast<uint32_t>(bytes.size()); ++i) {
        const auto px = static_cast<int32_t>(i % static_cast<uint32_t>(width));
        const auto py = static_cast<int32_t>(i / static_cast<uint32_t>(width));
        const bool in_shape = i < bits && shape.count({px, py}) > 0;
        const bool expected = in_shape ? on : bit(before, i);
        if (bit(bytes, i) != expected) {
            return ::testing::AssertionFailure()
                   << fill.name << " at (" << x << ", " << y << ") on " << width << " x " << height
                   << (on ? " lit" : " cleared") << ": bit " << i
                   << (i < bits ? "" : " (beyond the buffer)") << " is wrong";
        }
    }
    return ::testing::AssertionSuccess();
}

// Widths of whole bytes and not, the shape at the buffer's start, in its middle, and in its last
// rows and columns, where a window of 8 bytes would reach past the end.
TEST(FillRows, EveryWidthAndPlaceTakesTheSamePixels) {
    for (const FillCase& fill : fill_cases) {
        for (const int32_t extra : {0, 1, 2, 3, 5, 7, 8, 13, 16, 45}) {
            const int32_t width = fill.columns + extra;
            const int32_t height = fill.rows + 3;
            const Point places[] = {{0, 0}, {extra / 2, 1}, {extra, 3}};
            for (const Point& place : places) {
                for (const bool on : {true, false}) {
                    for (const uint32_t guard : {0u, 16u}) {
                        EXPECT_TRUE(draws_the_same_pixels(fill, width, height, place.first,
                                                          place.second, on, guard));
                    }
                }
            }
        }
    }
}

}  // namespace
