/*
 * Checks polygon outlines and fills by drawing on canvases and comparing the lit pixels with those
 * of plain lines and triangles, or with rows and counts worked out beforehand. An outline is held
 * to be the chain of lines from vertex to vertex, closed by a line back to the first. A fill is
 * held to be a fan of triangles about the first vertex, so the vertex a list starts with matters
 * for concave shapes. The tests share only the constant vertex lists and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "drawing_checks.h"
#include "pixel_pattern.h"

namespace {

const PointList hexagon = {{250, 130}, {280, 145}, {280, 175}, {250, 190}, {220, 175}, {220, 145}};
const PointList star = {{320, 140}, {325, 155}, {340, 155}, {330, 170}, {335, 185},
                        {320, 175}, {305, 185}, {310, 170}, {300, 155}, {315, 155}};

TEST(Polygons, FewerThanThreeVerticesDrawNothing) {
    for (const PointList& points : {PointList{}, PointList{{5, 5}}, PointList{{1, 1}, {8, 6}}}) {
        Canvas canvas(10, 10);
        canvas.renderer.draw_polygon(points, true);
        canvas.renderer.draw_filled_polygon(points, true);
        EXPECT_EQ(canvas.lit_count(), 0) << points.size() << " vertices";
    }
    // With a null pointer, the count has to be tested before the first vertex is read.
    for (size_t count = 0; count < 3; ++count) {
        Canvas canvas(10, 10);
        canvas.renderer.draw_polygon(nullptr, count, true);
        canvas.renderer.draw_filled_polygon(nullptr, count, true);
        EXPECT_EQ(canvas.lit_count(), 0) << count << " vertices, none read";
    }
}

// The vertex-array forms take the count vertices from the pointer on, and those alone.
TEST(Polygons, VertexArraysDrawWhatTheirListsDraw) {
    // The eleventh entry lies past the largest count, 10. A loop that read one vertex too many
    // would at that count draw to (0, 0), which the last check in the loop looks for.
    static const std::pair<int32_t, int32_t> vertices[] = {
        {320, 140}, {325, 155}, {340, 155}, {330, 170}, {335, 185}, {320, 175},
        {305, 185}, {310, 170}, {300, 155}, {315, 155}, {0, 0}};
    for (size_t count = 3; count <= 10; ++count) {
        const PointList list(vertices, vertices + count);
        Canvas from_array(400, 300), from_list(400, 300);
        from_array.renderer.draw_polygon(vertices, count, true);
        from_list.renderer.draw_polygon(list, true);
        EXPECT_EQ(from_array.bits, from_list.bits) << count << " vertices";
        from_array.renderer.draw_filled_polygon(vertices, count, true);
        from_list.renderer.draw_filled_polygon(list, true);
        EXPECT_EQ(from_array.bits, from_list.bits) << count << " vertices, filled";
        EXPECT_FALSE(from_array.lit(0, 0));
    }
}

TEST(Polygons, ThreeVerticesAreATriangle) {
    const PointList triangles[] = {{{20, 30}, {80, 30}, {50, 80}},
                                   {{10, 10}, {30, 14}, {0, 20}},
                                   {{5, 60}, {70, 2}, {40, 75}}};
    for (const PointList& t : triangles) {
        Canvas polygon(100, 100);
        polygon.renderer.draw_polygon(t, true);
        Canvas triangle(100, 100);
        triangle.renderer.draw_triangle(t[0].first, t[0].second, t[1].first, t[1].second,
                                        t[2].first, t[2].second, true);
        EXPECT_EQ(polygon.bits, triangle.bits);

        Canvas filled_polygon(100, 100);
        filled_polygon.renderer.draw_filled_polygon(t, true);
        Canvas filled_triangle(100, 100);
        filled_triangle.renderer.draw_filled_triangle(t[0].first, t[0].second, t[1].first,
                                                      t[1].second, t[2].first, t[2].second, true);
        EXPECT_EQ(filled_polygon.bits, filled_triangle.bits);
    }
}

TEST(PolygonOutline, DemoHexagonIsSixLinesClosingAtTheEnd) {
    Canvas outline(400, 300);
    outline.renderer.draw_polygon(hexagon, true);
    Canvas lines(400, 300);
    for (size_t i = 0; i < hexagon.size(); ++i) {
        // The modulo closes the shape: for i = 5, (5 + 1) % 6 is 0, so the last line returns to
        // (250, 130).
        const auto& to = hexagon[(i + 1) % hexagon.size()];
        lines.renderer.draw_line(hexagon[i].first, hexagon[i].second, to.first, to.second, true);
    }
    EXPECT_EQ(outline.bits, lines.bits);
    // Each edge spans 30 pixels along its longer axis and neighbouring edges share a vertex, so
    // the closed chain lights 6 x 30 = 180.
    EXPECT_EQ(outline.lit_count(), 180);
}

TEST(PolygonOutline, RepeatingTheFirstVertexAddsNothing) {
    const PointList open = {{2, 2}, {12, 3}, {7, 9}};
    // The third edge here, (7, 9) to (2, 2), is the one the open list gets by closing. The closing
    // edge then runs from (2, 2) to itself, a pixel already lit.
    const PointList closed = {{2, 2}, {12, 3}, {7, 9}, {2, 2}};
    Canvas once(16, 12);
    once.renderer.draw_polygon(open, true);
    Canvas twice(16, 12);
    twice.renderer.draw_polygon(closed, true);
    EXPECT_EQ(once.bits, twice.bits);
}

// The fan's first triangle has a flat top, so row 0 keeps only the vertex the second one reaches.
TEST(FilledPolygon, Square) {
    Canvas canvas(12, 12);
    canvas.renderer.draw_filled_polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    "#...........",
                                    "###########.",
                                    "###########.",
                                    "###########.",
                                    "###########.",
                                    "###########.",
                                    "###########.",
                                    "###########.",
                                    "###########.",
                                    "###########.",
                                    "###########.",
                                    "............",
                                }));
    EXPECT_EQ(canvas.lit_count(), 111);
}

// The fan around the top tip fills the notches beside it, but not the one between the lower tips.
TEST(FilledPolygon, DemoStar) {
    Canvas canvas(400, 300);
    canvas.renderer.draw_filled_polygon(star, true);
    for (int32_t y = 141; y <= 155; ++y) {
        EXPECT_NE(run_of_row(canvas, y).first, -1) << "row " << y;  // one solid run each
    }
    // Seven rows below the tip the sides are at 320 - 20 * 7 / 15 = 310.67 and 320 + 20 * 7 / 15 =
    // 329.33, truncated to 310 and 329.
    EXPECT_EQ(run_of_row(canvas, 147), std::make_pair(310, 329));
    EXPECT_EQ(run_of_row(canvas, 155), std::make_pair(299, 340));  // 299.99985 truncated
    EXPECT_FALSE(canvas.lit(320, 180));
    EXPECT_EQ(canvas.lit_count(), 1029);
}

TEST(Polygons, ClearingTakesBackExactlyWhatLightingSets) {
    // Moves the star into the 64 x 56 canvas: x from 300..340 to 10..50 and y from 140..185 to
    // 5..50, so clipping at the border plays no part.
    const PointList shifted_star = [] {
        PointList points = star;
        for (auto& p : points) {
            p = {p.first - 290, p.second - 135};
        }
        return points;
    }();
    EXPECT_TRUE(clears_exactly_what_it_lights(
        64, 56, [&](LowLevelRenderer& r, bool on) { r.draw_polygon(shifted_star, on); }));
    EXPECT_TRUE(clears_exactly_what_it_lights(
        64, 56, [&](LowLevelRenderer& r, bool on) { r.draw_filled_polygon(shifted_star, on); }));
}

}  // namespace
