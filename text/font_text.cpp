// Text in fonts of any size: UTF-8 decoded, each glyph found in the font's sorted index and its
// rows written as spans.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "font.h"
#include "glyph_spans.h"
#include "utf8.h"

namespace {

int64_t normalised_scale(int32_t scale) {
    return scale < 1 ? 1 : scale;
}

// Row `row` of a glyph, its leftmost pixel in bit width - 1, read a byte at a time.
uint64_t glyph_row(const Font& font, const FontGlyph& glyph, int32_t row) {
    uint64_t index = glyph.bits + uint64_t{glyph.width} * static_cast<uint64_t>(row);
    uint64_t bits = 0;
    for (int32_t rest = glyph.width; rest > 0;) {
        const auto offset = static_cast<int32_t>(index % 8);
        const int32_t take = std::min(8 - offset, rest);
        const uint32_t byte = font.bitmap[index / 8];
        bits = bits << take | ((byte >> (8 - offset - take)) & ((1u << take) - 1));
        index += static_cast<uint64_t>(take);
        rest -= take;
    }
    return bits;
}

// The pen's next position. Positions are held to +-2^50: a glyph's box lies less than 2^47 from
// its pen (offsets up to 2^15 and 64 columns, times a scale below 2^31), so one whose pen is held
// lies off every 32-bit buffer and outside every measure, and the sums stay inside 64 bits (an
// advance with its spacing is below 2^32 * 2^31).
int64_t next_pen(int64_t pen, int64_t advance) {
    constexpr int64_t held = int64_t{1} << 50;
    return std::clamp<int64_t>(pen + advance, -held, held);
}

// What walk_glyphs calls for each code point, with the context it was given.
using GlyphVisit = void (*)(void* context, const FontGlyph* glyph, int64_t pen, int64_t next);

// Calls visit(context, glyph, pen, next) for each code point of text, glyph null where the font
// has nothing to draw; the pen then moves on to next, by the glyph's advance (or the space's where
// it has no glyph) plus the spacing, all scaled. One copy for drawing, the cells and measuring:
// the visit comes through a function, not a template.
void walk_glyphs(const Font& font, const char* text, int64_t s, int32_t spacing, GlyphVisit visit,
                 void* context) {
    const FontGlyph* fallback =
        font.default_glyph >= 0 && static_cast<uint32_t>(font.default_glyph) < font.glyph_count
            ? &font.glyphs[font.default_glyph]
            : nullptr;
    const FontGlyph* space = find_glyph(font, ' ');
    const int64_t space_advance = space != nullptr ? space->advance : 0;
    int64_t pen = 0;
    for (Utf8Reader reader(text, nullptr); !reader.at_end();) {
        const uint32_t code = reader.next();
        const FontGlyph* glyph = find_glyph(font, code);
        if (glyph == nullptr) {
            glyph = fallback;
        }
        const int64_t advance = glyph != nullptr ? glyph->advance : space_advance;
        const int64_t next = next_pen(pen, (advance + spacing) * s);
        visit(context, glyph, pen, next);
        pen = next;
    }
}

template <typename Visit>
void for_each_glyph(const Font& font, const char* text, int64_t s, int32_t spacing, Visit visit) {
    walk_glyphs(
        font, text, s, spacing,
        [](void* context, const FontGlyph* glyph, int64_t pen, int64_t next) {
            (*static_cast<Visit*>(context))(glyph, pen, next);
        },
        &visit);
}

// The glyph's top-left pixel relative to the text's position, for a pen at 0.
int64_t glyph_left(const FontGlyph& glyph, int64_t s) {
    return int64_t{glyph.x_offset} * s;
}
int64_t glyph_top(const Font& font, const FontGlyph& glyph, int64_t s) {
    return (int64_t{font.ascent} - glyph.y_offset - glyph.height) * s;
}

// A glyph with its font, for the row reader of the span writer.
struct PlacedGlyph {
    const Font* font;
    const FontGlyph* glyph;
};

void draw_glyphs(LowLevelRenderer& renderer, const Font& font, int64_t x, int64_t y,
                 const char* text, int64_t s, int32_t spacing, bool on) {
    for_each_glyph(font, text, s, spacing, [&](const FontGlyph* glyph, int64_t pen, int64_t) {
        if (glyph == nullptr) {
            return;
        }
        const PlacedGlyph placed{&font, glyph};
        glyph_spans::fill_glyph(
            renderer, x + pen + glyph_left(*glyph, s), y + glyph_top(font, *glyph, s), glyph->width,
            glyph->height, s, on,
            [](const void* g, int32_t row) {
                const auto* p = static_cast<const PlacedGlyph*>(g);
                return glyph_row(*p->font, *p->glyph, row);
            },
            &placed);
    });
}

int32_t pinned(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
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
    draw_glyphs(renderer, font, x, y, text, normalised_scale(scale), spacing, on);
}

void draw_text_opaque(LowLevelRenderer& renderer, const Font& font, int32_t x, int32_t y,
                      const char* text, int32_t scale, int32_t spacing, bool on) {
    const int64_t s = normalised_scale(scale);
    const int64_t line_height = (int64_t{font.ascent} + font.descent) * s;
    for_each_glyph(font, text, s, spacing, [&](const FontGlyph*, int64_t pen, int64_t next) {
        if (next > pen) {
            glyph_spans::fill_box(renderer, x + pen, y, next - pen, line_height, !on);
        }
    });
    draw_glyphs(renderer, font, x, y, text, s, spacing, on);
}

TextBox measure_text(const Font& font, const char* text, int32_t scale, int32_t spacing) {
    const int64_t s = normalised_scale(scale);
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool lit = false;
    for_each_glyph(font, text, s, spacing, [&](const FontGlyph* glyph, int64_t pen, int64_t) {
        if (glyph == nullptr) {
            return;
        }
        int32_t first_row = glyph->height, last_row = -1;
        int32_t first_column = glyph->width, last_column = -1;
        for (int32_t row = 0; row < glyph->height; ++row) {
            const uint64_t bits = glyph_row(font, *glyph, row);
            for (int32_t column = 0; bits != 0 && column < glyph->width; ++column) {
                if ((bits >> (glyph->width - 1 - column)) & 1u) {
                    first_row = std::min(first_row, row);
                    last_row = row;
                    first_column = std::min(first_column, column);
                    last_column = std::max(last_column, column);
                }
            }
        }
        if (last_row < 0) {
            return;
        }
        const int64_t x0 = pen + glyph_left(*glyph, s) + first_column * s;
        const int64_t x1 = pen + glyph_left(*glyph, s) + (last_column + 1) * s;
        const int64_t y0 = glyph_top(font, *glyph, s) + first_row * s;
        const int64_t y1 = glyph_top(font, *glyph, s) + (last_row + 1) * s;
        left = lit ? std::min(left, x0) : x0;
        right = lit ? std::max(right, x1) : x1;
        top = lit ? std::min(top, y0) : y0;
        bottom = lit ? std::max(bottom, y1) : y1;
        lit = true;
    });
    if (!lit) {
        return {0, 0, 0, 0};
    }
    return {pinned(left), pinned(top), pinned(right - left), pinned(bottom - top)};
}
