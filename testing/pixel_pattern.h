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
// expected lit. Patterns larger than small_pattern_side in either direction show
// only that third picture, cut to the box around the differing pixels.
//
// Whole buffers compare with a picture or a PBM file (pbm.h) of the same size:
//
//   EXPECT_TRUE(matches_pbm_file(renderer, "tests/data/screen.pbm"));
//
// A mismatch reports how many pixels differ, their bounding box, and that box as
// rows of '#', '.', '+' and '-', and prints the command that accepts the drawing.
// With LLR_UPDATE_PICTURES=1 in the environment, matches_pbm_file instead writes the
// buffer over the file (or creates it) when they differ, and passes:
//
//   LLR_UPDATE_PICTURES=1 ./my_tests --gtest_filter=Gauge.NeedleAndFrame
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pbm.h"
#include "renderer/low_level_renderer.h"

using Picture = std::vector<std::string>;

constexpr int32_t small_pattern_side = 40;
// The most columns and rows of a differing region that a failure message shows.
constexpr int32_t reported_columns = 120;
constexpr int32_t reported_rows = 60;

// The pixels of a region as rows of '#' and '.'; pixels outside the buffer read dark.
Picture render_region(const uint8_t* buffer, int32_t width, int32_t height, int32_t x0, int32_t y0,
                      int32_t columns, int32_t rows);

bool pixel_lit(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y);

::testing::AssertionResult matches_pattern(const uint8_t* buffer, int32_t width, int32_t height,
                                           int32_t x0, int32_t y0, const Picture& expected);
::testing::AssertionResult matches_pattern(const LowLevelRenderer& renderer, int32_t x0, int32_t y0,
                                           const Picture& expected);

::testing::AssertionResult matches_picture(const uint8_t* buffer, int32_t width, int32_t height,
                                           const BitPicture& expected);
::testing::AssertionResult matches_picture(const LowLevelRenderer& renderer,
                                           const BitPicture& expected);
// A file that cannot be read, or is not a PBM (binary or plain), fails with the reason.
// LLR_UPDATE_PICTURES=1 records the buffer as the file instead; a value other than 0 or 1
// fails.
constexpr const char* update_pictures_variable = "LLR_UPDATE_PICTURES";
::testing::AssertionResult matches_pbm_file(const uint8_t* buffer, int32_t width, int32_t height,
                                            const std::string& path);
::testing::AssertionResult matches_pbm_file(const LowLevelRenderer& renderer,
                                            const std::string& path);

// How expected and actual differ, as the failure messages above word it. Pixel (0, 0)
// of the pictures is reported as (x0, y0).
std::string describe_difference(const BitPicture& expected, const BitPicture& actual,
                                int32_t x0 = 0, int32_t y0 = 0);

// A zeroed bit buffer with a renderer bound to it, for tests.
struct Canvas {
    std::vector<uint8_t> bits;
    LowLevelRenderer renderer;

    Canvas(int32_t width, int32_t height);
    bool lit(int32_t x, int32_t y) const;
    int32_t lit_count() const;
    Picture region(int32_t x0, int32_t y0, int32_t columns, int32_t rows) const;
};
