// Text: glyphs of the current font, at natural size or enlarged, alone or in strings.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "glyph_spans.h"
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

// Whether the glyph cell at x, cell_width wide, and every cell after it lie off the buffer: the
// cells move by advance, so once one lies wholly past the buffer's edge in that direction, so do
// all later ones. Stopping there also keeps the positions far inside 64 bits.
bool rest_off_buffer(const LowLevelRenderer& renderer, int64_t x, int64_t advance,
                     int64_t cell_width) {
    return (advance > 0 && x >= renderer.width) || (advance < 0 && x + cell_width <= 0);
}

inline uint64_t exchange_bits(uint64_t x, uint64_t mask, int shift) {
    const uint64_t t = (x ^ (x >> shift)) & mask;
    return x ^ t ^ (t << shift);
}

// Eight column bytes, column c in byte 7 - c (bit 0 its top row), turned into eight row bytes,
// row r in byte r (the leftmost column in bit 7): an 8 x 8 bit-matrix transpose by three
// exchanges of bit blocks.
inline uint64_t columns_to_rows(uint64_t columns) {
    columns = exchange_bits(columns, 0x00AA00AA00AA00AAu, 7);
    columns = exchange_bits(columns, 0x0000CCCC0000CCCCu, 14);
    return exchange_bits(columns, 0x00000000F0F0F0F0u, 28);
}

// Each row of a glyph as a byte, the leftmost column in bit 7.
class GlyphRows {
  public:
    explicit GlyphRows(const uint8_t* glyph) {
        static_assert(glyph_columns == 6, "the columns are gathered one by one");
        bytes_ = columns_to_rows(uint64_t{glyph[0]} << 56 | uint64_t{glyph[1]} << 48 |
                                 uint64_t{glyph[2]} << 40 | uint64_t{glyph[3]} << 32 |
                                 uint64_t{glyph[4]} << 24 | uint64_t{glyph[5]} << 16);
    }

    // Row r's six pixels, the leftmost in bit 5.
    uint32_t row(int32_t r) const { return static_cast<uint32_t>(bytes_ >> (8 * r) >> 2) & 0x3Fu; }

  private:
    uint64_t bytes_ = 0;
};

