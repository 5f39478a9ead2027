#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "drawing_checks.h"
#include "pixel_pattern.h"

namespace {

constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();

struct LineCase {
    Point end;
    std::vector<Point> pixels;  // from the start (0, 0), in the order along the line
};

// Lines from (0, 0) in all eight directions, the diagonal and the two axes.
const LineCase line_cases[] = {
    {{5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
    {{2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
    {{-5, 2}, {{0, 0}, {-1, 0}, {-2, 1}, {-3, 1}, {-4, 2}, {-5, 2}}},
    {{-2, 5}, {{0, 0}, {0, 1}, {-1, 2}, {-1, 3}, {-2, 4}, {-2, 5}}},
    {{5, -2}, {{0, 0}, {1, 0}, {2, -1}, {3, -1}, {4, -2}, {5, -2}}},
    {{2, -5}, {{0, 0}, {0, -1}, {1, -2}, {1, -3}, {2, -4}, {2, -5}}},
    {{-5, -2}, {{0, 0}, {-1, 0}, {-2, -1}, {-3, -1}, {-4, -2}, {-5, -2}}},
    {{-2, -5}, {{0, 0}, {0, -1}, {-1, -2}, {-1, -3}, {-2, -4}, {-2, -5}}},
    {{3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {{6, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}},
    {{0, -3}, {{0, 0}, {0, -1}, {0, -2}, {0, -3}}},
};

// The start lies in the middle of a 21 x 21 canvas, so every line of the tests fits.
constexpr int32_t origin = 10;

std::set<Point> shifted(const std::vector<Point>& pixels) {
    std::set<Point> points;
    for (const Point& p : pixels) {
        points.emplace(origin + p.first, origin + p.second);
    }
    return points;
}

std::set<Point> line_from_origin(Point end) {
    Canvas canvas(21, 21);
    canvas.renderer.draw_line(origin, origin, origin + end.first, origin + end.second, true);
    return lit_points(canvas);
}

TEST(DrawLine, OneLoopServesEveryDirection) {
    for (const LineCase& c : line_cases) {
        EXPECT_EQ(line_from_origin(c.end), shifted(c.pixels))
            << "end " << c.end.first << ", " << c.end.second;
    }
}

// Pixel k lies k steps along the major axis and (2km + n) / (2n) steps along the
// minor one: the nearest whole number, an exact half rounded towards the end.
std::vector<Point> rounded_line(Point end) {
    const int32_t ax = std::abs(end.first);
    const int32_t ay = std::abs(end.second);
    const int32_t n = std::max(ax, ay);
    const int32_t m = std::min(ax, ay);
    const int32_t sx = end.first < 0 ? -1 : 1;
    const int32_t sy = end.second < 0 ? -1 : 1;
    std::vector<Point> pixels;
    for (int32_t k = 0; k <= n; ++k) {
        const int32_t minor = n == 0 ? 0 : (2 * k * m + n) / (2 * n);
        pixels.emplace_back(ax >= ay ? sx * k : sx * minor, ax >= ay ? sy * minor : sy * k);
    }
    return pixels;
}

TEST(DrawLine, RoundsTheMinorAxisToTheNearestPixelWithHalvesTowardsTheEnd) {
    for (int32_t ex = -9; ex <= 9; ++ex) {
        for (int32_t ey = -9; ey <= 9; ++ey) {
            const std::vector<Point> expected = rounded_line({ex, ey});
            const std::set<Point> pixels = line_from_origin({ex, ey});
            ASSERT_EQ(pixels.size(), expected.size()) << "end " << ex << ", " << ey;
            ASSERT_EQ(pixels, shifted(expected)) << "end " << ex << ", " << ey;
        }
    }
}

TEST(DrawLine, TheTieDependsOnTheDirectionOfDrawing) {
    Canvas forward(5, 3);
    forward.renderer.draw_line(0, 0, 4, 2, true);
    EXPECT_TRUE(matches_pattern(forward.renderer, 0, 0,
                                {
                                    "#....",
                                    ".##..",
                                    "...##",
                                }));
    Canvas backward(5, 3);
    backward.renderer.draw_line(4, 2, 0, 0, true);
    EXPECT_TRUE(matches_pattern(backward.renderer, 0, 0,
                                {
                                    "##...",
                                    "..##.",
                                    "....#",
                                }));
}

TEST(DrawLine, ASinglePointAndAClippedLine) {
    Canvas canvas(400, 300);
    canvas.renderer.draw_line(7, 7, 7, 7, true);
    EXPECT_EQ(lit_points(canvas), (std::set<Point>{{7, 7}}));

    Canvas clipped(400, 300);
    clipped.renderer.draw_line(-10, 5, 10, 5, true);
    EXPECT_EQ(clipped.lit_count(), 11);
    EXPECT_TRUE(
        matches_pattern(clipped.renderer, 0, 4, {"............", "###########.", "............"}));
}

// Rows and columns are written as runs and diagonals walk only when their box meets the
// buffer, so end points anywhere in the 32-bit range are drawn at once and without overflow.
TEST(DrawLine, EndPointsAtThe32BitLimits) {
    constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();
    Canvas canvas(12, 4);
    canvas.renderer.draw_line(int32_min, 1, int32_max, 1, true);
    canvas.renderer.draw_line(5, int32_max, 5, int32_min, true);
    canvas.renderer.draw_line(int32_min, int32_min, int32_max, -1, true);
    canvas.renderer.draw_line(int32_max, int32_min, 12, int32_max, true);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {".....#......", "############", ".....#......", ".....#......"}));
}

struct BoxCase {
    int32_t x, y, w, h;
    int32_t x0, y0;  // top-left pixel of the picture
    Picture picture;
};

TEST(DrawRectangle, DegenerateAndNegativeSizes) {
    const BoxCase cases[] = {
        {3, 3, 1, 1, 2, 2, {"...", ".#.", "..."}},
        {3, 3, 1, 4, 2, 2, {"...", ".#.", ".#.", ".#.", ".#.", "..."}},
        {3, 3, 4, 1, 2, 2, {"......", ".####.", "......"}},
        // With w = 0 the far column is x - 1, and with h = 0 the far row is y - 1.
        {3, 3, 0, 0, 1, 1, {"....", ".##.", ".##.", "...."}},
        // The far column of w = -2 is 2 - 2 - 1 = -1, outside the canvas.
        {2, 2, -2, 3, 0, 1, {"....", "###.", "..#.", "###.", "...."}},
        // The far corner of w = -3, h = -2 is (0, 1).
        {4, 4, -3, -2, 0, 0, {"......", "#####.", "#...#.", "#...#.", "#####.", "......"}},
    };
    for (const BoxCase& c : cases) {
        Canvas canvas(12, 12);
        canvas.renderer.draw_rectangle(c.x, c.y, c.w, c.h, true);
        EXPECT_TRUE(matches_pattern(canvas.renderer, c.x0, c.y0, c.picture))
            << "rectangle " << c.x << ", " << c.y << ", " << c.w << ", " << c.h;
    }
}

TEST(DrawRectangle, TheDemoOutline) {
    Canvas canvas(400, 300);
    canvas.renderer.draw_rectangle(10, 50, 80, 60, true);
    EXPECT_EQ(canvas.lit_count(), 276);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 9, 49, {"....", ".###", ".#..", ".#.."}));
    EXPECT_TRUE(matches_pattern(canvas.renderer, 87, 107, {"..#.", "..#.", "###.", "...."}));
}

// The pixels of the box spanned by two corners in any order; only its border
// when border_only is set.
std::set<Point> spanned_box(Point a, Point b, bool border_only) {
    std::set<Point> box;
    for (int32_t y = std::min(a.second, b.second); y <= std::max(a.second, b.second); ++y) {
        for (int32_t x = std::min(a.first, b.first); x <= std::max(a.first, b.first); ++x) {
            const bool on_border = x == a.first || x == b.first || y == a.second || y == b.second;
            if (on_border || !border_only) {
                box.emplace(x, y);
            }
        }
    }
    return box;
}

// Boxes at (7, 8) on a 16 x 16 canvas, with every w and h from -4 to 5.
template <typename Check>
void for_each_box_size(Check check) {
    for (int32_t w = -4; w <= 5; ++w) {
        for (int32_t h = -4; h <= 5; ++h) {
            SCOPED_TRACE(::testing::Message() << "w " << w << ", h " << h);
            check(7, 8, w, h);
        }
    }
}

// Whatever the signs of w and h, the outline is the border of the box spanned by
// (x, y) and (x + w - 1, y + h - 1), and it is the four lines between its corners.
TEST(DrawRectangle, IsTheBorderOfTheSpannedBoxMadeOfFourLines) {
    for_each_box_size([](int32_t x, int32_t y, int32_t w, int32_t h) {
        Canvas outline(16, 16);
        outline.renderer.draw_rectangle(x, y, w, h, true);
        const int32_t x2 = x + w - 1;
        const int32_t y2 = y + h - 1;
        EXPECT_EQ(lit_points(outline), spanned_box({x, y}, {x2, y2}, true));

        Canvas lines(16, 16);
        lines.renderer.draw_line(x, y, x2, y, true);
        lines.renderer.draw_line(x, y2, x2, y2, true);
        lines.renderer.draw_line(x, y, x, y2, true);
        lines.renderer.draw_line(x2, y, x2, y2, true);
        EXPECT_EQ(outline.bits, lines.bits);
    });
}

// No row for h <= 0; otherwise rows y to y + h - 1, each from x to x + w - 1.
TEST(DrawFilledRectangle, FillsRowsYToYPlusHMinusOneForAnyWidth) {
    for_each_box_size([](int32_t x, int32_t y, int32_t w, int32_t h) {
        Canvas canvas(16, 16);
        canvas.renderer.draw_filled_rectangle(x, y, w, h, true);
        const std::set<Point> expected =
            h > 0 ? spanned_box({x, y}, {x + w - 1, y + h - 1}, false) : std::set<Point>{};
        EXPECT_EQ(lit_points(canvas), expected);
    });
}

TEST(DrawFilledRectangle, TheDemoBoxAndZeroWidth) {
    Canvas canvas(400, 300);
    canvas.renderer.draw_filled_rectangle(110, 50, 80, 60, true);
    EXPECT_EQ(canvas.lit_count(), 4800);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 109, 49, {"...", ".##", ".##"}));
    EXPECT_TRUE(matches_pattern(canvas.renderer, 188, 108, {"##.", "##.", "..."}));

    Canvas zero_width(6, 6);
    zero_width.renderer.draw_filled_rectangle(2, 2, 0, 2, true);
    EXPECT_TRUE(matches_pattern(zero_width.renderer, 0, 1,
                                {
                                    "......",
                                    ".##...",
                                    ".##...",
                                    "......",
                                }));
}

TEST(LinesAndRectangles, ClearingRemovesExactlyWhatLightingAdds) {
    EXPECT_TRUE(clears_exactly_what_it_lights(
        20, 20, [](LowLevelRenderer& r, bool on) { r.draw_line(17, 2, 1, 13, on); }));
    EXPECT_TRUE(clears_exactly_what_it_lights(
        20, 20, [](LowLevelRenderer& r, bool on) { r.draw_rectangle(15, 3, -9, 12, on); }));
    EXPECT_TRUE(clears_exactly_what_it_lights(
        20, 20, [](LowLevelRenderer& r, bool on) { r.draw_filled_rectangle(-3, 4, 9, 7, on); }));
}

// Far corners beyond the 32-bit range lie outside every buffer: nothing is drawn
// and nothing overflows.
TEST(Rectangles, FarCornersBeyondThe32BitRangeStayOutside) {
    Canvas canvas(16, 16);
    canvas.renderer.draw_rectangle(int32_max, int32_max, 2, 2, true);
    canvas.renderer.draw_filled_rectangle(int32_max - 1, int32_max - 1, 4, 4, true);
    EXPECT_EQ(canvas.lit_count(), 0);
}

}  // namespace

