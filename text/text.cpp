// Text: glyphs of the current font, at natural size or enlarged, alone or in strings.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "glyph_spans.h"
#include "renderer/internal/bit_matrix.h"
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

#ifdef LLR_COMPACT

// Row r of a built-in glyph, whose bitmap is its six column bytes: bit r of each, the leftmost in
// bit 63.
uint64_t built_in_row(const glyph_spans::Glyph& glyph, int32_t row) {
    uint32_t bits = 0;
    for (int32_t column = 0; column < glyph_columns; ++column) {
        bits = bits << 1 | (glyph.bitmap[column] >> row & 1u);
    }
    return uint64_t{bits} << (64 - glyph_columns);
}

glyph_spans::Glyph built_in_glyph(const uint8_t* columns) {
    return {built_in_row, columns, 0, glyph_columns, glyph_rows, 0, 0};
}

#else

// Row r of a built-in glyph whose bits hold its rows as bytes, row r in byte r, the leftmost
// column in bit 7 (and the two bits right of its six columns clear).
uint64_t built_in_row(const glyph_spans::Glyph& glyph, int32_t row) {
    return glyph.bits >> (8 * row) << 56;
}

// A glyph of a table, its rows gathered once from its six column bytes: the span writer reads
// each row once or twice. The column bytes (bit 0 the top row), column c in byte 7 - c, turn
// into row bytes, row r in byte r with the leftmost column in bit 7.
glyph_spans::Glyph built_in_glyph(const uint8_t* columns) {
    static_assert(glyph_columns == 6, "the columns are gathered one by one");
    const uint64_t rows = transposed_8x8(uint64_t{columns[0]} << 56 | uint64_t{columns[1]} << 48 |
                                         uint64_t{columns[2]} << 40 | uint64_t{columns[3]} << 32 |
                                         uint64_t{columns[4]} << 24 | uint64_t{columns[5]} << 16);
    return {built_in_row, nullptr, rows, glyph_columns, glyph_rows, 0, 0};
}

#endif

// The next character's glyph in a table: every character moves the pen by a cell, and those
// outside the table draw nothing.
bool next_glyph(const void* font, glyph_spans::Text& text, glyph_spans::Glyph& glyph,
                int32_t& advance) {
    const int32_t code = character_code(*text.next++);
    advance = glyph_columns;
    if (!has_glyph(code)) {
        return false;
    }
    glyph = built_in_glyph((*static_cast<const FontTable*>(font))[code - first_code]);
    return true;
}

// The text at (x, y) in the renderer's current font.
glyph_spans::PlacedText placed(const LowLevelRenderer& renderer, glyph_spans::Text text, int32_t x,
                               int32_t y, int32_t scale, int32_t spacing) {
    return {{next_glyph, renderer.font, glyph_rows}, text,   x, y,
            glyph_spans::normalised_scale(scale),    spacing};
}

// The compact build draws every glyph through the span writer; the default build keeps a band
// for lit text of scale 1 or 2 whose rows lie whole on the buffer.
#ifndef LLR_COMPACT

// The bytes as one word, the first topmost (written out, so that compilers load it at once).
template <std::size_t... i>
uint64_t load_top_bytes(const uint8_t* bytes, std::index_sequence<i...>) {
    return ((uint64_t{bytes[i]} << (56 - 8 * i)) | ...);
}

uint64_t load_big_endian(const uint8_t* bytes) {
    return load_top_bytes(bytes, std::make_index_sequence<8>{});
}

// ORs the bytes of bits into target in their memory order: a bytewise OR does not depend on the
// byte order.
template <typename Word>
void or_word(uint8_t* target, Word bits) {
    Word a;
    std::memcpy(&a, target, sizeof a);
    a |= bits;
    std::memcpy(target, &a, sizeof a);
}

template <typename Word>
Word load_word(const uint8_t* bytes) {
    Word w;
    std::memcpy(&w, bytes, sizeof w);
    return w;
}

// The characters of a text from the current one on, each with its glyph in the table.
class TextReader {
  public:
    TextReader(const FontTable& font, glyph_spans::Text text) : font_(font), text_(text) {}

    bool at_end() const { return text_.at_end(); }

