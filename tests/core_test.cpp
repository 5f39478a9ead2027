/*
 * Checks set_pixel against hand-computed bytes of the packed buffer, then uses it as the reference
 * for set_row_run and set_column_run. The run tests compare whole buffers, so a stray write beside
 * the run shows as well as a missing pixel. The remaining tests cover extreme coordinates, empty
 * buffers, the renderer's fields and the pattern helper the other tests rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "pixel_pattern.h"

namespace {

struct ByteCase {
    int32_t x, y;
    size_t byte;
    uint8_t value;
};

TEST(SetPixel, LightsTheBitOfThePackedLayout) {
    // Pixel (x, y) is bit y * width + x, counted from the highest bit of byte 0. For (399, 299)
    // that is 299 * 400 + 399 = 119999, which is byte 14999 and its lowest bit, 0x01.
    const ByteCase cases[] = {
        {0, 0, 0, 0x80},  {7, 0, 0, 0x01},         {8, 0, 1, 0x80},
        {0, 1, 50, 0x80}, {399, 299, 14999, 0x01},
    };
    for (const ByteCase& c : cases) {
        Canvas canvas(400, 300);
        canvas.renderer.set_pixel(c.x, c.y, true);
        for (size_t i = 0; i < canvas.bits.size(); ++i) {
            // ASSERT stops at the first wrong byte instead of reporting up to 15000 of them.
            ASSERT_EQ(canvas.bits[i], i == c.byte ? c.value : 0) << "pixel " << c.x << ", " << c.y;
        }
    }
}

TEST(SetPixel, RowsAreNotPaddedWhenTheWidthIsNotAMultipleOfEight) {
    Canvas canvas(10, 3);
    // Bit 9 is the second bit of byte 1, 0x40. Row 1 starts at bit 10, the next one, which adds
    // 0x20.
    canvas.renderer.set_pixel(9, 0, true);
    EXPECT_EQ(canvas.bits[1], 0x40);
    canvas.renderer.set_pixel(0, 1, true);
    EXPECT_EQ(canvas.bits[1], 0x60);  // (9, 0) and (0, 1) share byte 1
}

TEST(SetPixel, DropsPixelsOutsideTheBuffer) {
    Canvas canvas(400, 300);
    // Without a check on x, (400, 0) would land on bit 400, which belongs to (0, 1), so a test of
    // the buffer's end alone is not enough.
    const int32_t outside[][2] = {{-1, 0},        {400, 0}, {0, -1}, {0, 300}, {-2147483647 - 1, 5},
                                  {5, 2147483647}};
    for (const auto& p : outside) {
        canvas.renderer.set_pixel(p[0], p[1], true);
    }
    EXPECT_EQ(canvas.lit_count(), 0);
}

TEST(SetPixel, ClearingChangesOnlyItsOwnBit) {
    Canvas canvas(400, 300);
    canvas.renderer.set_pixel(3, 0, true);
    canvas.renderer.set_pixel(4, 0, true);
    canvas.renderer.set_pixel(4, 0, true);
    canvas.renderer.set_pixel(3, 0, false);
    canvas.renderer.set_pixel(5, 0, false);
    // Pixels 3, 4 and 5 are 0x10, 0x08 and 0x04. Lighting 4 twice must not toggle it off, and
    // clearing the dark 5 must not light it.
    EXPECT_EQ(canvas.bits[0], 0x08);
}

TEST(SetPixel, EmptyBuffersTakeNoPixel) {
    // Stands where the buffer would begin, so a write to the first byte shows.
    uint8_t guard = 0;
    for (const auto& size : {std::pair<int32_t, int32_t>{0, 5}, {5, 0}, {-3, 4}, {4, -3}}) {
        LowLevelRenderer renderer(&guard, size.first, size.second);
        renderer.set_pixel(0, 0, true);
        renderer.set_pixel(-1, -1, true);
    }
    EXPECT_EQ(guard, 0);
}

// Two copies of one noisy buffer with a guard byte behind it: one takes a run, the other the
// same pixels through set_pixel one by one.
struct RunCheck {
    int32_t width, height;
    std::vector<uint8_t> by_run, by_pixel;

    RunCheck(int32_t w, int32_t h) : width(w), height(h) {
        // Rounds the bits up to whole bytes and adds the guard: 13 x 5 is 65 bits, so 9 bytes and
        // 1 more.
        by_run.resize(static_cast<size_t>((w * h + 7) / 8 + 1));
        // The fixed seed gives the same noise on each run, so a failure can be repeated.
        uint32_t noise = 12345;
        for (uint8_t& b : by_run) {
            noise = noise * 1103515245u + 12345u;
            // The low bits of such a generator repeat after few steps, so a higher byte is taken.
            b = static_cast<uint8_t>(noise >> 16);
        }
        by_pixel = by_run;
    }
    // The renderer points into the vector, so this object must outlive it and the vector must not
    // be resized meanwhile.
    LowLevelRenderer run_renderer() { return LowLevelRenderer(by_run.data(), width, height); }
    LowLevelRenderer pixel_renderer() { return LowLevelRenderer(by_pixel.data(), width, height); }
};

// Every start and end within and just beyond the row or column, in both directions, with both
// flags, on widths whose rows start anywhere inside a byte.
TEST(Runs, RowAndColumnRunsWriteExactlyTheirPixels) {
    for (const int32_t width : {1, 5, 8, 10, 13, 16, 23}) {
        const int32_t height = 5;
        for (int32_t a = -3; a <= std::max(width, height) + 2; ++a) {
            for (int32_t b = -3; b <= std::max(width, height) + 2; ++b) {
                // Lines -1 and 5 lie outside the 5 rows. As columns, 2, 4 and 5 are inside or
                // outside depending on the width.
                for (const int32_t line : {-1, 0, 2, 4, 5}) {
                    for (const bool on : {true, false}) {
                        RunCheck rows(width, height);
                        rows.run_renderer().set_row_run(a, b, line, on);
                        LowLevelRenderer pixels = rows.pixel_renderer();
                        // Both ends belong to the run, and swapping them must change nothing.
                        for (int32_t x = std::min(a, b); x <= std::max(a, b); ++x) {
                            pixels.set_pixel(x, line, on);
                        }
                        ASSERT_EQ(rows.by_run, rows.by_pixel)
                            << "row run " << a << " to " << b << " of row " << line << ", width "
                            << width << (on ? ", lit" : ", cleared");

                        RunCheck columns(width, height);
                        columns.run_renderer().set_column_run(line, a, b, on);
                        // Rebinds the reference renderer to the column check's copy; it still
                        // points at the row check's buffer.
                        pixels = columns.pixel_renderer();
                        for (int32_t y = std::min(a, b); y <= std::max(a, b); ++y) {
                            pixels.set_pixel(line, y, on);
                        }
                        ASSERT_EQ(columns.by_run, columns.by_pixel)
                            << "column run " << a << " to " << b << " of column " << line
                            << ", width " << width << (on ? ", lit" : ", cleared");
                    }
                }
            }
        }
    }
}

TEST(Runs, ReachToThe32BitLimitsAndStayOutOfEmptyBuffers) {
    constexpr int32_t low = std::numeric_limits<int32_t>::min();
    constexpr int32_t high = std::numeric_limits<int32_t>::max();
    Canvas canvas(10, 3);
    // This run spans 2^32 pixels, more than an int32_t can count, so its length cannot be computed
    // in 32 bits before clipping.
    canvas.renderer.set_row_run(low, high, 1, true);
    canvas.renderer.set_column_run(4, high, low, true);
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, {"....#.....", "##########", "....#....."}));

    uint8_t guard = 0;
    for (const auto& size : {std::pair<int32_t, int32_t>{0, 5}, {5, 0}, {low, 4}, {4, low}}) {
        LowLevelRenderer renderer(&guard, size.first, size.second);
        renderer.set_row_run(low, high, 0, true);
        renderer.set_column_run(0, low, high, true);
    }
    EXPECT_EQ(guard, 0);
}

TEST(Renderer, BindsTheBufferAndStartsWithTheOutlineFont) {
    uint8_t bits[4] = {0xAA, 0x55, 0xAA, 0x55};
    LowLevelRenderer renderer(bits, 4, 8);
    EXPECT_EQ(renderer.buffer, bits);
    EXPECT_EQ(renderer.width, 4);
    EXPECT_EQ(renderer.height, 8);
    EXPECT_EQ(renderer.font, &font_acme_5_outlines);
    EXPECT_EQ(bits[0], 0xAA);  // the constructor neither reads nor clears
    // The font can be given by reference or by pointer; both must leave the address of the table
    // itself in the renderer.
    renderer.set_font(font_5x5);
    EXPECT_EQ(renderer.font, &font_5x5);
    renderer.set_font(&font_zxpix);
    EXPECT_EQ(renderer.font, &font_zxpix);
}

TEST(PatternHelper, ShowsWrongPixels) {
    Canvas canvas(4, 2);
    canvas.renderer.set_pixel(1, 0, true);
    // Pixel (0, 0) is expected but dark, shown as -, and (1, 0) is lit but unexpected, shown as +.
    const auto result = matches_pattern(canvas.renderer, 0, 0, {"#...", "...."});
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("-+.."), std::string::npos) << result.message();
    EXPECT_FALSE(matches_pattern(canvas.renderer, 0, 0, {"#..", "...."}));  // ragged rows
}

}  // namespace
