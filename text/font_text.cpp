// Text in fonts of any size: UTF-8 decoded, each glyph found in the font's sorted index and its
// rows written as spans.
#include <algorithm>
#include <cstdint>

#include "font.h"
#include "glyph_spans.h"
#include "utf8.h"

namespace {

// Row `row` of a glyph of a Font, its leftmost pixel in bit 63, read a byte at a time from the
// font's bitmap, the glyph's first pixel at bit `bits`. The bit index of the row within the
// glyph's first byte is below 8 + 64 x 255, so it is counted in 32 bits.
uint64_t glyph_row(const glyph_spans::Glyph& glyph, int32_t row) {
    const uint8_t* bytes = glyph.bitmap + glyph.bits / 8;
    auto index = static_cast<uint32_t>(glyph.bits % 8 + static_cast<uint32_t>(glyph.width * row));
    uint64_t bits = 0;
    for (int32_t rest = glyph.width; rest > 0;) {
        const auto offset = static_cast<int32_t>(index % 8);
        const int32_t take = std::min(8 - offset, rest);
        const uint32_t byte = bytes[index / 8];
        bits = bits << take | ((byte >> (8 - offset - take)) & ((1u << take) - 1));
        index += static_cast<uint32_t>(take);
        rest -= take;
    }
    return glyph.width > 0 ? bits << (64 - glyph.width) : 0;
}

// The next code point's glyph: its own, else the default glyph, else none, and then the pen moves
// by the space's advance (0 without a space).
bool next_glyph(const void* face, glyph_spans::Text& text, glyph_spans::Glyph& glyph,
                int32_t& advance) {
    const Font& font = *static_cast<const Font*>(face);
    Utf8Reader reader(text.next, text.end);
    const FontGlyph* found = find_glyph(font, reader.next());
    text.next = reader.position();
    if (found == nullptr && font.default_glyph >= 0 &&
        static_cast<uint32_t>(font.default_glyph) < font.glyph_count) {
        found = &font.glyphs[font.default_glyph];
    }
    if (found == nullptr) {
        const FontGlyph* space = find_glyph(font, ' ');
        advance = space != nullptr ? space->advance : 0;
        return false;
    }
    advance = found->advance;
    glyph = {glyph_row,
             font.bitmap,
             found->bits,
             found->width,
             found->height,
             found->x_offset,
             font.ascent - found->y_offset - found->height};
    return true;
}

// The text at (x, y) in font.
glyph_spans::PlacedText placed(const Font& font, const char* text, int32_t x, int32_t y,
                               int32_t scale, int32_t spacing) {
    return {{next_glyph, &font, int32_t{font.ascent} + font.descent},
            {text, nullptr},
            x,
            y,
            glyph_spans::normalised_scale(scale),
            spacing};
}

}  // namespace

const FontGlyph* find_glyph(const Font& font, uint32_t code_point) {
    const FontGlyph* end = font.glyphs + font.glyph_count;
    const FontGlyph* found = std::lower_bound(
        font.glyphs, end, code_point,
        [](const FontGlyph& glyph, uint32_t code) { return glyph.code_point < code; });
    return found != end && found->code_point == code_point ? found : nullptr;
}

void draw_text(LowLevelRenderer& renderer, const Font& font, int32_t x, int32_t y, const char* text,
               int32_t scale, int32_t spacing, bool on) {
    glyph_spans::draw(renderer, placed(font, text, x, y, scale, spacing), on, false);
}

void draw_text_opaque(LowLevelRenderer& renderer, const Font& font, int32_t x, int32_t y,
                      const char* text, int32_t scale, int32_t spacing, bool on) {
    glyph_spans::draw(renderer, placed(font, text, x, y, scale, spacing), on, true);
}

TextBox measure_text(const Font& font, const char* text, int32_t scale, int32_t spacing) {
    const glyph_spans::Extent e =
        glyph_spans::measure(placed(font, text, 0, 0, scale, spacing), false);
    if (e.right <= e.left) {
        return {0, 0, 0, 0};
    }
    using glyph_spans::pinned;
    return {pinned(e.left), pinned(e.top), pinned(e.right - e.left), pinned(e.bottom - e.top)};
}