    // Whether the current character has a glyph in the font, and that glyph.
    bool in_font() const { return has_glyph(character_code(*text_.next)); }
    const uint8_t* glyph() const { return font_[character_code(*text_.next) - first_code]; }

    void next() { ++text_.next; }
    void skip(int64_t characters) { text_.next += characters; }
    glyph_spans::Text rest() const { return text_; }

  private:
    const FontTable& font_;
    glyph_spans::Text text_;
};

// Lit glyphs of scale 1 or 2 whose cells lie wholly within the buffer's columns, on a buffer whose
// rows start on byte boundaries and with all the cells' rows on it, drawn a batch of cells
// at a time: their column bytes side by side, each repeated s times across, from the byte
// boundary at or left of the first cell; every eight columns transposed into eight row bytes,
// each ORed straight into its s pixel rows (a blank one included: its bytes lie within the
// cells). Other texts go glyph by glyph through the span writer, at a few times the cost.
class GlyphBand {
  public:
    static constexpr int32_t capacity = 128;  // columns of a batch of cells
    static constexpr int32_t largest_scale = 2;

    // Whether a band can draw a text of scale s at row y.
    static bool fits(const LowLevelRenderer& renderer, int64_t y, int64_t s) {
        return s <= largest_scale && renderer.width % 8 == 0 && y >= 0 &&
               y + glyph_rows * s <= renderer.height;
    }

    GlyphBand(LowLevelRenderer& renderer, int64_t y, int64_t scale)
        : renderer_(renderer), y_(y), scale_(static_cast<int32_t>(scale)) {}

    // Draws the glyphs from the reader's character on, the first cell at column `position`
    // (0 or more), each next one `advance` (1 or more) further, while their cells lie wholly
    // within the buffer's columns. Leaves the reader and position at the first glyph not drawn.
    void draw(TextReader& text, int64_t& position, int64_t advance) {
        const int64_t cell_width = int64_t{glyph_columns} * scale_;
        while (position + cell_width <= renderer_.width && !text.at_end()) {
            start_ = position - position % 8;
            const int64_t first = position - start_;
            // Cells from `first` on, `advance` apart, within the batch and the buffer's columns.
            const int64_t room = std::min<int64_t>(capacity - first, renderer_.width - position);
            const int64_t last = first + (room - cell_width) / advance * advance;
            const int64_t at = scale_ == 1 ? place_cells(text, first, last, advance, place_once)
                                           : place_cells(text, first, last, advance, place_twice);
            flush(at + cell_width);
            position = start_ + at + advance;
        }
    }

  private:
    // A glyph's columns ORed into the batch from a column on, once or twice each.
    static void place_once(uint8_t* column, const uint8_t* glyph) {
        static_assert(glyph_columns == 6, "a natural-size glyph is ORed as 4 + 2 bytes");
        or_word(column, load_word<uint32_t>(glyph));
        or_word(column + 4, load_word<uint16_t>(glyph + 4));
    }
    static void place_twice(uint8_t* column, const uint8_t* glyph) {
        for (int32_t c = 0; c < glyph_columns; ++c) {
            or_word(column + 2 * c, static_cast<uint16_t>(glyph[c] * 0x0101u));
        }
    }

    // Places the glyphs of the cells from column `at` to `last`, `advance` apart, while the text
    // lasts; returns the column of the last one placed.
    template <typename Place>
    int64_t place_cells(TextReader& text, int64_t at, int64_t last, int64_t advance, Place place) {
        for (;; at += advance) {
            if (text.in_font()) {
                place(columns_ + at, text.glyph());
            }
            text.next();
            if (at == last || text.at_end()) {
                return at;
            }
        }
    }

    // Draws the batch's columns up to `end` and clears them for the next one.
    void flush(int64_t end) {
        const auto blocks = static_cast<int32_t>((end + 7) / 8);
        if (scale_ == 1) {
            write_blocks<1>(blocks);
        } else {
            write_blocks<2>(blocks);
        }
    }

