/*
 * Pins down how ellipses turn into pixels, at two levels. The walks in ellipse_steps hand out
 * steps of one quadrant, or half-widths of rows, to a callback that collects them for comparison
 * with lists worked out by hand, with the exact inequality, or with a second walk in other
 * arithmetic. The renderer tests draw the same sizes on a small Canvas and compare pictures or
 * counts of lit pixels, which adds mirroring and clipping to what is checked. The tests share the
 * helpers but no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "drawing_checks.h"
#include "pixel_pattern.h"
#include "renderer/internal/ellipse_steps.h"

namespace {

using Step = std::pair<int64_t, int64_t>;
using Steps = std::vector<Step>;

// Collects the steps in the order the walk makes them, as offsets from the centre in one quadrant.
// The renderer mirrors each one to four pixels, so order and repeats matter here in a way that a
// finished picture could not show.
Steps outline_steps(int32_t rx, int32_t ry) {
    Steps steps;
    ellipse_steps::for_each_ellipse_step(rx, ry,
                                         [&](int64_t x, int64_t y) { steps.emplace_back(x, y); });
    return steps;
}

// Half-widths of rows 0 to ry, as the filled ellipse's search finds them.
std::vector<int64_t> half_widths(int32_t rx, int32_t ry) {
    std::vector<int64_t> widths;
    // The row number is dropped and the position in the vector stands for it. Callers index the
    // result by y, so the walk has to start at row 0 and leave no row out.
    ellipse_steps::for_each_filled_ellipse_row(
        rx, ry, [&](int64_t, int64_t half_width) { widths.push_back(half_width); });
    return widths;
}

// Steps (x0, y) to (x1, y), one column apart.
void add_run(Steps& steps, int64_t x0, int64_t x1, int64_t y) {
    // Both ends are included, so a run from 0 to 6 adds seven steps; x0 greater than x1 adds none.
    for (int64_t x = x0; x <= x1; ++x) {
        steps.emplace_back(x, y);
    }
}

// The order is part of what is compared: first the flat part from the top of the ellipse, one step
// per column, then the steep part from its side, one step per row. For 3 by 2 the flat part is (0,
// 2), (1, 2), (2, 1) and the steep part (3, 0), (3, 1).
TEST(EllipseOutline, StepsThroughBothRegionsInOrder) {
    EXPECT_EQ(outline_steps(3, 2), (Steps{{0, 2}, {1, 2}, {2, 1}, {3, 0}, {3, 1}}));
    EXPECT_EQ(outline_steps(5, 5),
              (Steps{{0, 5}, {1, 5}, {2, 5}, {3, 4}, {5, 0}, {5, 1}, {5, 2}, {4, 3}}));

    // The flat part of 30 by 20 covers columns 0 to 24: seven steps at y = 20, five at 19, three
    // at 18, then the ten listed singly, 25 in all.
    Steps expected;
    add_run(expected, 0, 6, 20);
    add_run(expected, 7, 11, 19);
    add_run(expected, 12, 14, 18);
    for (const Step& step : Steps{{15, 17},
                                  {16, 17},
                                  {17, 16},
                                  {18, 16},
                                  {19, 15},
                                  {20, 15},
                                  {21, 14},
                                  {22, 14},
                                  {23, 13},
                                  {24, 12}}) {
        expected.push_back(step);
    }
    // The steep part restarts at the side, (30, 0), and climbs to (25, 11). It ends diagonally
    // next to (24, 12), the last flat step, so the two parts meet without a gap or a shared pixel.
    for (const Step& step : Steps{{30, 0},
                                  {30, 1},
                                  {30, 2},
                                  {30, 3},
                                  {29, 4},
                                  {29, 5},
                                  {29, 6},
                                  {28, 7},
                                  {27, 8},
                                  {27, 9},
                                  {26, 10},
                                  {25, 11}}) {
        expected.push_back(step);
    }
    EXPECT_EQ(outline_steps(30, 20), expected);
}

// Checks the mirrored result, where the pattern's corner is placed so that the shape just fills
// it: centre (5, 5) less the half-axes 3 and 2 gives (2, 3).
TEST(EllipseOutline, SmallShapes) {
    Canvas canvas(20, 20);
    canvas.renderer.draw_ellipse(5, 5, 3, 2, true);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 2, 3,
                                {
                                    "..###..",
                                    "##...##",
                                    "#.....#",
                                    "##...##",
                                    "..###..",
                                }));
    // Five steps mirrored four ways are 20 writes. (0, 2) and (3, 0) lie on an axis and give two
    // different pixels instead of four, which leaves 16.
    EXPECT_EQ(canvas.lit_count(), 16);  // from 20 writes

    // Equal half-axes are not a circle: the top and bottom are runs of five.
    Canvas round(20, 20);
    // The steps (0, 5), (1, 5) and (2, 5) mirror to offsets -2 to 2, which is the run of five at
    // the top and bottom.
    round.renderer.draw_ellipse(6, 6, 5, 5, true);
    EXPECT_TRUE(matches_pattern(round.renderer, 1, 1,
                                {
                                    "...#####...",
                                    "..#.....#..",
                                    ".#.......#.",
                                    "#.........#",
                                    "#.........#",
                                    "#.........#",
                                    "#.........#",
                                    "#.........#",
                                    ".#.......#.",
                                    "..#.....#..",
                                    "...#####...",
                                }));
}

TEST(EllipseOutline, ThirtyByTwenty) {
    EXPECT_EQ(outline_steps(30, 20).size(), 37u);  // 148 writes
    Canvas canvas(100, 100);
    canvas.renderer.draw_ellipse(50, 50, 30, 20, true);
    // The 37 steps make 148 writes; (0, 20) and (30, 0) each hit their two pixels twice, so four
    // writes light nothing new.
    EXPECT_EQ(canvas.lit_count(), 144);  // the four axis points are written twice
}

struct SmallCase {
    // Signed on purpose: the cases include zero and negative half-axes.
    int32_t rx, ry;
    Picture picture;  // the whole 9 x 6 canvas, centre (4, 3)
};

// Fixes the results for degenerate sizes, so that a change to the walk cannot alter them
// unnoticed. With rx = -3, ry = 2 the steps left are (0, 2), (1, 2), (2, 1); with rx = 3, ry = -2
// they are (3, 0), (3, 1).
TEST(EllipseOutline, ZeroAndNegativeHalfAxes) {
    const SmallCase cases[] = {
        // Zero half-axes draw the two axis ends and the centre, no line.
        {0, 2, {".........", "....#....", ".........", "....#....", ".........", "....#...."}},
        {3, 0, {".........", ".........", ".........", ".#..#..#.", ".........", "........."}},
        // rx = ry = 0 ends after the centre.
        {0, 0, {".........", ".........", ".........", "....#....", ".........", "........."}},
        // A negative rx leaves only the flat parts, a negative ry only the steep parts.
        {-3, 2, {".........", "...###...", "..#...#..", ".........", "..#...#..", "...###..."}},
        {3, -2, {".........", ".........", ".#.....#.", ".#.....#.", ".#.....#.", "........."}},
        {-3, -2, {".........", ".........", ".........", ".........", ".........", "........."}},
    };
    for (const SmallCase& c : cases) {
        // A new canvas for each case, since pixels lit by one case would otherwise show up in the
        // next.
        Canvas canvas(9, 6);
        canvas.renderer.draw_ellipse(4, 3, c.rx, c.ry, true);
        EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, c.picture))
            << "rx = " << c.rx << ", ry = " << c.ry;
    }
}

// The walk is a template over its integer type. Running it in 64 and in 128 bits on small sizes,
// where neither can overflow, shows that the choice of type changes no step, negative half-axes
// included.
TEST(EllipseOutline, WideArithmeticWalksTheSameSteps) {
    for (int32_t rx = -12; rx <= 12; ++rx) {
        for (int32_t ry = -12; ry <= 12; ++ry) {
            // Both half-axes zero is handled outside the two regions, so this walk is not asked
            // for it.
            if (rx == 0 && ry == 0) {
                continue;
            }
            Steps narrow;
            Steps wide;
            ellipse_steps::walk_ellipse_outline<int64_t>(
                rx, ry, [&](int64_t x, int64_t y) { narrow.emplace_back(x, y); });
            ellipse_steps::walk_ellipse_outline<Int128>(
                rx, ry, [&](int64_t x, int64_t y) { wide.emplace_back(x, y); });
            ASSERT_EQ(narrow, wide) << "rx = " << rx << ", ry = " << ry;
        }
    }
}

// Beyond 46340 the squares no longer fit 32 bits; every step must still lie within a pixel of
// the true curve, and each must touch the one before.
TEST(EllipseOutline, LargeHalfAxesStayOnTheCurve) {
    // The squares are 9e12 and 4e12 and their product is 3.6e25, far beyond the 9.2e18 that 64
    // bits hold. The check itself therefore has to be made in 128 bits.
    const int32_t rx = 3000000;
    const int32_t ry = 2000000;
    const Steps steps = outline_steps(rx, ry);
    ASSERT_FALSE(steps.empty());
    const Int128 a2 = Int128{rx} * rx;
    const Int128 b2 = Int128{ry} * ry;
    // The left side of the ellipse equation multiplied out by both squares. It equals a2 * b2 on
    // the curve, is smaller inside and larger outside, and needs no division or rounding.
    auto level = [&](int64_t x, int64_t y) { return Int128{x} * x * b2 + Int128{y} * y * a2; };
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto [x, y] = steps[i];
        // The pixel one step nearer the centre in both directions must not be outside the curve,
        // and the one a step farther must not be inside. The curve thus passes between those two
        // neighbours. At an axis the inner neighbour stays at 0, because -1 would square to 1 and
        // count as farther out.
        ASSERT_LE(level(x > 0 ? x - 1 : 0, y > 0 ? y - 1 : 0), a2 * b2) << x << ", " << y;
        ASSERT_GE(level(x + 1, y + 1), a2 * b2) << x << ", " << y;
    }
    EXPECT_EQ(steps.front(), (Step{0, ry}));
}

// The centres sit at the ends of the 32-bit range, so centre plus offset, such as INT32_MAX + 5,
// does not fit an int32_t, and signed overflow is undefined in C++. Nothing may reach the canvas
// at 0 to 7 either.
TEST(EllipseOutline, CentresNearTheCoordinateLimitsStayDefined) {
    Canvas canvas(8, 8);
    canvas.renderer.draw_ellipse(INT32_MAX, 3, 5, 2, true);
    canvas.renderer.draw_ellipse(INT32_MIN, 3, 5, 2, true);
    canvas.renderer.draw_ellipse(3, INT32_MAX - 1, 2, 5, true);
    EXPECT_EQ(canvas.lit_count(), 0);
}

// Row y = 1 of 3 by 2 allows x * x * 4 + 9 <= 36, so x is at most 2 and the row is five wide; row
// 2 leaves x = 0, a single pixel. The dark border in the pattern catches a row drawn too long or
// too many rows.
TEST(FilledEllipse, SmallShapes) {
    Canvas canvas(12, 12);
    canvas.renderer.draw_filled_ellipse(5, 5, 3, 2, true);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 1, 2,
                                {
                                    ".........",
                                    "....#....",
                                    "..#####..",
                                    ".#######.",
                                    "..#####..",
                                    "....#....",
                                    ".........",
                                }));
}

TEST(FilledEllipse, ZeroAndNegativeHalfAxes) {
    const SmallCase cases[] = {
        {0, 2, {".........", "....#....", "....#....", "....#....", "....#....", "....#...."}},
        {0, 0, {".........", ".........", ".........", "....#....", ".........", "........."}},
        // With ry <= 0 only the middle row is drawn.
        {3, 0, {".........", ".........", ".........", ".#######.", ".........", "........."}},
        {3, -2, {".........", ".........", ".........", ".#######.", ".........", "........."}},
    };
    for (const SmallCase& c : cases) {
        Canvas canvas(9, 6);
        canvas.renderer.draw_filled_ellipse(4, 3, c.rx, c.ry, true);
        EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, c.picture))
            << "rx = " << c.rx << ", ry = " << c.ry;
    }
    // A negative rx keeps its middle row but narrows faster than |rx|.
    EXPECT_EQ(half_widths(10, 5), (std::vector<int64_t>{10, 9, 9, 8, 6, 0}));
    // The half-widths keep the sign of rx and climb towards 0. The drawn row has the same extent
    // as for the positive value: -9 gives columns 3 to 21 around centre 12, 19 pixels.
    EXPECT_EQ(half_widths(-10, 5), (std::vector<int64_t>{-10, -9, -7, -4, 0, 0}));
    Canvas canvas(30, 12);
    canvas.renderer.draw_filled_ellipse(12, 5, -10, 5, true);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    "............#...........",
                                    "............#...........",
                                    "........#########.......",
                                    ".....###############....",
                                    "...###################..",
                                    "..#####################.",
                                }));
}

// The two shapes follow different rules. The outline takes the pixels nearest the curve, while the
// filled rows stop at the last pixel inside it, so the outline is not simply the edge of the
// filled shape.
TEST(FilledEllipse, ThirtyByTwentyAgainstTheOutline) {
    const std::vector<int64_t> expected = {30, 29, 29, 29, 29, 29, 28, 28, 27, 26, 25,
                                           25, 24, 22, 21, 19, 18, 15, 13, 9,  0};
    EXPECT_EQ(half_widths(30, 20), expected);

    Canvas filled(100, 100);
    filled.renderer.draw_filled_ellipse(50, 50, 30, 20, true);
    for (int32_t y = 0; y <= 20; ++y) {
        // Rows above and below the centre must match. For y = 0 both are row 50, which is then
        // checked twice.
        for (int32_t row : {50 - y, 50 + y}) {
            const int32_t hw = static_cast<int32_t>(expected[static_cast<size_t>(y)]);
            // Testing the end pixel and its neighbour on each side fixes the row's width exactly:
            // for half-width 30, columns 20 and 80 are lit, 19 and 81 dark.
            EXPECT_FALSE(filled.lit(50 - hw - 1, row)) << "row " << row;
            EXPECT_TRUE(filled.lit(50 - hw, row)) << "row " << row;
            EXPECT_TRUE(filled.lit(50 + hw, row)) << "row " << row;
            EXPECT_FALSE(filled.lit(50 + hw + 1, row)) << "row " << row;
        }
    }

    Canvas outline(100, 100);
    outline.renderer.draw_ellipse(50, 50, 30, 20, true);
    int32_t outside = 0;
    for (int32_t y = 0; y < 100; ++y) {
        for (int32_t x = 0; x < 100; ++x) {
            outside += outline.lit(x, y) && !filled.lit(x, y) ? 1 : 0;
        }
    }
    // Of these, 24 are in the top and bottom rows: there the outline lights 13 pixels and the
    // filled shape one of them, as the two patterns below show for row 30.
    EXPECT_EQ(outside, 76);
    EXPECT_TRUE(matches_pattern(outline.renderer, 42, 30, {"..#############.."}));
    EXPECT_TRUE(matches_pattern(filled.renderer, 42, 30, {"........#........"}));
}

// For positive half-axes row y's half-width is the largest x >= 0 with
// x^2 * ry^2 + y^2 * rx^2 <= rx^2 * ry^2.
::testing::AssertionResult follows_the_rule(int32_t rx, int32_t ry) {
    const Int128 hh = Int128{ry} * ry;
    const Int128 ww = Int128{rx} * rx;
    // The sum grows with x for a fixed y, so testing hw and hw + 1 is enough to prove that hw is
    // the largest x inside.
    auto inside = [&](int64_t x, int64_t y) {
        return Int128{x} * x * hh + Int128{y} * y * ww <= hh * ww;
    };
    const std::vector<int64_t> widths = half_widths(rx, ry);
    for (int64_t y = 0; y <= ry; ++y) {
        // Needs a half-width for every row from 0 to ry; the index is the row number.
        const int64_t hw = widths[static_cast<size_t>(y)];
        if (hw < 0 || !inside(hw, y) || inside(hw + 1, y)) {
            return ::testing::AssertionFailure()
                   << "rx = " << rx << ", ry = " << ry << ": row " << y << " has half-width " << hw;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(FilledEllipse, HalfWidthsFollowTheRule) {
    for (int32_t rx = 1; rx <= 40; ++rx) {
        for (int32_t ry = 1; ry <= 40; ++ry) {
            ASSERT_TRUE(follows_the_rule(rx, ry));
        }
    }
}

// Sizes whose products c^2 * ry^2 + y^2 * rx^2 leave 32 bits, and sizes beyond 64.
TEST(FilledEllipse, LargeProductsStayExact) {
    // 46340 is the largest number whose square fits a signed 32-bit integer, so 46341 is just past
    // it. The last pair needs more than 64 bits for the product of its squares.
    for (const auto& [rx, ry] : {std::pair<int32_t, int32_t>{215, 215},
                                 {2, 23170},
                                 {46340, 1},
                                 {46341, 46341},
                                 {3000000, 2000000}}) {
        EXPECT_TRUE(follows_the_rule(rx, ry));
    }
    // Row 1 of 215 by 215: 214 * 214 + 1 = 45797 is within 46225, but 215 * 215 + 1 = 46226 is
    // not. Rows 2 to 4 stop at 214 too.
    const std::vector<int64_t> widths = half_widths(215, 215);
    EXPECT_EQ(std::vector<int64_t>(widths.begin() + 1, widths.begin() + 5),
              (std::vector<int64_t>{214, 214, 214, 214}));
}

TEST(FilledEllipse, WideArithmeticFindsTheSameRows) {
    for (int32_t rx = -25; rx <= 25; ++rx) {
        // Starts below zero so that the case with a middle row and nothing else is compared as
        // well.
        for (int32_t ry = -3; ry <= 25; ++ry) {
            std::vector<int64_t> narrow;
            std::vector<int64_t> wide;
            ellipse_steps::walk_filled_ellipse_rows<int64_t>(
                rx, ry, [&](int64_t, int64_t hw) { narrow.push_back(hw); });
            ellipse_steps::walk_filled_ellipse_rows<Int128>(
                rx, ry, [&](int64_t, int64_t hw) { wide.push_back(hw); });
            ASSERT_EQ(narrow, wide) << "rx = " << rx << ", ry = " << ry;
        }
    }
}

// The rows worked out one by one must be the rows of the search, negative rx and its climb
// from rx included, in 64 and in 128 bits, from any first row.
TEST(FilledEllipse, RowsWorkedOutOnTheirOwnAreTheSearchsRows) {
    for (int32_t rx = -50; rx <= 50; ++rx) {
        for (int32_t ry = -3; ry <= 50; ++ry) {
            std::vector<int64_t> searched;
            ellipse_steps::walk_filled_ellipse_rows<int64_t>(
                rx, ry, [&](int64_t, int64_t hw) { searched.push_back(hw); });
            for (const int64_t first_row : {0, 1, 2, 7}) {
                std::vector<int64_t> narrow;
                std::vector<int64_t> wide;
                ellipse_steps::walk_filled_ellipse_rows_directly<int64_t>(
                    rx, ry, [&](int64_t, int64_t hw) { narrow.push_back(hw); }, INT64_MAX,
                    first_row);
                ellipse_steps::walk_filled_ellipse_rows_directly<Int128>(
                    rx, ry, [&](int64_t, int64_t hw) { wide.push_back(hw); }, INT64_MAX, first_row);
                // With few rows the first row can lie past the end: for ry = 0 there is one row,
                // and a start at row 7 must give an empty list. The minimum keeps the iterator
                // from running beyond the end.
                const auto skipped = std::min<std::size_t>(searched.size(), first_row);
                const std::vector<int64_t> expected(searched.begin() + skipped, searched.end());
                ASSERT_EQ(narrow, expected) << "rx = " << rx << ", ry = " << ry;
                ASSERT_EQ(wide, expected) << "rx = " << rx << ", ry = " << ry;
            }
        }
    }
}

// The first row reaches far past both edges and has to fill all 40 pixels of row 2. The other two
// shapes have a centre outside the canvas and must leave it dark, even where centre and half-axis
// together leave 32 bits.
TEST(FilledEllipse, RowsBeyondTheCoordinateRangeAreCut) {
    Canvas canvas(40, 6);
    canvas.renderer.draw_filled_ellipse(20, 2, INT32_MAX, 0, true);  // ends far beyond 32 bits
    canvas.renderer.draw_filled_ellipse(INT32_MAX, 4, 10, 0, true);
    canvas.renderer.draw_filled_ellipse(3, INT32_MIN, 2, 2, true);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 1,
                                {
                                    "........................................",
                                    "########################################",
                                    "........................................",
                                    "........................................",
                                }));
}

// The centre equals the half-axes, so both shapes touch column 0 and row 0 and still fit the
// canvas; no pixel is lost to clipping.
TEST(Ellipses, ClearingTakesBackExactlyWhatLightingSets) {
    EXPECT_TRUE(clears_exactly_what_it_lights(
        64, 48, [](LowLevelRenderer& r, bool on) { r.draw_ellipse(30, 20, 30, 20, on); }));
    EXPECT_TRUE(clears_exactly_what_it_lights(
        64, 48, [](LowLevelRenderer& r, bool on) { r.draw_filled_ellipse(30, 20, 30, 20, on); }));
}

}  // namespace

namespace {

// Each region and the filled rows, started at any offset or row, must go on exactly as the
// whole walk does from there: the closed forms the jumps use hold on every step.
TEST(EllipseSteps, WalksStartedAnywhereFollowTheWholeWalk) {
    for (int32_t ru = -40; ru <= 40; ++ru) {
        for (int32_t rv = -3; rv <= 40; ++rv) {
            if (ru == 0 && rv == 0) {
                continue;  // the one case for_each_ellipse_step handles without the regions
            }
            Steps whole;
            ellipse_steps::walk_ellipse_region<int64_t>(
                ru, rv, [&](int64_t u, int64_t v) { whole.emplace_back(u, v); });
            // Runs past the largest offset, 40, so that starting after the end is covered too and
            // must give no steps. Offset 0 is the whole walk itself.
            for (int64_t first = 1; first <= 45; ++first) {
                Steps tail;
                ellipse_steps::walk_ellipse_region<int64_t>(
                    ru, rv, [&](int64_t u, int64_t v) { tail.emplace_back(u, v); }, first);
                Steps expected;
                // Selecting by u, not by position in the list, keeps the expected tail right
                // whatever number of steps the region has.
                for (const Step& step : whole) {
                    if (step.first >= first) {
                        expected.push_back(step);
                    }
                }
                ASSERT_EQ(tail, expected) << "ru " << ru << " rv " << rv << " from " << first;
            }
            const std::vector<int64_t> widths = half_widths(ru, rv);
            for (int64_t first_row = 1; first_row <= rv; ++first_row) {
                std::vector<int64_t> tail;
                ellipse_steps::for_each_filled_ellipse_row(
                    ru, rv,
                    [&](int64_t y, int64_t half_width) {
                        // Rows before first_row are allowed to arrive and are dropped here; what
                        // counts is that those from first_row on are unchanged.
                        if (y >= first_row) {
                            tail.push_back(half_width);
                        }
                    },
                    INT64_MAX, first_row);
                // There are rv + 1 half-widths, so even the last start, rv, leaves one row to
                // compare.
                const std::vector<int64_t> expected(widths.begin() + first_row, widths.end());
                ASSERT_EQ(tail, expected) << "rx " << ru << " ry " << rv << " from " << first_row;
            }
        }
    }
}

}  // namespace
