/*
 * Draws triangles as outlines and as fills and compares the lit pixels with small pictures, runs
 * of single rows, pixel counts or a second canvas drawn another way. Each call of the fill helper
 * lights a fresh canvas, so nothing left from an earlier shape can hide a missing pixel. The
 * expected values fix the exact rounding of the fill, not just its rough shape: span ends step
 * down the rows in single precision and are truncated toward zero. A change to the order or
 * precision of that arithmetic can therefore fail these tests even where the drawn triangle looks
 * the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "drawing_checks.h"
#include "pixel_pattern.h"

namespace {

struct Triangle {
    int32_t x1, y1, x2, y2, x3, y3;
};

// Hands the vertices over in the order given, without sorting them. The tests of degenerate
// triangles and of vertex order depend on that.
void fill(Canvas& canvas, const Triangle& t) {
    canvas.renderer.draw_filled_triangle(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, true);
}

// The edges run 1 to 2, 2 to 3 and 3 back to 1. Comparing whole buffers also catches a stray pixel
// away from the edges, and a line that picks other pixels when its ends are swapped.
TEST(TriangleOutline, IsTheThreeEdgesInTheirDirections) {
    Canvas outline(100, 200);
    outline.renderer.draw_triangle(20, 130, 80, 130, 50, 180, true);
    Canvas lines(100, 200);
    lines.renderer.draw_line(20, 130, 80, 130, true);
    lines.renderer.draw_line(80, 130, 50, 180, true);
    lines.renderer.draw_line(50, 180, 20, 130, true);
    EXPECT_EQ(outline.bits, lines.bits);
}

TEST(FilledTriangle, SmallFlatTopAndFlatBottom) {
    Canvas canvas(11, 3);
    fill(canvas, {0, 0, 10, 0, 5, 2});  // the row of the flat top stays unfilled
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    "...........",
                                    "..######...",
                                    ".....#.....",
                                }));

    Canvas one_row(11, 2);
    fill(one_row, {0, 0, 10, 0, 5, 1});
    EXPECT_TRUE(matches_pattern(one_row.renderer, 0, 0, {"...........", ".....#....."}));

    Canvas bottom(11, 3);
    fill(bottom, {5, 0, 0, 2, 10, 2});
    EXPECT_TRUE(matches_pattern(bottom.renderer, 0, 0,
                                {
                                    ".....#.....",
                                    "..######...",
                                    "###########",
                                }));
}

// The long edge from (10, 10) to (0, 20) is at x = 10 - 10 * 4 / 10 = 6 on row 14. Above that row
// the left end moves by -1 and the right by +5 a row; below it they move by -1 and -5. Row 14 must
// appear once and whole, from column 6 to 30.
TEST(FilledTriangle, SplitAtTheMiddleVertex) {
    Canvas canvas(31, 21);
    fill(canvas, {10, 10, 30, 14, 0, 20});  // the split vertex is (6, 14)
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 10,
                                {
                                    "..........#....................",
                                    ".........#######...............",
                                    "........#############..........",
                                    ".......###################.....",
                                    "......#########################",
                                    ".....#####################.....",
                                    "....#################..........",
                                    "...#############...............",
                                    "..#########....................",
                                    ".#####.........................",
                                    "#..............................",
                                }));
    // The rows down to 14 hold 1 + 7 + 13 + 19 + 25 = 65 pixels and those below 21 + 17 + 13 + 9 +
    // 5 + 1 = 66. The total shows that nothing is lit in the ten rows above the pattern.
    EXPECT_EQ(canvas.lit_count(), 131);
}

// Single-precision span ends accumulate rounding: nine additions of 1/3 reach 2.9999998, and
// truncation toward zero takes column 2, so the vertex (3, 9) stays dark.
TEST(FilledTriangle, SpanEndsAccumulateAndTruncate) {
    Canvas canvas(5, 10);
    fill(canvas, {0, 0, 0, 9, 3, 9});
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    "#....",
                                    "#....",
                                    "#....",
                                    "##...",
                                    "##...",
                                    "##...",
                                    "###..",
                                    "###..",
                                    "###..",
                                    "###..",
                                }));

    // The left end is at -2 on row 1, outside the buffer, so column 0 is lit there only because of
    // the right end. Rounding down would give -1 and leave the row dark.
    Canvas negative(4, 3);
    fill(negative, {-1, 0, -3, 2, 0, 2});  // -0.5 on row 1 truncates to 0
    EXPECT_TRUE(matches_pattern(negative.renderer, 0, 0, {"....", "#...", "#..."}));
}

// Both edges move 0.6 columns a row, so row 131 spans 120.6 to 179.4. A dark row is reported as
// the pair (-1, -1).
TEST(FilledTriangle, DemoFlatTop) {
    Canvas canvas(400, 300);
    fill(canvas, {120, 130, 180, 130, 150, 180});
    EXPECT_EQ(run_of_row(canvas, 130), std::make_pair(-1, -1));
    EXPECT_EQ(run_of_row(canvas, 131), std::make_pair(120, 179));
    EXPECT_EQ(run_of_row(canvas, 175), std::make_pair(146, 153));  // 146.99997 truncated
    EXPECT_EQ(run_of_row(canvas, 180), std::make_pair(150, 150));
    for (int32_t y = 131; y <= 180; ++y) {
        EXPECT_NE(run_of_row(canvas, y).first, -1) << "row " << y;
    }
    // Exact arithmetic with truncated ends would light 1520 pixels. The other nine come from
    // accumulated rounding, as at column 146 on row 175, so this count is sensitive to how the
    // steps are added up.
    EXPECT_EQ(canvas.lit_count(), 1529);
}

// When all three y are equal, the vertex order does matter: the pixel is the first vertex as
// passed, at x = 50 once the first two are swapped. Equal x with different y is an ordinary fill
// one column wide, 21 rows from 0 to 20.
TEST(FilledTriangle, DegenerateTriangles) {
    Canvas flat(60, 10);
    fill(flat, {10, 5, 50, 5, 30, 5});  // three equal y: the first vertex alone
    EXPECT_EQ(flat.lit_count(), 1);
    EXPECT_TRUE(flat.lit(10, 5));

    Canvas swapped(60, 10);
    fill(swapped, {50, 5, 10, 5, 30, 5});
    EXPECT_EQ(swapped.lit_count(), 1);
    EXPECT_TRUE(swapped.lit(50, 5));

    Canvas vertical(10, 25);
    fill(vertical, {5, 0, 5, 10, 5, 20});
    Canvas line(10, 25);
    line.renderer.draw_line(5, 0, 5, 20, true);
    EXPECT_EQ(vertical.bits, line.bits);
    EXPECT_EQ(vertical.lit_count(), 21);
}

// The set holds flat tops, flat bottoms and general shapes but no triangle with three equal y, for
// which the result depends on the order.
TEST(FilledTriangle, VertexOrderDoesNotMatter) {
    const Triangle triangles[] = {
        {10, 10, 30, 14, 0, 20}, {120, 130, 180, 130, 150, 180}, {5, 0, 0, 2, 10, 2},
        {0, 0, 0, 9, 3, 9},      {-1, 0, -3, 2, 0, 2},           {3, 7, 17, 1, 9, 15},
        {2, 3, 40, 19, 25, 30},
    };
    for (const Triangle& t : triangles) {
        const std::array<std::pair<int32_t, int32_t>, 3> vertices = {
            {{t.x1, t.y1}, {t.x2, t.y2}, {t.x3, t.y3}}};
        Canvas reference(200, 200);
        fill(reference, t);
        std::array<size_t, 3> order = {0, 1, 2};
        // The order starts sorted, so the loop visits the other five permutations and ends when
        // they wrap around.
        while (std::next_permutation(order.begin(), order.end())) {
            Canvas permuted(200, 200);
            const auto& a = vertices[order[0]];
            const auto& b = vertices[order[1]];
            const auto& c = vertices[order[2]];
            fill(permuted, {a.first, a.second, b.first, b.second, c.first, c.second});
            EXPECT_EQ(permuted.bits, reference.bits)
                << "(" << t.x1 << ", " << t.y1 << ") order " << order[0] << order[1] << order[2];
        }
    }
}

// Far beyond any buffer: a 32-bit split product would wrap (2 * 2^31) and put the split vertex
// at x1; float span ends of 2^31 cannot be converted as they stand; and runs billions of columns
// long are cut to the buffer before they are walked.
TEST(FilledTriangle, HugeCoordinatesStayDefined) {
    Canvas split(400, 5);
    // The long edge is 2^31 wide and 4 rows high, so its exact middle on row 2 is x = 100. Rows 1
    // and 3 fall wholly left and right of the buffer, which is why the count equals the run of row
    // 2.
    fill(split, {-(1 << 30) + 100, 0, 300, 2, (1 << 30) + 100, 4});
    // Columns 128 to 384 rather than 100 to 300: single precision has a spacing of 64 to 128
    // near 2^30.
    EXPECT_EQ(run_of_row(split, 2), std::make_pair(128, 384));
    EXPECT_EQ(split.lit_count(), 257);

    Canvas wide(400, 3);
    fill(wide, {INT32_MIN, 0, INT32_MAX, 0, 200, 2});
    EXPECT_EQ(run_of_row(wide, 1), std::make_pair(0, 399));
    EXPECT_EQ(run_of_row(wide, 2), std::make_pair(200, 200));

    Canvas end_at_two_to_31(400, 3);
    // INT32_MAX has no single-precision value of its own and rounds up to 2^31, one beyond what
    // int32_t holds. Row 1 has its ends at both limits and must still cover the full width.
    fill(end_at_two_to_31, {0, 0, INT32_MIN, 1, INT32_MAX, 1});
    EXPECT_EQ(run_of_row(end_at_two_to_31, 0), std::make_pair(0, 0));
    EXPECT_EQ(run_of_row(end_at_two_to_31, 1), std::make_pair(0, 399));
}

// The vertices all lie inside the 64 x 40 buffer, and the middle one at y = 14 makes the fill go
// through both its upper and lower part.
TEST(Triangles, ClearingTakesBackExactlyWhatLightingSets) {
    EXPECT_TRUE(clears_exactly_what_it_lights(64, 40, [](LowLevelRenderer& r, bool on) {
        r.draw_filled_triangle(10, 2, 60, 14, 0, 38, on);
    }));
    EXPECT_TRUE(clears_exactly_what_it_lights(
        64, 40, [](LowLevelRenderer& r, bool on) { r.draw_triangle(10, 2, 60, 14, 0, 38, on); }));
}

}  // namespace
