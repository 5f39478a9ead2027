// Text: glyphs of the current font, at natural size or enlarged, alone or in strings.
#include <algorithm>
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

// The s x s block of one lit cell. It is cut to the buffer once, so that its pixels cost no more
// than their set_pixel calls and a block beside the buffer costs nothing. The cut is made in 64
// bits: a pixel whose coordinate leaves the 32-bit range lies outside every buffer, where 32-bit
// arithmetic would wrap it round onto the far side of the display.
void light_block(LowLevelRenderer& renderer, int64_t x, int64_t y, int32_t size) {
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t right = std::min<int64_t>(x + size, renderer.width);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t bottom = std::min<int64_t>(y + size, renderer.height);
    for (int64_t py = top; py < bottom; ++py) {
        for (int64_t px = left; px < right; ++px) {
            renderer.set_pixel(static_cast<int32_t>(px), static_cast<int32_t>(py), true);
        }
    }
}

// Whether the glyph cell at x, cell_width wide, and every cell after it lie off the buffer: the
// cells move by advance, so once one lies wholly past the buffer's edge in that direction, so do
// all later ones. Stopping there also keeps the positions far inside 64 bits.
bool rest_off_buffer(const LowLevelRenderer& renderer, int64_t x, int64_t advance,
                     int64_t cell_width) {
    return (advance > 0 && x >= renderer.width) || (advance < 0 && x + cell_width <= 0);
}

// Column by column, top row first within a column; every set bit becomes a
// scale x scale block. A natural-size glyph is the same walk with blocks of one pixel.
void draw_glyph_blocks(LowLevelRenderer& renderer, int64_t x, int64_t y, const uint8_t* glyph,
                       int32_t s) {
    for (int32_t column = 0; column < glyph_columns; ++column) {
        const uint8_t bits = glyph[column];
        for (int32_t row = 0; row < glyph_rows; ++row) {
            if ((bits >> row) & 1) {
                light_block(renderer, x + int64_t{column} * s, y + int64_t{row} * s, s);
            }
        }
    }
}

// Scales 2 to this draw a glyph row as one mask (6 x 5 pixels fit 32 bits). Larger blocks go
// block by block.
constexpr int32_t largest_mask_scale = 5;

// Each row of a glyph as a byte, the leftmost column in bit 7: the column bytes transposed as an
// 8 x 8 bit matrix, with column c in byte 7 - c, by three exchanges of bit blocks.
class GlyphRows {
  public:
    explicit GlyphRows(const uint8_t* glyph) {
        static_assert(glyph_columns == 6, "the columns are gathered one by one");
        uint64_t x = uint64_t{glyph[0]} << 56 | uint64_t{glyph[1]} << 48 |
                     uint64_t{glyph[2]} << 40 | uint64_t{glyph[3]} << 32 |
                     uint64_t{glyph[4]} << 24 | uint64_t{glyph[5]} << 16;
        x = exchange(x, 0x00AA00AA00AA00AAu, 7);
        x = exchange(x, 0x0000CCCC0000CCCCu, 14);
        bytes_ = exchange(x, 0x00000000F0F0F0F0u, 28);
    }

    // Row r's six pixels, the leftmost in bit 5.
    uint32_t row(int32_t r) const { return static_cast<uint32_t>(bytes_ >> (8 * r) >> 2) & 0x3Fu; }

    // The rows from the top one on, one a byte, the top row in the lowest byte.
    uint64_t all() const { return bytes_; }

  private:
    static uint64_t exchange(uint64_t x, uint64_t mask, int shift) {
        const uint64_t t = (x ^ (x >> shift)) & mask;
        return x ^ t ^ (t << shift);
    }

    uint64_t bytes_ = 0;
};

// The pixels of a six-bit glyph row at scale s, each lit cell s lit pixels, the leftmost in bit
// 6 s - 1.
constexpr uint32_t scale_row_bits(uint32_t row, int32_t s) {
    const uint32_t block = (uint32_t{1} << s) - 1;
    uint32_t pixels = 0;
    for (int32_t column = 0; column < glyph_columns; ++column) {
        if ((row >> column) & 1u) {
            pixels |= block << (column * s);
        }
    }
    return pixels;
}

// scale_row_bits of every six-bit row at scales 1 to largest_mask_scale, worked out when
// compiling.
struct ScaledRows {
    uint32_t pixels[largest_mask_scale][64] = {};

    constexpr ScaledRows() {
        for (int32_t s = 1; s <= largest_mask_scale; ++s) {
            for (uint32_t row = 0; row < 64; ++row) {
                pixels[s - 1][row] = scale_row_bits(row, s);
            }
        }
    }
};

constexpr ScaledRows scaled_rows;

