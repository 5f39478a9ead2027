/*
 * Checks arcs at two levels: the sequence of offsets the arc walk emits, and the pixels draw_arc
 * leaves lit. arc_writes keeps order and repeats, while arc_pixels reduces a drawing to a set of
 * points relative to the centre. Expected sets come from circle_pixels_where, which filters the
 * full outline with integer conditions and so does not depend on the angle arithmetic. Angles grow
 * from +x towards +y, downwards in the pictures, and both end angles belong to the arc.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "drawing_checks.h"
#include "pixel_pattern.h"
#include "renderer/internal/arc_walk.h"

namespace {

constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();

PointRecorder arc_writes(int32_t r, int32_t start, int32_t end) {
    PointRecorder writes;
    for_each_arc_offset(r, start, end, writes);
    return writes;
}

// The centre (80, 80) of a 161-wide canvas leaves room for radii up to 80; a larger arc would be
// cut at the edges and its set would lack points.
std::set<Point> arc_pixels(int32_t r, int32_t start, int32_t end) {
    Canvas canvas(161, 161);
    canvas.renderer.draw_arc(80, 80, r, start, end, true);
    std::set<Point> offsets;
    for (const Point& p : lit_points(canvas)) {
        offsets.emplace(p.first - 80, p.second - 80);
    }
    return offsets;
}

// The outline's offsets that satisfy keep(dx, dy).
template <typename Keep>
std::set<Point> circle_pixels_where(int32_t r, Keep keep) {
    PointRecorder offsets;
    for_each_circle_offset(r, offsets);
    std::set<Point> kept;
    for (const Point& p : offsets.points) {
        if (keep(p.first, p.second)) {
            kept.insert(p);
        }
    }
    return kept;
}

TEST(ArcAngles, BoundsAreTheDoublesOfDegreesTimesPiOver180) {
    EXPECT_EQ(arc_walk::degrees_to_radians(0), 0.0);
    EXPECT_EQ(arc_walk::degrees_to_radians(45), 0.7853981633974483);
    EXPECT_EQ(arc_walk::degrees_to_radians(315), 5.497787143782138);
    EXPECT_EQ(arc_walk::degrees_to_radians(360), 6.283185307179586);
}

// Points on the axes and diagonals get exactly the bound of their multiple of 45
// degrees, so an arc ending there keeps them; straight left is +pi, never -pi.
TEST(ArcAngles, AxisAndDiagonalPointsMeetTheirBoundsExactly) {
    const std::pair<Point, int32_t> directions[] = {
        {{1, 0}, 0},    {{1, 1}, 45},    {{0, 1}, 90},   {{-1, 1}, 135},
        {{-1, 0}, 180}, {{-1, -1}, 225}, {{0, -1}, 270}, {{1, -1}, 315},
    };
    for (const auto& d : directions) {
        // The angle must come out as the same double at each distance, because arcs compare it
        // with their bounds without a tolerance.
        for (int32_t k = 1; k <= 300; ++k) {
            ASSERT_EQ(arc_walk::offset_angle(k * d.first.first, k * d.first.second),
                      arc_walk::degrees_to_radians(d.second))
                << d.second << " degrees at distance " << k;
        }
    }
    EXPECT_EQ(arc_walk::offset_angle(0, 0), 0.0);
    // Points just above the +x axis get angles close below the full turn, not small negative ones:
    // (1000, -1) lies at about 359.94 degrees.
    EXPECT_LT(arc_walk::offset_angle(1000, -1), arc_walk::full_turn);
}

TEST(ArcAngles, AnyAngleIsNormalisedTo0To359) {
    // The extremes follow from 360 * 5965232 = 2147483520: int32_max leaves 127, and int32_min
    // leaves -128, which becomes 232 after adding 360.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0},   {359, 359}, {-90, 270}, {-1, 359},        {360, 0},
        {720, 0}, {-360, 0},  {405, 45},  {int32_min, 232}, {int32_max, 127},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(arc_walk::normalised_degrees(c.first), c.second) << c.first;
    }
}

TEST(DrawArc, AnArcOfNoLengthIsOneAxisPointWrittenTwice) {
    struct Case {
        int32_t start, end;
        Point direction;
    };
    // (0, 360) normalises to (0, 0): one point, not the full circle.
    const Case cases[] = {
        {0, 0, {1, 0}},      {0, 360, {1, 0}},    {90, 90, {0, 1}},
        {180, 180, {-1, 0}}, {270, 270, {0, -1}},
    };
    for (const Case& c : cases) {
        // The step (r, 0) has eight mirror images on only four axis points, hence two writes for
        // each. Radius 0 is left out because there all eight images coincide.
        for (const int32_t r : {1, 5, 25}) {
            const Point pixel = {r * c.direction.first, r * c.direction.second};
            EXPECT_EQ(arc_writes(r, c.start, c.end).points, (std::vector<Point>{pixel, pixel}))
                << c.start << " to " << c.end << ", r " << r;
            EXPECT_EQ(arc_pixels(r, c.start, c.end), std::set<Point>{pixel})
                << c.start << " to " << c.end << ", r " << r;
        }
    }
}

TEST(DrawArc, TheLowerHalf) {
    const PointRecorder writes = arc_writes(25, 0, 180);
    // Of the 18 steps at radius 25, the axis step gives 6 writes on 3 pixels, the 16 middle steps
    // 4 writes each, all distinct, and the diagonal step 4 writes on 2 pixels: 74 writes, 69
    // pixels.
    EXPECT_EQ(writes.points.size(), 74u);
    EXPECT_EQ(writes.distinct(), 69u);
    EXPECT_EQ(arc_pixels(25, 0, 180),
              circle_pixels_where(25, [](int32_t, int32_t dy) { return dy >= 0; }));
}

TEST(DrawArc, AnOpeningTowardsPlusX) {
    const PointRecorder writes = arc_writes(25, 45, 315);
    // The axis step loses its two writes at (25, 0) and keeps 6 on 3 pixels, the 16 middle steps
    // keep 6 each, and the diagonal step keeps all 8 on 4 pixels: 110 writes, 103 pixels.
    EXPECT_EQ(writes.points.size(), 110u);
    EXPECT_EQ(writes.distinct(), 103u);
    const std::set<Point> pixels = arc_pixels(25, 45, 315);
    EXPECT_EQ(pixels,
              circle_pixels_where(25, [](int32_t dx, int32_t dy) { return !(dx > std::abs(dy)); }));
    EXPECT_EQ(pixels.count({17, 17}), 1u);
    EXPECT_EQ(pixels.count({17, -17}), 1u);
    EXPECT_EQ(pixels.count({25, 0}), 0u);
}

TEST(DrawArc, AnArcThroughZeroDegreesIsDrawnInTwoPieces) {
    Canvas canvas(11, 11);
    canvas.renderer.draw_arc(5, 5, 5, 300, 60, true);
    // The pattern below covers only part of the canvas, so the total count is what rules out stray
    // pixels elsewhere. The outline point (2, 4) is already outside the arc, at about 63 degrees.
    EXPECT_EQ(canvas.lit_count(), 7);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 5, 2,
                                {
                                    "...#..",
                                    "....#.",
                                    "....#.",
                                    ".....#",
                                    "....#.",
                                    "....#.",
                                    "...#..",
                                }));
    // The piece from 300 degrees up to the full turn comes first.
    const PointRecorder writes = arc_writes(5, 300, 60);
    // (5, 0) has angle 0 and belongs to the second piece, so the first write is the last mirror
    // image of the step (4, 1), at about 346 degrees.
    EXPECT_EQ(writes.points.front(), (Point{4, -1}));
    EXPECT_EQ(writes.points.back(), (Point{3, 3}));
}

TEST(DrawArc, AnglesOutside0To359DrawTheirNormalisedArc) {
    for (int32_t r = 0; r <= 30; ++r) {
        EXPECT_EQ(arc_pixels(r, -90, 90),
                  circle_pixels_where(r, [](int32_t dx, int32_t) { return dx >= 0; }))
            << "r " << r;
        EXPECT_EQ(arc_pixels(r, 405, 450), arc_pixels(r, 45, 90)) << "r " << r;
        // Normalising gives 232 to 127, so the start is above the end and the arc passes through 0
        // degrees.
        EXPECT_EQ(arc_pixels(r, int32_min, int32_max), arc_pixels(r, 232, 127)) << "r " << r;
    }
}

// The last degree below the full turn is only left out once a pixel's angle falls
// between 359 and 360 degrees.
TEST(DrawArc, ZeroTo359IsTheWholeOutlineUpToRadius58) {
    for (int32_t r = 0; r <= 58; ++r) {
        PointRecorder circle;
        for_each_circle_offset(r, circle);
        // Comparing the vectors, not sets, also requires the order and the repeated writes of the
        // full circle.
        ASSERT_EQ(arc_writes(r, 0, 359).points, circle.points) << "r " << r;
    }
    std::set<Point> missing = circle_pixels_where(59, [](int32_t, int32_t) { return true; });
    for (const Point& p : arc_pixels(59, 0, 359)) {
        missing.erase(p);
    }
    // (58, -1) lies at about 359.01 degrees, just past the end. At radius 58 the matching point
    // (57, -1) is at about 358.995 and is still kept.
    EXPECT_EQ(missing, (std::set<Point>{{58, -1}}));
}

// All eight angles of radius 0 are 0: the centre is kept by a piece starting at 0.
TEST(DrawArc, RadiusZeroAndNegativeRadii) {
    EXPECT_EQ(arc_writes(0, 0, 90).points.size(), 8u);
    EXPECT_EQ(arc_pixels(0, 0, 90), (std::set<Point>{{0, 0}}));
    EXPECT_TRUE(arc_pixels(0, 10, 20).empty());
    // Eight writes, not sixteen: angle 0 is below 300, so only the second piece, from 0 to 60,
    // emits the centre.
    EXPECT_EQ(arc_writes(0, 300, 60).points.size(), 8u);
    EXPECT_EQ(arc_pixels(0, 300, 60), (std::set<Point>{{0, 0}}));
    for (const int32_t r : {-1, -25, int32_min}) {
        EXPECT_TRUE(arc_pixels(r, 0, 359).empty()) << "r " << r;
        EXPECT_TRUE(arc_pixels(r, 300, 60).empty()) << "r " << r;
    }
}

TEST(DrawArc, ClearingRemovesExactlyWhatLightingAdds) {
    EXPECT_TRUE(clears_exactly_what_it_lights(
        40, 40, [](LowLevelRenderer& r, bool on) { r.draw_arc(20, 19, 15, 200, 100, on); }));
}

TEST(DrawArc, CentresAtThe32BitLimitsDrawNothingVisible) {
    Canvas canvas(16, 16);
    // The two calls cover the one-piece and the two-piece arc. Adding offsets of up to 6 to these
    // centres gives coordinates that do not fit in 32 bits.
    canvas.renderer.draw_arc(int32_max, int32_min, 6, 0, 359, true);
    canvas.renderer.draw_arc(int32_min, int32_max, 6, 300, 60, true);
    EXPECT_EQ(canvas.lit_count(), 0);
}

}  // namespace