    // Each block's eight row bytes ORed into the buffer, the block's columns cleared for the next
    // batch.
    template <int32_t s>
    void write_blocks(int32_t blocks) {
        const auto stride = static_cast<std::size_t>(renderer_.width / 8);
        uint8_t* target = renderer_.buffer + static_cast<std::size_t>(y_) * stride +
                          static_cast<std::size_t>(start_ / 8);
        for (int32_t b = 0; b < blocks; ++b, ++target) {
            uint8_t* block = columns_ + 8 * b;
            const uint64_t rows = transposed_8x8(load_big_endian(block));
            std::memset(block, 0, 8);
            or_block_rows<s>(target, stride, rows, std::make_index_sequence<glyph_rows>{});
        }
    }

    // ORs each row byte of a block into its s pixel rows, the rows written out one by one.
    template <int32_t s, std::size_t... r>
    static void or_block_rows(uint8_t* target, std::size_t stride, uint64_t rows,
                              std::index_sequence<r...>) {
        (or_repeated<s>(target + r * s * stride, stride, static_cast<uint8_t>(rows >> (8 * r))),
         ...);
    }

    template <int32_t s>
    static void or_repeated(uint8_t* target, std::size_t stride, uint8_t bits) {
        for (int32_t repeat = 0; repeat < s; ++repeat, target += stride) {
            *target |= bits;
        }
    }

    LowLevelRenderer& renderer_;
    int64_t y_;
    int32_t scale_;
    int64_t start_ = 0;  // the buffer column of columns_[0], a multiple of 8
    uint8_t columns_[capacity] = {};
};

// Draws the glyphs of the text lit through the span writer while their cells start left of
// `limit`, the first at `position`, each next one `advance` further on, and returns how many
// characters it passed. (The text comes as a copy, so that the band's reader stays in
// registers.)
int64_t draw_glyphs_before(LowLevelRenderer& renderer, glyph_spans::Text text, int64_t position,
                           int64_t y, int64_t s, int64_t advance, int64_t limit) {
    int64_t passed = 0;
    for (; !text.at_end() && position < limit; position += advance, ++passed) {
        glyph_spans::Glyph glyph;
        int32_t cell = 0;
        if (next_glyph(renderer.font, text, glyph, cell)) {
            glyph_spans::fill_glyph(renderer, position, y, glyph, s, true);
        }
    }
    return passed;
}

// Lit text of the current font whose cells move right (advance 1 or more), on a buffer where a
// band fits: the glyphs wholly within the buffer's columns go through the band, the cut ones at
// its edges one by one.
void draw_banded(LowLevelRenderer& renderer, const glyph_spans::PlacedText& text, int64_t advance) {
    TextReader reader(*renderer.font, text.text);
    int64_t position = text.x;
    // The calls for the cut glyphs only where there are some: a text wholly on the buffer (the
    // demo's) goes straight to the band.
    if (position < 0) {
        const int64_t passed =
            draw_glyphs_before(renderer, reader.rest(), position, text.y, text.s, advance, 0);
        reader.skip(passed);
        position += passed * advance;
    }
    GlyphBand band(renderer, text.y, text.s);
    band.draw(reader, position, advance);
    if (!reader.at_end()) {
        draw_glyphs_before(renderer, reader.rest(), position, text.y, text.s, advance,
                           renderer.width);
    }
}

#endif  // LLR_COMPACT

// Text of the current font: with opaque each character's cell written !on first, then the
// glyphs written `on`. Every drawing call of the table fonts comes here. Lit glyphs go through
// the band where it fits and the cells move right; the others (and in the compact build all)
// through the span writer.
void draw_built_in(LowLevelRenderer& renderer, int32_t x, int32_t y, glyph_spans::Text characters,
                   int32_t scale, int32_t spacing, bool on, bool opaque = false) {
    const glyph_spans::PlacedText text = placed(renderer, characters, x, y, scale, spacing);
#ifndef LLR_COMPACT
    const int64_t advance = (int64_t{spacing} + glyph_columns) * text.s;
    if (on && advance > 0 && GlyphBand::fits(renderer, text.y, text.s)) {
        if (opaque) {
            glyph_spans::draw(renderer, text, on, true, false);
        }
        draw_banded(renderer, text, advance);
        return;
    }
#endif
    glyph_spans::draw(renderer, text, on, opaque);
}