// ORs the `count` pixels of `pixels` (the first in bit count - 1) into the stream from bit index
// on. A byte the mask does not reach is not touched, so a mask at the buffer's end reads nothing
// past it.
void or_row_mask(uint8_t* buffer, uint32_t index, uint32_t pixels, int32_t count) {
    uint8_t* byte = buffer + index / 8;
    for (uint64_t rest = uint64_t{pixels} << (64 - count - index % 8); rest != 0;
         rest <<= 8, ++byte) {
        *byte |= static_cast<uint8_t>(rest >> 56);
    }
}

// A natural-size glyph wholly on the buffer: each row's six pixels (its byte's top six bits) ORed
// into the one or two bytes they span, its bit index one row's width after the last, without bound
// tests. The walk ends with the last lit row.
void draw_small_glyph_on_buffer(LowLevelRenderer& renderer, uint32_t index, uint64_t rows) {
    const auto width = static_cast<uint32_t>(renderer.width);
    for (; rows != 0; rows >>= 8, index += width) {
        const auto placed = static_cast<uint32_t>((rows & 0xFFu) << (8 - index % 8));
        uint8_t* byte = renderer.buffer + index / 8;
        byte[0] |= static_cast<uint8_t>(placed >> 8);
        if ((placed & 0xFFu) != 0) {
            byte[1] |= static_cast<uint8_t>(placed);
        }
    }
}

// A glyph of scale 1 to largest_mask_scale wholly on the buffer: each pixel row's mask ORed into
// the bytes it spans, without bound tests.
void draw_glyph_on_buffer(LowLevelRenderer& renderer, int64_t x, int64_t y, const uint8_t* glyph,
                          int32_t s) {
    const GlyphRows rows(glyph);
    const auto width = static_cast<uint32_t>(renderer.width);
    uint32_t index = static_cast<uint32_t>(y) * width + static_cast<uint32_t>(x);
    if (s == 1) {
        draw_small_glyph_on_buffer(renderer, index, rows.all());
        return;
    }
    for (int32_t r = 0; r < glyph_rows; ++r) {
        const uint32_t pixels = scaled_rows.pixels[s - 1][rows.row(r)];
        if (pixels == 0) {
            index += width * static_cast<uint32_t>(s);
            continue;
        }
        for (int32_t repeat = 0; repeat < s; ++repeat, index += width) {
            or_row_mask(renderer.buffer, index, pixels, glyph_columns * s);
        }
    }
}

// Lights the pixels of buffer row py from column x on that are set in `pixels` (count of them,
// the first in bit count - 1), cut to the buffer's columns. Within a row the pixel indices are
// consecutive, so the cut mask is ORed into the bytes it spans, at most five.
void light_row_mask(LowLevelRenderer& renderer, int64_t x, int64_t py, uint32_t pixels,
                    int32_t count) {
    const int64_t first = std::max<int64_t>(0, -x);
    const int64_t end = std::min<int64_t>(count, int64_t{renderer.width} - x);
    if (first >= end) {
        return;
    }
    const auto length = static_cast<int32_t>(end - first);
    const uint64_t kept = (uint64_t{pixels} >> (count - end)) & ((uint64_t{1} << length) - 1);
    const uint64_t index = static_cast<uint64_t>(py) * static_cast<uint64_t>(renderer.width) +
                           static_cast<uint64_t>(x + first);
    const auto offset = static_cast<int32_t>(index % 8);
    const uint64_t aligned = kept << (64 - length - offset);
    uint8_t* byte = renderer.buffer + index / 8;
    for (int32_t used = 0; used < offset + length; used += 8, ++byte) {
        *byte |= static_cast<uint8_t>(aligned >> (56 - used));
    }
}

// Row by row: each glyph row with a lit cell is one mask, written into each of its s pixel rows
// on the buffer.
void draw_glyph(LowLevelRenderer& renderer, int64_t x, int64_t y, char c, int32_t scale) {
    const int32_t code = character_code(c);
    if (!has_glyph(code)) {
        return;
    }
    const int32_t s = normalised_scale(scale);
    const uint8_t* glyph = (*renderer.font)[code - first_code];
    if (s <= largest_mask_scale && x >= 0 && y >= 0 && x + glyph_columns * s <= renderer.width &&
        y + glyph_rows * s <= renderer.height) {
        draw_glyph_on_buffer(renderer, x, y, glyph, s);
        return;
    }
    if (s == 1 || s > largest_mask_scale) {
        draw_glyph_blocks(renderer, x, y, glyph, s);
        return;
    }
    const GlyphRows rows(glyph);
    for (int32_t row = 0; row < glyph_rows; ++row) {
        const int64_t top = std::max<int64_t>(y + int64_t{row} * s, 0);
        const int64_t bottom = std::min<int64_t>(y + int64_t{row + 1} * s, renderer.height);
        if (top >= bottom) {
            continue;
        }
        const uint32_t pixels = scaled_rows.pixels[s - 1][rows.row(row)];
        if (pixels == 0) {
            continue;
        }
        for (int64_t py = top; py < bottom; ++py) {
            light_row_mask(renderer, x, py, pixels, glyph_columns * s);
        }
    }
}

