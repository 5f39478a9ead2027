// A font of the font format (text/font.h) whose data lives in containers: what the font readers
// convert a file to, for drawing it or writing it as source.
#pragma once

#include <cstdint>
#include <vector>

#include "../text/font.h"

// A Font whose data this object holds: glyphs sorted by code point, each cut to the box of its lit
// pixels (a blank glyph to 0 x 0), which changes no drawn pixel.
struct FontData {
    std::vector<FontGlyph> glyphs;
    std::vector<uint8_t> bitmap;
    int16_t ascent = 0;
    int16_t descent = 0;
    int32_t default_glyph = -1;

    // The Font; valid while this object lives unchanged.
    Font font() const {
        return Font{glyphs.data(), static_cast<uint32_t>(glyphs.size()),
                    bitmap.data(), ascent,
                    descent,       default_glyph};
    }
};