namespace {

// The whole walk, pixel by pixel from one end to the other, as the line is defined.
void walk_whole_line(LowLevelRenderer& renderer, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                     bool on = true) {
    const int64_t dx = std::llabs(int64_t{x1} - x0);
    const int64_t dy = -std::llabs(int64_t{y1} - y0);
    int64_t err = dx + dy;
    int32_t x = x0;
    int32_t y = y0;
    for (;;) {
        renderer.set_pixel(x, y, on);
        if (x == x1 && y == y1) {
            return;
        }
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += x0 < x1 ? 1 : -1;
        }
        if (e2 <= dx) {
            err += dx;
            y += y0 < y1 ? 1 : -1;
        }
    }
}

// The walk starts at its first pixel on the buffer and stops after its last: lines from far off
// through and past a small buffer, in every direction and at every slope near the ties, light
// what the whole walk lights.
TEST(DrawLine, AWalkCutToTheBufferLightsWhatTheWholeWalkLights) {
    const int32_t ends[] = {-2003, -700, -61, -3, 0, 5, 11, 19, 24, 90, 701, 2000};
    for (const int32_t x0 : ends) {
        for (const int32_t y0 : ends) {
            for (const int32_t x1 : ends) {
                for (const int32_t y1 : ends) {
                    Canvas cut(21, 17);
                    cut.renderer.draw_line(x0, y0, x1, y1, true);
                    Canvas whole(21, 17);
                    walk_whole_line(whole.renderer, x0, y0, x1, y1);
                    ASSERT_EQ(cut.bits, whole.bits)
                        << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
                }
            }
        }
    }
}

