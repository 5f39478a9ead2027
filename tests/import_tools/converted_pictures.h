// The arrays that image-to-bitmap wrote at build time, with the pictures they came from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ConvertedPicture {
    const char* input;      // the file converted, in tests/data/icons
    const char* reference;  // a binary PBM of the same picture
    const uint8_t* bits;
    size_t size;
    int32_t width;
    int32_t height;
    bool lsb_first;
};

extern const std::vector<ConvertedPicture> converted_pictures;
