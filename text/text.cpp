// Text: glyphs of the current font, at natural size or enlarged, alone or in strings.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "renderer/low_level_renderer.h"

namespace {

constexpr int32_t glyph_columns = 6;
constexpr int32_t glyph_rows = 8;
constexpr int32_t first_code = 32;
constexpr int32_t last_code = 127;

// Characters count as signed on every target, so the bytes 0x80 to 0xFF are negative
// codes and fall outside the font like the control codes do.
int32_t character_code(char c) {
    return static_cast<signed char>(c);
}

bool has_glyph(int32_t code) {
    return code >= first_code && code <= last_code;
}

int32_t normalised_scale(int32_t scale) {
    return scale < 1 ? 1 : scale;
}

bool within_int32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Positions are worked out in 64 bits: a pixel whose coordinate leaves the 32-bit
// range lies outside every buffer and is dropped, where 32-bit arithmetic would
// wrap it round onto the far side of the display.
void light_block(LowLevelRenderer& renderer, int64_t x, int64_t y, int32_t size) {
    for (int32_t dy = 0; dy < size; ++dy) {
        for (int32_t dx = 0; dx < size; ++dx) {
            if (within_int32(x + dx) && within_int32(y + dy)) {
                renderer.set_pixel(static_cast<int32_t>(x + dx), static_cast<int32_t>(y + dy),
                                   true);
            }
        }
    }
}

// Column by column, top row first within a column; every set bit becomes a
// scale x scale block. A natural-size glyph is the same walk with blocks of one pixel.
void draw_glyph(LowLevelRenderer& renderer, int64_t x, int64_t y, char c, int32_t scale) {
    const int32_t code = character_code(c);
    if (!has_glyph(code)) {
        return;
    }
    const int32_t s = normalised_scale(scale);
    const uint8_t* glyph = (*renderer.font)[code - first_code];
    for (int32_t column = 0; column < glyph_columns; ++column) {
        const uint8_t bits = glyph[column];
        for (int32_t row = 0; row < glyph_rows; ++row) {
            if ((bits >> row) & 1) {
                light_block(renderer, x + int64_t{column} * s, y + int64_t{row} * s, s);
            }
        }
    }
}

}  // namespace

void LowLevelRenderer::draw_char_vcol(int32_t x, int32_t y, char c) {
    draw_glyph(*this, x, y, c, 1);
}

void LowLevelRenderer::draw_string(int32_t x, int32_t y, const std::string& text, int32_t spacing) {
    // The length counts, not a terminator: an embedded NUL draws nothing but keeps its place.
    const int64_t advance = int64_t{glyph_columns} + spacing;
    for (std::size_t i = 0; i < text.size(); ++i) {
        draw_glyph(*this, x + static_cast<int64_t>(i) * advance, y, text[i], 1);
    }
}

void LowLevelRenderer::draw_char_scaled(int32_t x, int32_t y, char c, int32_t scale) {
    draw_glyph(*this, x, y, c, scale);
}

void LowLevelRenderer::draw_string_scaled(int32_t x, int32_t y, const char* text, int32_t scale,
                                          int32_t spacing) {
    // The advance grows with the glyphs, so the gap between cells is spacing x scale too.
    const int64_t advance = (int64_t{spacing} + glyph_columns) * normalised_scale(scale);
    for (int64_t i = 0; text[i] != '\0'; ++i) {
        draw_glyph(*this, x + i * advance, y, text[i], scale);
    }
}
