/*
 * Checks circle drawing from the bottom up: the walk over one octant, its eightfold mirroring into
 * offsets, and the pixels that draw_circle and draw_filled_circle light. circle_steps and
 * PointRecorder expose the sequences, so order and repeated writes can be compared, while Canvas
 * shows only the resulting pixels. The exact tables and pictures pin small radii, and the loops
 * over many radii check relations instead: the outline stays within the disc, and a walk begun
 * midway agrees with the whole one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "drawing_checks.h"
#include "pixel_pattern.h"
#include "renderer/internal/circle_stepping.h"

namespace {

constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();

// Collects the steps in the order they are emitted; a negative radius yields an empty vector.
std::vector<Point> circle_steps(int32_t r) {
    PointRecorder steps;
    for_each_circle_step(r, steps);
    return steps.points;
}

TEST(CircleStepping, WalksOneOctantFromTheAxisToTheDiagonal) {
    // In each walk y equals the step's index, while x starts at r and falls by at most one per
    // step. The walk ends before y would exceed x, so it may stop short of the diagonal: radius 3
    // ends at (2, 1), radius 5 at (3, 3).
    const std::pair<int32_t, std::vector<Point>> cases[] = {
        {-1, {}},
        {int32_min, {}},
        {0, {{0, 0}}},
        {1, {{1, 0}}},
        {2, {{2, 0}, {1, 1}}},
        {3, {{3, 0}, {2, 1}}},
        {4, {{4, 0}, {3, 1}, {2, 2}}},
        {5, {{5, 0}, {4, 1}, {4, 2}, {3, 3}}},
        // clang-format off
        {15, {{15, 0}, {14, 1}, {14, 2}, {14, 3}, {14, 4}, {13, 5}, {13, 6}, {12, 7}, {12, 8},
              {11, 9}, {10, 10}}},
        {25, {{25, 0}, {24, 1}, {24, 2}, {24, 3}, {24, 4}, {24, 5}, {24, 6}, {23, 7}, {23, 8},
              {22, 9}, {22, 10}, {21, 11}, {21, 12}, {20, 13}, {20, 14}, {19, 15}, {18, 16},
              {17, 17}}},
        // clang-format on
    };
    for (const auto& c : cases) {
        EXPECT_EQ(circle_steps(c.first), c.second) << "r " << c.first;
    }
}

// Expected numbers for one radius. calls is always eight times steps, but outline_pixels is
// smaller because mirror images coincide: the axis step and a step on the diagonal each give 4
// pixels, other steps 8. Radius 5 has 4 steps and 32 calls, but 4 + 8 + 8 + 4 = 24 pixels.
struct CircleCounts {
    int32_t r;
    size_t steps;
    size_t calls;
    int32_t outline_pixels;
    int32_t disc_pixels;
};

TEST(Circles, StepCallAndPixelCounts) {
    const CircleCounts cases[] = {
        {0, 1, 8, 1, 1},    {1, 1, 8, 4, 5},    {2, 2, 16, 8, 13},     {3, 2, 16, 12, 29},
        {4, 3, 24, 16, 49}, {5, 4, 32, 24, 81}, {15, 11, 88, 80, 709}, {25, 18, 144, 136, 1961},
    };
    for (const CircleCounts& c : cases) {
        PointRecorder offsets;
        for_each_circle_offset(c.r, offsets);
        EXPECT_EQ(circle_steps(c.r).size(), c.steps) << "r " << c.r;
        EXPECT_EQ(offsets.points.size(), c.calls) << "r " << c.r;

        // With the centre at 30, the largest radius, 25, reaches from 5 to 55, so nothing is cut
        // off and the counts are those of whole shapes.
        Canvas outline(60, 60);
        outline.renderer.draw_circle(30, 30, c.r, true);
        EXPECT_EQ(outline.lit_count(), c.outline_pixels) << "r " << c.r;
        Canvas disc(60, 60);
        disc.renderer.draw_filled_circle(30, 30, c.r, true);
        EXPECT_EQ(disc.lit_count(), c.disc_pixels) << "r " << c.r;
    }
}

TEST(Circles, EachStepIsMirroredEightWaysInOrder) {
    PointRecorder offsets;
    for_each_circle_offset(5, offsets);
    // Elements 8 to 15 are the images of the second step, (4, 1). They run through the octants by
    // growing angle, from just past +x round to just before it.
    const std::vector<Point> second_step(offsets.points.begin() + 8, offsets.points.begin() + 16);
    EXPECT_EQ(second_step,
              (std::vector<Point>{
                  {4, 1}, {1, 4}, {-1, 4}, {-4, 1}, {-4, -1}, {-1, -4}, {1, -4}, {4, -1}}));
    // On the axes and the diagonal the coinciding images are written all the same.
    const std::vector<Point> first_step(offsets.points.begin(), offsets.points.begin() + 8);
    EXPECT_EQ(first_step, (std::vector<Point>{
                              {5, 0}, {0, 5}, {0, 5}, {-5, 0}, {-5, 0}, {0, -5}, {0, -5}, {5, 0}}));
}

// Draws the outline on the smallest canvas that holds it, with the centre at (r, r), so the
// picture touches all four edges. r must not be negative, since 2 * r + 1 would then be no valid
// size.
Picture outline_of(int32_t r) {
    Canvas canvas(2 * r + 1, 2 * r + 1);
    canvas.renderer.draw_circle(r, r, r, true);
    return canvas.region(0, 0, 2 * r + 1, 2 * r + 1);
}

TEST(DrawCircle, SmallOutlines) {
    EXPECT_EQ(outline_of(0), (Picture{"#"}));
    EXPECT_EQ(outline_of(1), (Picture{".#.", "#.#", ".#."}));
    EXPECT_EQ(outline_of(2), (Picture{"..#..", ".#.#.", "#...#", ".#.#.", "..#.."}));
    EXPECT_EQ(outline_of(3), (Picture{
                                 "...#...",
                                 "..#.#..",
                                 ".#...#.",
                                 "#.....#",
                                 ".#...#.",
                                 "..#.#..",
                                 "...#...",
                             }));
    EXPECT_EQ(outline_of(4), (Picture{
                                 "....#....",
                                 "...#.#...",
                                 "..#...#..",
                                 ".#.....#.",
                                 "#.......#",
                                 ".#.....#.",
                                 "..#...#..",
                                 "...#.#...",
                                 "....#....",
                             }));
    // The smallest radius with flat runs of two pixels.
    EXPECT_EQ(outline_of(5), (Picture{
                                 ".....#.....",
                                 "...##.##...",
                                 "..#.....#..",
                                 ".#.......#.",
                                 ".#.......#.",
                                 "#.........#",
                                 ".#.......#.",
                                 ".#.......#.",
                                 "..#.....#..",
                                 "...##.##...",
                                 ".....#.....",
                             }));
}

TEST(DrawFilledCircle, SmallDiscs) {
    Canvas canvas(9, 9);
    // The three discs share a canvas without touching: the first ends at column 4 and the second
    // starts at column 6. Radius 0 lights just the centre.
    canvas.renderer.draw_filled_circle(2, 2, 2, true);
    canvas.renderer.draw_filled_circle(7, 2, 1, true);
    canvas.renderer.draw_filled_circle(7, 7, 0, true);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    "..#......",
                                    ".###...#.",
                                    "#####.###",
                                    ".###...#.",
                                    "..#......",
                                    ".........",
                                    ".........",
                                    ".......#.",
                                    ".........",
                                }));
}

TEST(Circles, NegativeRadiiDrawNothing) {
    Canvas canvas(20, 20);
    // int32_min is included because its negation does not fit in 32 bits, so code relying on the
    // absolute value of r would go wrong there.
    for (const int32_t r : {-1, -7, int32_min}) {
        canvas.renderer.draw_circle(10, 10, r, true);
        canvas.renderer.draw_filled_circle(10, 10, r, true);
    }
    EXPECT_EQ(canvas.lit_count(), 0);
}

// Adding the outline on top of the disc must change no byte.
TEST(Circles, TheOutlineLiesInsideTheDiscForRadiiUpTo300) {
    // Centre 302 and radius 300 span 2 to 602, so even the largest shapes are compared uncut.
    Canvas canvas(605, 605);
    for (int32_t r = 0; r <= 300; ++r) {
        // The canvas is reused, and pixels left from a larger radius would hide an outline point
        // that falls outside the current disc.
        std::fill(canvas.bits.begin(), canvas.bits.end(), uint8_t{0});
        canvas.renderer.draw_filled_circle(302, 302, r, true);
        const std::vector<uint8_t> disc = canvas.bits;
        canvas.renderer.draw_circle(302, 302, r, true);
        // Stops at the first failing radius, which avoids a long dump of bytes for each of the
        // others.
        ASSERT_EQ(canvas.bits, disc) << "r " << r;
    }
}

TEST(Circles, CentresOutsideTheBufferStillDrawTheirVisiblePoints) {
    Canvas canvas(6, 6);
    // Only offsets with dx of at least 3 reach column 0. For example, (5, 0) lands on (2, 2) and
    // (3, 3) on (0, 5), while (3, -3) falls above the buffer at y = -1.
    canvas.renderer.draw_circle(-3, 2, 5, true);
    // The disc's centre is one column past the right edge, so only its leftmost pixel, (5, 5), is
    // visible.
    canvas.renderer.draw_filled_circle(6, 5, 1, true);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    ".#....",
                                    ".#....",
                                    "..#...",
                                    ".#....",
                                    ".#....",
                                    "#....#",
                                }));
}

TEST(Circles, ClearingRemovesExactlyWhatLightingAdds) {
    // The circle lies wholly inside the canvas, while the disc below reaches x = 33 and y = -4, so
    // lighting and clearing are also compared for a shape cut at the right and top edges.
    EXPECT_TRUE(clears_exactly_what_it_lights(
        30, 30, [](LowLevelRenderer& r, bool on) { r.draw_circle(12, 14, 11, on); }));
    EXPECT_TRUE(clears_exactly_what_it_lights(
        30, 30, [](LowLevelRenderer& r, bool on) { r.draw_filled_circle(20, 9, 13, on); }));
}

// Points whose coordinates leave the 32-bit range are dropped like any other
// point outside the buffer, without overflow.
TEST(Circles, CentresAtThe32BitLimitsDrawNothingVisible) {
    Canvas canvas(16, 16);
    const int32_t int32_max = std::numeric_limits<int32_t>::max();
    // The centres themselves fit in 32 bits, but the points 6 pixels further out do not. The four
    // calls place both shapes at opposite corners of the coordinate range.
    canvas.renderer.draw_circle(int32_max, int32_min, 6, true);
    canvas.renderer.draw_circle(int32_min, int32_max, 6, true);
    canvas.renderer.draw_filled_circle(int32_max, int32_max, 6, true);
    canvas.renderer.draw_filled_circle(int32_min, int32_min, 6, true);
    EXPECT_EQ(canvas.lit_count(), 0);
}

}  // namespace

namespace {

// A walk started at any step y = k must go on exactly as the whole walk does from there.
TEST(CircleStepping, AWalkStartedAtAnyStepFollowsTheWholeWalk) {
    for (int32_t r = 0; r <= 120; ++r) {
        const std::vector<Point> whole = circle_steps(r);
        // Running to two past the size also covers starts beyond the last step, which must yield
        // nothing.
        for (size_t k = 0; k <= whole.size() + 2; ++k) {
            PointRecorder tail;
            for_each_circle_step_between(r, static_cast<int64_t>(k), INT64_MAX, tail);
            // INT64_MAX leaves the walk's far end open, so the rest of the whole walk is expected:
            // for radius 5 and k = 2 that is (4, 2), (3, 3). The min keeps the iterator from
            // passing end() when k exceeds the size.
            const std::vector<Point> expected(whole.begin() + std::min(k, whole.size()),
                                              whole.end());
            ASSERT_EQ(tail.points, expected) << "r " << r << " from step " << k;
        }
    }
}

}  // namespace
