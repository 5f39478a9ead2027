#include "png_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "png_reading.h"
#include "scratch_files.h"

namespace {

std::string scratch_folder(const std::string& name) {
    return fresh_folder(TEST_OUTPUT_DIR, name);
}

// Every pixel of a 5 x 3 picture its own colour and opacity, so that a swapped channel,
// a lost row or a row read with the wrong stride shows.
std::vector<uint8_t> distinct_pixels() {
    std::vector<uint8_t> rgba;
    for (uint8_t i = 0; i < 15; ++i) {
        rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i),
                                 static_cast<uint8_t>(i * 5), static_cast<uint8_t>(240 + i)});
    }
    return rgba;
}

// The chunk types of a PNG file in order.
std::vector<std::string> chunk_types(const std::string& png) {
    std::vector<std::string> types;
    for (size_t at = 8; at + 8 <= png.size();) {
        const auto byte = [&](size_t i) {
            return static_cast<uint32_t>(static_cast<uint8_t>(png[i]));
        };
        const uint32_t length =
            byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        types.push_back(png.substr(at + 4, 4));
        at += 12 + length;
    }
    return types;
}

TEST(PngFile, ReadsBackPixelForPixel) {
    const std::string path = scratch_folder("png_round_trip") + "/picture.png";
    std::string error;
    ASSERT_TRUE(write_png_file(path, distinct_pixels(), 5, 3, error)) << error;
    RgbaPicture picture;
    ASSERT_TRUE(read_png_file(path, picture, error)) << error;
    EXPECT_EQ(picture.width, 5);
    EXPECT_EQ(picture.height, 3);
    EXPECT_EQ(picture.rgba, distinct_pixels());
}

TEST(PngFile, SamePixelsSameBytesAndNoTimeOrTextChunk) {
    const std::string folder = scratch_folder("png_bytes");
    std::string error;
    ASSERT_TRUE(write_png_file(folder + "/a.png", distinct_pixels(), 5, 3, error)) << error;
    ASSERT_TRUE(write_png_file(folder + "/b.png", distinct_pixels(), 5, 3, error)) << error;
    const std::string bytes = file_contents(folder + "/a.png");
    EXPECT_EQ(bytes, file_contents(folder + "/b.png"));
    EXPECT_EQ(chunk_types(bytes), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

TEST(PngFile, RefusesWhatItCannotWriteAndLeavesNoFile) {
    const std::string folder = scratch_folder("png_refused");
    struct Case {
        const char* name;
        std::string path;
        std::vector<uint8_t> rgba;
        int32_t width, height;
        const char* reason;
    };
    const Case cases[] = {
        {"a pixel short", folder + "/short.png", std::vector<uint8_t>(4 * 14), 5, 3, "56 bytes"},
        {"no pixels", folder + "/empty.png", {}, 0, 0, "0 x 0"},
        {"negative width", folder + "/negative.png", {}, -1, 3, "-1 x 3"},
        {"missing folder", folder + "/missing/a.png", distinct_pixels(), 5, 3, "missing/a.png"},
        {"a folder's name", folder, distinct_pixels(), 5, 3, folder.c_str()},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(write_png_file(c.path, c.rgba, c.width, c.height, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_TRUE(folder_entries(folder).empty());
}

}  // namespace