// The box that the characters of text light from the origin on.
TextSize measure_built_in(const LowLevelRenderer& renderer, glyph_spans::Text text, int32_t scale,
                          int32_t spacing) {
    const glyph_spans::Extent e =
        glyph_spans::measure(placed(renderer, text, 0, 0, scale, spacing), true);
    if (e.right <= e.left) {
        return {0, 0};
    }
    // Both lie right of and below the origin: the runs that count end right of it, and the glyphs'
    // rows start at the top of their cells.
    return {glyph_spans::pinned(e.right), glyph_spans::pinned(e.bottom)};
}

#ifndef LLR_NO_CONTAINER_FORMS
// A std::string's characters: its length counts, not a terminator, so an embedded NUL draws
// nothing but keeps its place.
glyph_spans::Text whole(const std::string& text) {
    return {text.data(), text.data() + text.size()};
}
#endif

}  // namespace

void LowLevelRenderer::draw_char_vcol(int32_t x, int32_t y, char c) {
    draw_char_scaled(x, y, c, 1);
}

void LowLevelRenderer::draw_string(int32_t x, int32_t y, const char* text, int32_t spacing) {
    draw_built_in(*this, x, y, {text, nullptr}, 1, spacing, true);
}

#ifndef LLR_NO_CONTAINER_FORMS
void LowLevelRenderer::draw_string(int32_t x, int32_t y, const std::string& text, int32_t spacing) {
    draw_built_in(*this, x, y, whole(text), 1, spacing, true);
}
#endif

void LowLevelRenderer::draw_string(int32_t x, int32_t y, const char* text, int32_t spacing,
                                   bool on) {
    draw_built_in(*this, x, y, {text, nullptr}, 1, spacing, on);
}

void LowLevelRenderer::draw_string_opaque(int32_t x, int32_t y, const char* text, int32_t spacing,
                                          bool on) {
    draw_built_in(*this, x, y, {text, nullptr}, 1, spacing, on, true);
}

#ifndef LLR_NO_CONTAINER_FORMS
void LowLevelRenderer::draw_string(int32_t x, int32_t y, const std::string& text, int32_t spacing,
                                   bool on) {
    draw_built_in(*this, x, y, whole(text), 1, spacing, on);
}

void LowLevelRenderer::draw_string_opaque(int32_t x, int32_t y, const std::string& text,
                                          int32_t spacing, bool on) {
    draw_built_in(*this, x, y, whole(text), 1, spacing, on, true);
}
#endif

void LowLevelRenderer::draw_char_scaled(int32_t x, int32_t y, char c, int32_t scale) {
    const char text[] = {c, '\0'};
    draw_built_in(*this, x, y, {text, text + 1}, scale, 0, true);
}

void LowLevelRenderer::draw_string_scaled(int32_t x, int32_t y, const char* text, int32_t scale,
                                          int32_t spacing) {
    // The demo draws its command line, often empty, through this call.
    if (*text == '\0') {
        return;
    }
    draw_built_in(*this, x, y, {text, nullptr}, scale, spacing, true);
}

TextSize LowLevelRenderer::measure_string(const char* text, int32_t spacing) const {
    return measure_built_in(*this, {text, nullptr}, 1, spacing);
}

#ifndef LLR_NO_CONTAINER_FORMS
TextSize LowLevelRenderer::measure_string(const std::string& text, int32_t spacing) const {
    return measure_built_in(*this, whole(text), 1, spacing);
}
#endif

TextSize LowLevelRenderer::measure_string_scaled(const char* text, int32_t scale,
                                                 int32_t spacing) const {
    return measure_built_in(*this, {text, nullptr}, scale, spacing);
}

void LowLevelRenderer::draw_string_scaled(int32_t x, int32_t y, const char* text, int32_t scale,
                                          int32_t spacing, bool on) {
    draw_built_in(*this, x, y, {text, nullptr}, scale, spacing, on);
}

void LowLevelRenderer::draw_string_scaled_opaque(int32_t x, int32_t y, const char* text,
                                                 int32_t scale, int32_t spacing, bool on) {
    draw_built_in(*this, x, y, {text, nullptr}, scale, spacing, on, true);
}