// The next glyph position of a measured text. Positions are held to +-2^40: a glyph at 2^40
// or beyond reaches past every 32-bit width, one at -2^40 or before ends left of the origin
// (a cell is at most 6 * 2^31 wide), so holding them there changes no measure and keeps the
// sums within 64 bits.
int64_t next_position(int64_t position, int64_t advance) {
    constexpr int64_t held = int64_t{1} << 40;
    return std::clamp<int64_t>(position + advance, -held, held);
}

// The right and bottom edges, relative to the text's origin, of what a text lights so far.
struct LitExtent {
    int64_t right = 0;
    int64_t bottom = 0;

    // Adds the glyph of c whose cell starts `position` right of the origin; columns that lie
    // wholly left of the origin do not count.
    void add_glyph(const FontTable& font, int64_t position, char c, int64_t scale) {
        const int32_t code = character_code(c);
        if (!has_glyph(code)) {
            return;
        }
        const uint8_t* glyph = font[code - first_code];
        for (int32_t column = 0; column < glyph_columns; ++column) {
            const int64_t column_end = position + (column + 1) * scale;
            if (glyph[column] == 0 || column_end <= 0) {
                continue;
            }
            right = std::max(right, column_end);
            bottom = std::max(bottom, lowest_row_end(glyph[column]) * scale);
        }
    }

    static int64_t lowest_row_end(uint8_t column_bits) {
        int64_t rows = 0;
        for (; column_bits != 0; column_bits = static_cast<uint8_t>(column_bits >> 1)) {
            ++rows;
        }
        return rows;
    }

    TextSize size() const {
        if (right == 0) {
            return {0, 0};
        }
        constexpr int64_t largest = std::numeric_limits<int32_t>::max();
        return {static_cast<int32_t>(std::min(right, largest)),
                static_cast<int32_t>(std::min(bottom, largest))};
    }
};

}  // namespace

void LowLevelRenderer::draw_char_vcol(int32_t x, int32_t y, char c) {
    draw_glyph(*this, x, y, c, 1);
}

void LowLevelRenderer::draw_string(int32_t x, int32_t y, const std::string& text, int32_t spacing) {
    // The length counts, not a terminator: an embedded NUL draws nothing but keeps its place.
    const int64_t advance = int64_t{glyph_columns} + spacing;
    int64_t position = x;
    for (std::size_t i = 0; i < text.size(); ++i, position += advance) {
        if (rest_off_buffer(*this, position, advance, glyph_columns)) {
            return;
        }
        draw_glyph(*this, position, y, text[i], 1);
    }
}

void LowLevelRenderer::draw_char_scaled(int32_t x, int32_t y, char c, int32_t scale) {
    draw_glyph(*this, x, y, c, scale);
}

void LowLevelRenderer::draw_string_scaled(int32_t x, int32_t y, const char* text, int32_t scale,
                                          int32_t spacing) {
    // The advance grows with the glyphs, so the gap between cells is spacing x scale too.
    const int64_t s = normalised_scale(scale);
    const int64_t advance = (int64_t{spacing} + glyph_columns) * s;
    int64_t position = x;
    for (const char* c = text; *c != '\0'; ++c, position += advance) {
        if (rest_off_buffer(*this, position, advance, glyph_columns * s)) {
            return;
        }
        draw_glyph(*this, position, y, *c, scale);
    }
}

TextSize LowLevelRenderer::measure_string(const std::string& text, int32_t spacing) const {
    const int64_t advance = int64_t{glyph_columns} + spacing;
    LitExtent extent;
    int64_t position = 0;
    for (std::size_t i = 0; i < text.size(); ++i, position = next_position(position, advance)) {
        extent.add_glyph(*font, position, text[i], 1);
    }
    return extent.size();
}

TextSize LowLevelRenderer::measure_string_scaled(const char* text, int32_t scale,
                                                 int32_t spacing) const {
    const int64_t s = normalised_scale(scale);
    const int64_t advance = (int64_t{spacing} + glyph_columns) * s;
    LitExtent extent;
    int64_t position = 0;
    for (const char* c = text; *c != '\0'; ++c, position = next_position(position, advance)) {
        extent.add_glyph(*font, position, *c, s);
    }
    return extent.size();
}