// A glyph's lit pixels written `on`, every cell an s x s block, each run of lit cells in a row one
// filled rectangle of the buffer's span writing.
void fill_glyph(LowLevelRenderer& renderer, int64_t x, int64_t y, const uint8_t* glyph, int32_t s,
                bool on) {
    const GlyphRows rows(glyph);
    glyph_spans::fill_glyph(
        renderer, x, y, glyph_columns, glyph_rows, s, on,
        [](const void* g, int32_t row) {
            return uint64_t{static_cast<const GlyphRows*>(g)->row(row)};
        },
        &rows);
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

#endif  // LLR_COMPACT

// The characters of a text from the current one on: up to `end`, or with no end given up to the
// first NUL. The byte at `end` is read, so it must be there (a std::string's terminator, say).
class TextReader {
  public:
    TextReader(const LowLevelRenderer& renderer, const char* text, const char* end)
        : font_(*renderer.font), next_(text), end_(end) {}

    bool at_end() const { return *next_ == '\0' && (end_ == nullptr || next_ == end_); }

    // Whether the current character has a glyph in the font, and that glyph.
    bool in_font() const { return has_glyph(character_code(*next_)); }
    const uint8_t* glyph() const { return font_[character_code(*next_) - first_code]; }
    char character() const { return *next_; }

    void next() { ++next_; }

  private:
    const FontTable& font_;
    const char* next_;
    const char* end_;
};

// What fill_text writes of each character: its glyph `on`, or its cell !on, from its position to
// the next one (nothing where the advance is 0 or less), the glyph's 8 * s rows tall.
enum class TextPart { glyphs, cells };

// Writes the glyphs or cells of the characters of text through the span writer, the first cell at
// x and each next one advance further, up to the first whose cell and all after it lie off the
// buffer.
void fill_text(LowLevelRenderer& renderer, int64_t x, int64_t y, TextReader reader, int32_t s,
               int64_t advance, bool on, TextPart part = TextPart::glyphs) {
    const bool cells = part == TextPart::cells;
    const int64_t cell_width = cells ? advance : int64_t{glyph_columns} * s;
    const int64_t height = int64_t{glyph_rows} * s;
    if (cell_width <= 0 || y >= renderer.height || y + height <= 0) {
        return;
    }
    for (int64_t position = x;
         !reader.at_end() && !rest_off_buffer(renderer, position, advance, cell_width);
         reader.next(), position += advance) {
        if (cells) {
            glyph_spans::fill_box(renderer, position, y, advance, height, !on);
        } else if (reader.in_font()) {
            fill_glyph(renderer, position, y, reader.glyph(), s, on);
        }
    }
}

#ifdef LLR_COMPACT
void draw_text(LowLevelRenderer& renderer, int64_t x, int64_t y, TextReader reader, int32_t scale,
               int64_t advance) {
    fill_text(renderer, x, y, reader, normalised_scale(scale), advance, true);
}
#endif

#ifndef LLR_COMPACT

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
    static bool fits(const LowLevelRenderer& renderer, int64_t y, int32_t s) {
        return s <= largest_scale && renderer.width % 8 == 0 && y >= 0 &&
               y + int64_t{glyph_rows} * s <= renderer.height;
    }

    GlyphBand(LowLevelRenderer& renderer, int64_t y, int32_t scale)
        : renderer_(renderer), y_(y), scale_(scale) {}

    // Draws the glyphs from the reader's character on, the first cell at column `position`
    // (0 or more), each next one `advance` (1 or more) further, while their cells lie wholly
    // within the buffer's columns. Leaves the reader and position at the first glyph not drawn.
    void draw(TextReader& text, int64_t& position, int64_t advance) {
        if (scale_ == 1) {
            draw_batches(text, position, advance, [](uint8_t* column, const uint8_t* glyph) {
                static_assert(glyph_columns == 6, "a natural-size glyph is ORed as 4 + 2 bytes");
                or_word(column, load_word<uint32_t>(glyph));
                or_word(column + 4, load_word<uint16_t>(glyph + 4));
            });
        } else {
            draw_batches(text, position, advance, [](uint8_t* column, const uint8_t* glyph) {
                for (int32_t c = 0; c < glyph_columns; ++c) {
                    or_word(column + 2 * c, static_cast<uint16_t>(glyph[c] * 0x0101u));
                }
            });
        }
    }

  private:
    // draw, with `place` ORing a glyph's columns, each s times, into the batch from a column on.
    template <typename Place>
    void draw_batches(TextReader& text, int64_t& position, int64_t advance, Place place) {
        const int64_t cell_width = int64_t{glyph_columns} * scale_;
        while (position + cell_width <= renderer_.width && !text.at_end()) {
            start_ = position - position % 8;
            const int64_t first = position - start_;
            // Cells from `first` on, `advance` apart, within the batch and the buffer's columns.
            const int64_t room = std::min<int64_t>(capacity - first, renderer_.width - position);
            const int64_t last = first + (room - cell_width) / advance * advance;
            int64_t at = first;
            for (;; at += advance) {
                if (text.in_font()) {
                    place(columns_ + at, text.glyph());
                }
                text.next();
                if (at == last || text.at_end()) {
                    break;
                }
            }
            flush(at + cell_width);
            position = start_ + at + advance;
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
            const uint64_t rows = columns_to_rows(load_big_endian(block));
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

// Draws the characters of text, the first cell at x and each next one advance further. Where a
// band fits and the cells move right, those wholly within the buffer's columns go through the
// band, and the cut ones at its edges one by one; otherwise every glyph goes through the span
// writer.
void draw_text(LowLevelRenderer& renderer, int64_t x, int64_t y, TextReader reader, int32_t scale,
               int64_t advance) {
    const int32_t s = normalised_scale(scale);
    if (advance <= 0 || !GlyphBand::fits(renderer, y, s)) {
        fill_text(renderer, x, y, reader, s, advance, true);
        return;
    }
    int64_t position = x;
    const auto draw_cut_glyphs_while = [&](auto more) {
        for (; !reader.at_end() && more(); reader.next(), position += advance) {
            if (reader.in_font()) {
                fill_glyph(renderer, position, y, reader.glyph(), s, true);
            }
        }
    };
    draw_cut_glyphs_while([&] { return position < 0; });
    GlyphBand band(renderer, y, s);
    band.draw(reader, position, advance);
    draw_cut_glyphs_while([&] { return position < renderer.width; });
}

#endif  // LLR_COMPACT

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

// The box that the characters of text light at scale s (1 or more), each next cell
// (spacing + 6) * s further on.
TextSize measure_text(const LowLevelRenderer& renderer, TextReader text, int64_t s,
                      int32_t spacing) {
    const int64_t advance = (int64_t{spacing} + glyph_columns) * s;
    LitExtent extent;
    int64_t position = 0;
    for (; !text.at_end(); text.next(), position = next_position(position, advance)) {
        extent.add_glyph(*renderer.font, position, text.character(), s);
    }
    return extent.size();
}

// The advance of text at scale s (1 or more): it grows with the glyphs, so the gap between cells
// is spacing x scale too.
int64_t scaled_advance(int32_t s, int32_t spacing) {
    return (int64_t{spacing} + glyph_columns) * s;
}

// Text written `on` at scale s (1 or more): lit by draw_text, cleared through the span writer.
void draw_in_colour(LowLevelRenderer& renderer, int32_t x, int32_t y, const TextReader& reader,
                    int32_t s, int32_t spacing, bool on) {
    const int64_t advance = scaled_advance(s, spacing);
    if (on) {
        draw_text(renderer, x, y, reader, s, advance);
    } else {
        fill_text(renderer, x, y, reader, s, advance, false);
    }
}

// The cells first, then the glyphs over them.
void draw_opaque(LowLevelRenderer& renderer, int32_t x, int32_t y, const TextReader& reader,
                 int32_t s, int32_t spacing, bool on) {
    const int64_t advance = scaled_advance(s, spacing);
    fill_text(renderer, x, y, reader, s, advance, on, TextPart::cells);
    fill_text(renderer, x, y, reader, s, advance, on);
}

}  // namespace

void LowLevelRenderer::draw_char_vcol(int32_t x, int32_t y, char c) {
    draw_char_scaled(x, y, c, 1);
}

void LowLevelRenderer::draw_string(int32_t x, int32_t y, const char* text, int32_t spacing) {
    draw_text(*this, x, y, TextReader(*this, text, nullptr), 1, int64_t{glyph_columns} + spacing);
}

#ifndef LLR_NO_CONTAINER_FORMS
void LowLevelRenderer::draw_string(int32_t x, int32_t y, const std::string& text, int32_t spacing) {
    // The length counts, not a terminator: an embedded NUL draws nothing but keeps its place.
    const char* end = text.data() + text.size();
    draw_text(*this, x, y, TextReader(*this, text.data(), end), 1,
              int64_t{glyph_columns} + spacing);
}
#endif

void LowLevelRenderer::draw_string(int32_t x, int32_t y, const char* text, int32_t spacing,
                                   bool on) {
    draw_in_colour(*this, x, y, TextReader(*this, text, nullptr), 1, spacing, on);
}

void LowLevelRenderer::draw_string_opaque(int32_t x, int32_t y, const char* text, int32_t spacing,
                                          bool on) {
    draw_opaque(*this, x, y, TextReader(*this, text, nullptr), 1, spacing, on);
}

#ifndef LLR_NO_CONTAINER_FORMS
void LowLevelRenderer::draw_string(int32_t x, int32_t y, const std::string& text, int32_t spacing,
                                   bool on) {
    draw_in_colour(*this, x, y, TextReader(*this, text.data(), text.data() + text.size()), 1,
                   spacing, on);
}

void LowLevelRenderer::draw_string_opaque(int32_t x, int32_t y, const std::string& text,
                                          int32_t spacing, bool on) {
    draw_opaque(*this, x, y, TextReader(*this, text.data(), text.data() + text.size()), 1, spacing,
                on);
}
#endif

void LowLevelRenderer::draw_char_scaled(int32_t x, int32_t y, char c, int32_t scale) {
    const char text[] = {c, '\0'};
    const TextReader reader(*this, text, text + 1);
    draw_text(*this, x, y, reader, scale, glyph_columns);
}

void LowLevelRenderer::draw_string_scaled(int32_t x, int32_t y, const char* text, int32_t scale,
                                          int32_t spacing) {
    if (*text == '\0') {
        return;
    }
    const int32_t s = normalised_scale(scale);
    draw_text(*this, x, y, TextReader(*this, text, nullptr), s, scaled_advance(s, spacing));
}

TextSize LowLevelRenderer::measure_string(const char* text, int32_t spacing) const {
    return measure_text(*this, TextReader(*this, text, nullptr), 1, spacing);
}

#ifndef LLR_NO_CONTAINER_FORMS
TextSize LowLevelRenderer::measure_string(const std::string& text, int32_t spacing) const {
    return measure_text(*this, TextReader(*this, text.data(), text.data() + text.size()), 1,
                        spacing);
}
#endif

TextSize LowLevelRenderer::measure_string_scaled(const char* text, int32_t scale,
                                                 int32_t spacing) const {
    return measure_text(*this, TextReader(*this, text, nullptr), normalised_scale(scale), spacing);
}

void LowLevelRenderer::draw_string_scaled(int32_t x, int32_t y, const char* text, int32_t scale,
                                          int32_t spacing, bool on) {
    draw_in_colour(*this, x, y, TextReader(*this, text, nullptr), normalised_scale(scale), spacing,
                   on);
}

void LowLevelRenderer::draw_string_scaled_opaque(int32_t x, int32_t y, const char* text,
                                                 int32_t scale, int32_t spacing, bool on) {
    draw_opaque(*this, x, y, TextReader(*this, text, nullptr), normalised_scale(scale), spacing,
                on);
}