// Rows of whole bytes (a step in y moves the byte only), rows of one byte, and rows that are not
// byte aligned, each lit over a dark buffer and cleared from a lit one: every walk, whole or cut
// to the buffer, changes what the whole walk changes.
TEST(DrawLine, EveryRowWidthAndBothColoursFollowTheWholeWalk) {
    const Point sizes[] = {{24, 17}, {8, 9}, {13, 20}};
    const int32_t ends[] = {-61, -3, 0, 5, 7, 8, 11, 19, 23, 24, 90};
    for (const Point& size : sizes) {
        for (const bool on : {true, false}) {
            for (const int32_t x0 : ends) {
                for (const int32_t y0 : ends) {
                    for (const int32_t x1 : ends) {
                        for (const int32_t y1 : ends) {
                            Canvas line(size.first, size.second);
                            Canvas whole(size.first, size.second);
                            const uint8_t start = on ? 0x00 : 0xFF;
                            std::fill(line.bits.begin(), line.bits.end(), start);
                            std::fill(whole.bits.begin(), whole.bits.end(), start);
                            line.renderer.draw_line(x0, y0, x1, y1, on);
                            walk_whole_line(whole.renderer, x0, y0, x1, y1, on);
                            ASSERT_EQ(line.bits, whole.bits)
                                << size.first << " x " << size.second << ", on " << on << ": ("
                                << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
