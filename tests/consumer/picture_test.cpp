// A user's own picture test, linked against lowlevel_renderer::testing.
#include <gtest/gtest.h>

#include "pixel_pattern.h"

TEST(Consumer, DiagonalMatchesItsPicture) {
    Canvas canvas(8, 4);
    canvas.renderer.draw_line(0, 0, 3, 3, true);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, {"#...", ".#..", "..#.", "...#"}));
    EXPECT_FALSE(matches_pattern(canvas.renderer, 0, 0, {"....", ".#..", "..#.", "...#"}));
}
