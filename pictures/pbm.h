// One-bit pictures as files, and the difference between two of them.
//
// A BitPicture holds its pixels in the bit buffer's own layout: pixel (x, y) is bit
// 7 - (i % 8) of byte i / 8 with i = y * width + x, 1 = lit, rows not padded. A binary
// PBM file (P4) pads each row to whole bytes, so when the width is a multiple of 8 its
// pixel data is the bit buffer byte for byte. A lit pixel is a 1 bit, which picture
// viewers show black.
//
// Needs neither a window library nor a test framework; display-snapshot and the
// GoogleTest comparisons in pixel_pattern.h are both built on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "file_reader.h"

struct BitPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bits;

    BitPicture() = default;
    // All pixels dark.
    BitPicture(int32_t picture_width, int32_t picture_height);
    // A copy of a packed buffer of (width * height + 7) / 8 bytes.
    BitPicture(const uint8_t* buffer, int32_t picture_width, int32_t picture_height);

    // Pixels outside the picture read dark and are not written.
    bool lit(int32_t x, int32_t y) const;
    void set(int32_t x, int32_t y, bool on);
};

bool operator==(const BitPicture& a, const BitPicture& b);
inline bool operator!=(const BitPicture& a, const BitPicture& b) {
    return !(a == b);
}

// The largest side a PBM file may give; it keeps a damaged header from asking for
// gigabytes and keeps width * height within a signed 32-bit pixel index.
constexpr int32_t pbm_max_side = 16384;

// "W x H pixels, more than MAX on a side": why a picture is too large for a reader.
std::string oversized_picture_reason(int64_t width, int64_t height, int32_t max_side);

// The bytes of a binary PBM file of the picture.
std::string encode_pbm(const BitPicture& picture);
// Parses a PBM file, binary (P4) or plain (P1: a digit 0 or 1 a pixel). Returns false and a
// one-line reason for anything else: another magic number, a damaged or oversized header,
// missing or surplus pixel data, a side longer than max_side (at most pbm_max_side).
bool decode_pbm(const std::string& bytes, BitPicture& picture, std::string& error,
                int32_t max_side = pbm_max_side);

// The file through read_file, bounded by the largest PBM of sides up to max_side.
bool read_pbm_file(const std::string& path, BitPicture& picture, std::string& error,
                   int32_t max_side = pbm_max_side);
bool write_pbm_file(const std::string& path, const BitPicture& picture, std::string& error);

// Replaces the file at path without ever leaving a partial file under that name:
// write_temporary fills a new file in the same folder, whose name ends like path's
// (so that writers that go by the extension pick the same format), and only a
// complete file is renamed onto path. On failure the temporary file is removed.
bool replace_file(const std::string& path,
                  const std::function<bool(const std::string& temporary_path)>& write_temporary,
                  std::string& error);
// Whether the file name at the end of path ends in extension (".pbm") after at least
// one other character.
bool has_extension(const std::string& path, const std::string& extension);

bool write_file_atomically(const std::string& path, const std::string& bytes, std::string& error);

// text as one word of a shell command, in single quotes where it needs them: for the commands
// that failure messages print, such as the one that updates a reference picture.
std::string shell_quoted(const std::string& text);

enum class PixelChange { unchanged_dark, unchanged_lit, only_in_expected, only_in_actual };

PixelChange pixel_change(const BitPicture& expected, const BitPicture& actual, int32_t x,
                         int32_t y);

// The pixels that differ between two pictures of the same size.
struct PictureDifference {
    int64_t only_in_expected = 0;
    int64_t only_in_actual = 0;
    // The bounding box of the differing pixels, inclusive; meaningful when count() > 0.
    int32_t left = 0, top = 0, right = -1, bottom = -1;

    int64_t count() const { return only_in_expected + only_in_actual; }
};

// Both pictures must have the same size.
PictureDifference compare_pictures(const BitPicture& expected, const BitPicture& actual);

// Colours of a difference picture: unchanged pixels dimmed, the two kinds of change bright.
struct Rgb {
    uint8_t red, green, blue;
};
Rgb difference_colour(PixelChange change);
constexpr const char* only_in_expected_colour_name = "red";
constexpr const char* only_in_actual_colour_name = "cyan";

// The difference picture as a binary PPM file (P6), for callers without a PNG writer.
std::string encode_difference_ppm(const BitPicture& expected, const BitPicture& actual);
