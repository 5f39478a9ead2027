#include "png_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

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

// A PNG chunk: length, type, body and the CRC of type and body.
std::string png_chunk(const std::string& type, const std::string& body) {
    const auto big_endian = [](uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    const std::string typed = type + body;
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    return big_endian(static_cast<uint32_t>(body.size())) + typed + big_endian(crc);
}

// Compresses into the stream what it is given, flushed to a byte boundary, or (Z_FINISH)
// ending the stream.
std::string deflate_more(z_stream& stream, const std::string& bytes, int flush = Z_SYNC_FLUSH) {
    std::string out(compressBound(static_cast<uLong>(bytes.size())) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, flush);
    out.resize(out.size() - stream.avail_out);
    return out;
}

// A 16 x 16 grey image whose compressed data goes on after its last row: 64 MiB more of
// zeros, then a block no decoder can read. A decoder that stops with the image has the
// picture and never reaches the damage, nor spends the time to inflate the excess.
TEST(PngFile, DecodingStopsWithTheImagesLastRow) {
    std::string rows;
    for (int y = 0; y < 16; ++y) {
        rows += '\0';  // no filter
        for (int x = 0; x < 16; ++x) {
            rows += static_cast<char>(x * 16);
        }
    }
    z_stream stream{};
    ASSERT_EQ(deflateInit(&stream, 9), Z_OK);
    std::string data = deflate_more(stream, rows);
    data += deflate_more(stream, std::string(size_t{64} << 20, '\0'));
    deflateEnd(&stream);
    data += std::string("\x00\xff\xff\x12\x34", 5) + std::string(64, '\xaa');
    const std::string header{0, 0, 0, 16, 0, 0, 0, 16, 8, 0, 0, 0, 0};
    const std::string png = "\x89PNG\r\n\x1a\n" + png_chunk("IHDR", header) +
                            png_chunk("IDAT", data) + png_chunk("IEND", "");
    RgbaPicture picture;
    std::string error;
    ASSERT_TRUE(decode_png(png, picture, error)) << error;
    ASSERT_EQ(picture.width, 16);
    ASSERT_EQ(picture.height, 16);
    EXPECT_EQ(picture.colour(15, 15), (Rgb{240, 240, 240}));
    EXPECT_EQ(picture.alpha(0, 0), 255);
    // The same image cut before its last row is damaged, not taken.
    EXPECT_FALSE(decode_png(png.substr(0, 33 + 8 + 20), picture, error));
    EXPECT_EQ(error.rfind("damaged PNG (", 0), 0u) << error;
}

// A grey PNG of these pixels (one byte each, rows from the top), Adam7-interlaced or not.
std::string grey_png(const std::vector<std::string>& rows, bool interlaced) {
    const auto width = static_cast<int>(rows[0].size());
    const auto height = static_cast<int>(rows.size());
    struct Pass {
        int x0, y0, dx, dy;
    };
    const std::vector<Pass> passes =
        interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                   : std::vector<Pass>{{0, 0, 1, 1}};
    std::string raw;
    for (const Pass& pass : passes) {
        for (int y = pass.y0; y < height && pass.x0 < width; y += pass.dy) {
            raw += '\0';
            for (int x = pass.x0; x < width; x += pass.dx) {
                raw += rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            }
        }
    }
    z_stream stream{};
    deflateInit(&stream, 9);
    std::string data = deflate_more(stream, raw, Z_FINISH);
    deflateEnd(&stream);
    const std::string header{
        0, 0, 0, static_cast<char>(width), 0, 0, 0, static_cast<char>(height), 8,
        0, 0, 0, interlaced ? '\1' : '\0'};
    return "\x89PNG\r\n\x1a\n" + png_chunk("IHDR", header) + png_chunk("IDAT", data) +
           png_chunk("IEND", "");
}

// Interlaced images end in whichever pass holds their last pixels; the decoder takes each
// whole, whatever its size.
TEST(PngFile, InterlacedImagesDecodeAsTheirPlainTwins) {
    const std::vector<std::vector<std::string>> images = {
        {"a"},
        {"ab"},
        {"a", "b", "c"},
        {"abcdefg", "hijklmn", "opqrstu", "vwxyzAB", "CDEFGHI"},
        {"abc", "def", "ghi", "jkl", "mno", "pqr", "stu", "vwx", "yzA"}};
    for (const auto& rows : images) {
        RgbaPicture plain;
        RgbaPicture interlaced;
        std::string error;
        ASSERT_TRUE(decode_png(grey_png(rows, false), plain, error)) << error;
        ASSERT_TRUE(decode_png(grey_png(rows, true), interlaced, error)) << error;
        EXPECT_EQ(interlaced.rgba, plain.rgba) << rows.size() << " rows";
        EXPECT_EQ(plain.colour(0, 0).red, static_cast<uint8_t>(rows[0][0]));
    }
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
