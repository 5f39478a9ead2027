// PNG files read back through libpng, for tests of the programs that write them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pbm.h"

struct RgbaPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel, row-major from the top-left

    Rgb colour(int32_t x, int32_t y) const;
};

// Any PNG, converted to 8-bit RGBA. False and the reason when it cannot be read.
bool read_png_file(const std::string& path, RgbaPicture& picture, std::string& error);

bool operator==(const Rgb& a, const Rgb& b);
