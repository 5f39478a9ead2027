/*
 * Checks rounded rectangles and their quarter-circle corners at two levels: the sequence of
 * offsets the corner walk produces, and the pixels that end up lit on a canvas. The sequence shows
 * order and repeated writes, which a canvas cannot. The demo shape is split into edges and
 * corners, whose pixel sets are counted, intersected and joined again to match the whole. The
 * remaining tests hold the shapes to small drawn patterns, to the plain rectangle and the full
 * circle, and to extreme arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "drawing_checks.h"
#include "pixel_pattern.h"
#include "renderer/internal/circle_stepping.h"

namespace {

constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();

// The centre of a corner's arc and the quarter it covers. With y growing downwards, quadrant 0 is
// bottom right, 1 top right, 2 top left and 3 bottom left.
struct Corner {
    Point centre;
    int32_t quadrant;
};

// The demo's rounded rectangle (210, 50, 80, 60) with radius 10, corner by corner
// in drawing order.
const Corner demo_corners[] = {
    {{220, 60}, 2},
    {{279, 60}, 1},
    {{220, 99}, 3},
    {{279, 99}, 0},
};

// Runs the corner walk without a canvas: the recorder collects the offsets in call order and each
// is then moved by the centre. The result is a vector, not a set, so that order and duplicates
// survive.
std::vector<Point> corner_writes(const Corner& corner, int32_t r) {
    PointRecorder offsets;
    for_each_corner_offset(r, corner.quadrant, offsets);
    std::vector<Point> pixels;
    for (const Point& p : offsets.points) {
        pixels.emplace_back(corner.centre.first + p.first, corner.centre.second + p.second);
    }
    return pixels;
}

// Counts the lit pixels among the eight around p, diagonals included and p itself left out.
int32_t lit_neighbours(const Canvas& canvas, Point p) {
    int32_t count = 0;
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            count += (dx != 0 || dy != 0) && canvas.lit(p.first + dx, p.second + dy) ? 1 : 0;
        }
    }
    return count;
}

TEST(DrawRoundedRectangle, TheDemoShapeIsOneClosedCurve) {
    Canvas canvas(400, 300);
    canvas.renderer.draw_rounded_rectangle(210, 50, 80, 60, 10, true);
    const std::set<Point> pixels = lit_points(canvas);
    EXPECT_EQ(pixels.size(), 248u);
    int32_t left = 400, right = -1, top = 300, bottom = -1;
    for (const Point& p : pixels) {
        // On a thin closed curve each pixel touches exactly its predecessor and successor. One
        // neighbour would mean an open end, three a branch or a thickened spot.
        EXPECT_EQ(lit_neighbours(canvas, p), 2) << "pixel " << p.first << ", " << p.second;
        left = std::min(left, p.first);
        right = std::max(right, p.first);
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
    }
    EXPECT_EQ(left, 210);
    // The last column is x + w - 1 = 210 + 80 - 1, and the last row likewise 50 + 60 - 1 = 109.
    EXPECT_EQ(right, 289);
    EXPECT_EQ(top, 50);
    EXPECT_EQ(bottom, 109);
}

TEST(DrawRoundedRectangle, TheDemoTopLeftCornerWritesInWalkOrder) {
    // Each step writes two pixels whose offsets from the centre (220, 60) are each other's mirror
    // image: (-10, 0) with (0, -10), then (-9, -1) with (-1, -9). The two ends move towards each
    // other and meet on the diagonal after seven steps, at (213, 54) and (214, 53).
    EXPECT_EQ(corner_writes(demo_corners[0], 10), (std::vector<Point>{{210, 60},
                                                                      {220, 50},
                                                                      {211, 59},
                                                                      {219, 51},
                                                                      {211, 58},
                                                                      {218, 51},
                                                                      {211, 57},
                                                                      {217, 51},
                                                                      {212, 56},
                                                                      {216, 52},
                                                                      {212, 55},
                                                                      {215, 52},
                                                                      {213, 54},
                                                                      {214, 53}}));
}

// The shape is its four edges and four corners; they overlap in exactly the eight
// joins, the first step of each corner, so 200 edge and 56 corner writes light 248.
TEST(DrawRoundedRectangle, TheDemoEdgesAndCornersMeetInEightJoins) {
    // The edges run from corner centre to corner centre, ends included: 60 pixels each for top and
    // bottom, 40 each for the sides, 200 in all.
    Canvas edges(400, 300);
    edges.renderer.draw_line(220, 50, 279, 50, true);
    edges.renderer.draw_line(220, 109, 279, 109, true);
    edges.renderer.draw_line(210, 60, 210, 99, true);
    edges.renderer.draw_line(289, 60, 289, 99, true);
    EXPECT_EQ(edges.lit_count(), 200);

    Canvas corners(400, 300);
    std::set<Point> corner_pixels;
    std::set<Point> first_steps;
    for (const Corner& corner : demo_corners) {
        const std::vector<Point> writes = corner_writes(corner, 10);
        ASSERT_EQ(writes.size(), 14u);
        corner_pixels.insert(writes.begin(), writes.end());
        // One step is two writes, and the size check above guarantees that they exist.
        first_steps.insert(writes.begin(), writes.begin() + 2);
        corners.renderer.draw_corner_arc(corner.centre.first, corner.centre.second, 10,
                                         corner.quadrant, true);
    }
    EXPECT_EQ(corner_pixels.size(), 56u);
    EXPECT_EQ(lit_points(corners), corner_pixels);

    const std::set<Point> joins = {{220, 50}, {279, 50}, {210, 60},  {289, 60},
                                   {210, 99}, {289, 99}, {220, 109}, {279, 109}};
    EXPECT_EQ(first_steps, joins);
    std::set<Point> shared;
    const std::set<Point> edge_pixels = lit_points(edges);
    // set_intersection needs both ranges sorted, which iterating over a std::set provides.
    std::set_intersection(edge_pixels.begin(), edge_pixels.end(), corner_pixels.begin(),
                          corner_pixels.end(), std::inserter(shared, shared.begin()));
    EXPECT_EQ(shared, joins);

    Canvas shape(400, 300);
    shape.renderer.draw_rounded_rectangle(210, 50, 80, 60, 10, true);
    std::set<Point> both = edge_pixels;
    both.insert(corner_pixels.begin(), corner_pixels.end());
    EXPECT_EQ(lit_points(shape), both);
}

struct RoundedCase {
    int32_t x, y, w, h, r;
    Picture picture;  // from (0, 0)
};

TEST(DrawRoundedRectangle, TheRadiusIsClampedToHalfTheShorterSide) {
    // The expected radius is the smaller of r and half the shorter side, rounded down. A side of 0
    // still draws, as two adjacent lines, while negative sides draw nothing.
    const RoundedCase cases[] = {
        {0, 0, 5, 5, 1, {".###.", "#...#", "#...#", "#...#", ".###."}},
        // Clamped to 2: no straight edge, the four corners touch.
        {0, 0, 4, 4, 5, {".##.", "####", "####", ".##."}},
        // Clamped to 5 / 2 = 2: the left and right edges are single pixels.
        {0, 0, 7, 5, 9, {"..###..", ".#...#.", "#.....#", ".#...#.", "..###.."}},
        // w = 2r: the two upper centres are one column apart.
        {0,
         0,
         6,
         8,
         3,
         {"..##..", "..##..", ".#..#.", "#....#", "#....#", ".#..#.", "..##..", "..##.."}},
        // With w = 0 the radius is 0 and the right edge is the column x - 1.
        {1, 0, 0, 4, 1, {"##.", "##.", "##.", "##.", "..."}},
        // With h = 0 the bottom edge is the row y - 1.
        {1, 1, 4, 0, 1, {".####.", ".####.", "......"}},
        {2, 2, -2, -3, 2, {"....", "....", "....", "...."}},
    };
    for (const RoundedCase& c : cases) {
        Canvas canvas(8, 8);
        canvas.renderer.draw_rounded_rectangle(c.x, c.y, c.w, c.h, c.r, true);
        EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, c.picture))
            << "rounded rectangle " << c.x << ", " << c.y << ", " << c.w << ", " << c.h << ", "
            << c.r;
    }
}

TEST(DrawRoundedRectangle, WithoutARadiusItIsTheRectangle) {
    for (int32_t w = 1; w <= 6; ++w) {
        for (int32_t h = 1; h <= 6; ++h) {
            Canvas square(10, 10);
            square.renderer.draw_rectangle(2, 3, w, h, true);
            // Negative radii count as 0. int32_min is included because it has no positive
            // counterpart, so negating it would overflow.
            for (const int32_t r : {0, -1, -9, int32_min}) {
                Canvas rounded(10, 10);
                rounded.renderer.draw_rounded_rectangle(2, 3, w, h, r, true);
                EXPECT_EQ(rounded.bits, square.bits) << "w " << w << ", h " << h << ", r " << r;
            }
        }
    }
}

TEST(DrawCornerArc, WalksTwoEighthsPerStep) {
    // A centre of (0, 0) makes the pixels equal to the offsets. The two writes of a step coincide
    // when the offset lies on the diagonal, as (1, 1) does for radius 2, and for radius 0, where
    // both are the centre. A negative radius yields no steps.
    const Corner bottom_right = {{0, 0}, 0};
    EXPECT_EQ(corner_writes(bottom_right, 0), (std::vector<Point>{{0, 0}, {0, 0}}));
    EXPECT_EQ(corner_writes(bottom_right, 1), (std::vector<Point>{{1, 0}, {0, 1}}));
    EXPECT_EQ(corner_writes(bottom_right, 2), (std::vector<Point>{{2, 0}, {0, 2}, {1, 1}, {1, 1}}));
    EXPECT_EQ(corner_writes(bottom_right, 3), (std::vector<Point>{{3, 0}, {0, 3}, {2, 1}, {1, 2}}));
    EXPECT_TRUE(corner_writes(bottom_right, -1).empty());
}

TEST(DrawCornerArc, EachQuadrantIsOneQuarterOfTheCircle) {
    const std::pair<int32_t, Picture> cases[] = {
        {0, {".......", ".......", ".......", "......#", ".....#.", "....#..", "...#..."}},
        {1, {"...#...", "....#..", ".....#.", "......#", ".......", ".......", "......."}},
        {2, {"...#...", "..#....", ".#.....", "#......", ".......", ".......", "......."}},
        {3, {".......", ".......", ".......", "#......", ".#.....", "..#....", "...#..."}},
    };
    for (const auto& c : cases) {
        Canvas canvas(7, 7);
        canvas.renderer.draw_corner_arc(3, 3, 3, c.first, true);
        EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, c.second)) << "quadrant " << c.first;
    }
    // Quadrants outside 0 to 3 are ignored, not wrapped: taken modulo 4, the value 4 would draw
    // quadrant 0.
    for (const int32_t quadrant : {4, -1, int32_max, int32_min}) {
        Canvas canvas(7, 7);
        canvas.renderer.draw_corner_arc(3, 3, 3, quadrant, true);
        EXPECT_EQ(canvas.lit_count(), 0) << "quadrant " << quadrant;
    }
}

TEST(DrawCornerArc, TheFourQuadrantsMakeTheCircle) {
    // Up to radius 40 around (45, 45) the circle stays within 5..85, so nothing is clipped.
    // Neighbouring quarters both write the pixel on the axis between them, which lighting twice
    // does not change.
    for (int32_t r = 0; r <= 40; ++r) {
        Canvas circle(90, 90);
        circle.renderer.draw_circle(45, 45, r, true);
        Canvas quarters(90, 90);
        for (int32_t quadrant = 0; quadrant < 4; ++quadrant) {
            quarters.renderer.draw_corner_arc(45, 45, r, quadrant, true);
        }
        ASSERT_EQ(quarters.bits, circle.bits) << "r " << r;
    }
}

TEST(RoundedRectangles, ClearingRemovesExactlyWhatLightingAdds) {
    EXPECT_TRUE(clears_exactly_what_it_lights(30, 30, [](LowLevelRenderer& r, bool on) {
        r.draw_rounded_rectangle(2, 3, 25, 19, 6, on);
    }));
    EXPECT_TRUE(clears_exactly_what_it_lights(
        30, 30, [](LowLevelRenderer& r, bool on) { r.draw_corner_arc(5, 6, 9, 0, on); }));
}

// A box reaching past the 32-bit range draws nothing visible and overflows nothing.
TEST(RoundedRectangles, BoxesBeyondThe32BitRangeStayOutside) {
    Canvas canvas(16, 16);
    canvas.renderer.draw_rounded_rectangle(int32_max - 3, int32_max - 3, 10, 10, 3, true);
    // Rows 2 to 6 of this box do lie on the canvas; only its x keeps it outside, so a right edge
    // that wrapped round could show here.
    canvas.renderer.draw_rounded_rectangle(int32_max, 2, 9, 5, 2, true);
    canvas.renderer.draw_corner_arc(int32_min, int32_max, 4, 1, true);
    EXPECT_EQ(canvas.lit_count(), 0);
}

}  // namespace
