// Compares regions of a packed bit buffer with ASCII-art pictures in GoogleTest.
//
//   EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, {
//       ".###.",
//       "#...#",
//   }));
//
// '#' is a lit pixel and '.' a dark one. The picture's top-left character is the
// pixel (x0, y0); rows may have any length but must all be equally long. On a
// mismatch the message shows the expected picture, the actual one and a third
// picture where '+' marks a pixel lit but expected dark and '-' one dark but
// expected lit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "renderer/low_level_renderer.h"

using Picture = std::vector<std::string>;

// The pixels of a region as rows of '#' and '.'; pixels outside the buffer read dark.
Picture render_region(const uint8_t* buffer, int32_t width, int32_t height, int32_t x0, int32_t y0,
                      int32_t columns, int32_t rows);

bool pixel_lit(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y);

::testing::AssertionResult matches_pattern(const uint8_t* buffer, int32_t width, int32_t height,
                                           int32_t x0, int32_t y0, const Picture& expected);
::testing::AssertionResult matches_pattern(const LowLevelRenderer& renderer, int32_t x0, int32_t y0,
                                           const Picture& expected);

// A zeroed bit buffer with a renderer bound to it, for tests.
struct Canvas {
    std::vector<uint8_t> bits;
    LowLevelRenderer renderer;

    Canvas(int32_t width, int32_t height);
    bool lit(int32_t x, int32_t y) const;
    int32_t lit_count() const;
    Picture region(int32_t x0, int32_t y0, int32_t columns, int32_t rows) const;
};
