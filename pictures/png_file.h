// PNG files of RGBA pictures, written and read through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pbm.h"

// Writes rgba (width x height pixels of red, green, blue, alpha, row-major from the top-left)
// as an 8-bit RGBA PNG through write_file_atomically, so a failed write leaves no partial
// file; with no time or text chunk, the same pixels give the same file. False and a one-line
// reason when the file cannot be written or rgba does not hold the pixels.
bool write_png_file(const std::string& path, const std::vector<uint8_t>& rgba, int32_t width,
                    int32_t height, std::string& error);

struct RgbaPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel, row-major from the top-left

    Rgb colour(int32_t x, int32_t y) const;
    uint8_t alpha(int32_t x, int32_t y) const;
};

// The most a PNG file may hold: far more than the largest picture needs.
constexpr size_t largest_png_file_bytes = size_t{64} << 20;

// Decodes any PNG (every colour type and bit depth libpng takes) to 8-bit RGBA, stopping at
// the image's last row: data after it is not inflated. A picture with a side longer than
// max_side is refused before its pixels are decoded. False and a one-line reason.
bool decode_png(const std::string& bytes, RgbaPicture& picture, std::string& error,
                int32_t max_side = pbm_max_side);

// The file through read_file, then decode_png; the reason starts with the path.
bool read_png_file(const std::string& path, RgbaPicture& picture, std::string& error,
                   int32_t max_side = pbm_max_side);
