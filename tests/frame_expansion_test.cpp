/*
 * Checks the expansion of a packed frame, one bit per pixel, into four bytes per pixel. Each test
 * builds a fresh Frame, sets bits where it needs them, calls expand and then reads pixels back. A
 * set bit has to come out as opaque white and a clear one as opaque black. Bits changed after
 * expand would not show in rgba until it is called again.
 */
#include "frame_expansion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Frame {
    std::vector<uint8_t> bits = std::vector<uint8_t>(bit_buffer_size, 0);
    // The fill of 7 is neither 0 nor 255, so a byte that expand leaves unwritten fails the
    // comparison.
    std::vector<uint8_t> rgba = std::vector<uint8_t>(rgba_frame_size, 7);
    void expand() { expand_bits_to_rgba(bits.data(), rgba.data()); }
    std::vector<uint8_t> pixel(size_t i) const {
        return {rgba.begin() + 4 * i, rgba.begin() + 4 * i + 4};
    }
};

const std::vector<uint8_t> white{255, 255, 255, 255};
const std::vector<uint8_t> black{0, 0, 0, 255};

TEST(ExpandBitsToRgba, DarkBufferIsOpaqueBlack) {
    Frame frame;
    frame.expand();
    for (size_t i = 0; i < static_cast<size_t>(display_pixels); ++i) {
        ASSERT_EQ(frame.pixel(i), black) << "pixel " << i;
    }
}

TEST(ExpandBitsToRgba, MostSignificantBitIsTheLeftmostPixel) {
    Frame frame;
    frame.bits[0] = 0x80;
    frame.bits[50] = 0x01;     // (7, 1)
    frame.bits[14999] = 0x01;  // (399, 299)
    frame.expand();
    EXPECT_EQ(frame.pixel(0), white);
    EXPECT_EQ(frame.pixel(1), black);
    EXPECT_EQ(frame.pixel(400 + 7), white);
    EXPECT_EQ(frame.pixel(400 + 8), black);
    EXPECT_EQ(frame.pixel(119999), white);
    EXPECT_EQ(frame.pixel(119998), black);
}

// Every byte value in every position of a row, each pixel checked against its own bit.
TEST(ExpandBitsToRgba, EveryPixelFollowsItsBit) {
    Frame frame;
    for (size_t i = 0; i < frame.bits.size(); ++i) {
        // 7 is odd, so i * 7 runs through the 256 byte values in each full block of 256 bytes.
        frame.bits[i] = static_cast<uint8_t>(i * 7 + i / 256);
    }
    frame.expand();
    for (size_t i = 0; i < static_cast<size_t>(display_pixels); ++i) {
        const bool lit = (frame.bits[i / 8] >> (7 - i % 8)) & 1;
        ASSERT_EQ(frame.pixel(i), lit ? white : black) << "pixel " << i;
    }
}

}  // namespace
