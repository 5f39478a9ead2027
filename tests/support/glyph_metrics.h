// Measures of the glyphs of a FontTable for the font tests: which rows and columns
// a glyph lights, its extent, which characters of a set share a trait, and how a
// run of glyphs looks when copied straight into a canvas.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "pixel_pattern.h"
#include "text/fonts.h"

using GlyphBytes = std::array<uint8_t, 6>;

inline const std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline const std::string lower_case = "abcdefghijklmnopqrstuvwxyz";
inline const std::string digits = "0123456789";
inline const std::string capitals_and_digits = capitals + digits;
inline const std::string letters_and_digits = capitals + lower_case + digits;

// The printable characters 33 to 126, in code order.
inline const std::string printable = [] {
    std::string characters;
    for (int code = 33; code <= 126; ++code) {
        characters += static_cast<char>(code);
    }
    return characters;
}();

inline GlyphBytes glyph(const FontTable& table, int code) {
    GlyphBytes bytes{};
    std::memcpy(bytes.data(), table[code - 32], 6);
    return bytes;
}

// Bit j set when any column lights row j.
inline uint8_t rows_used(const GlyphBytes& bytes) {
    uint8_t rows = 0;
    for (uint8_t column : bytes) {
        rows = static_cast<uint8_t>(rows | column);
    }
    return rows;
}

inline uint8_t rows_used(const FontTable& table, int code) {
    return rows_used(glyph(table, code));
}

// Bit k set when column k lights any row.
inline uint8_t columns_used(const GlyphBytes& bytes) {
    uint8_t columns = 0;
    for (int k = 0; k < 6; ++k) {
        if (bytes[k] != 0) {
            columns = static_cast<uint8_t>(columns | (1u << k));
        }
    }
    return columns;
}

inline uint8_t columns_used(const FontTable& table, int code) {
    return columns_used(glyph(table, code));
}

// Rows first to last inclusive, as a mask of row bits.
constexpr uint8_t rows_between(int first, int last) {
    return static_cast<uint8_t>(((1u << (last + 1)) - 1) & ~((1u << first) - 1));
}

// The lowest and highest set bit of a mask, -1 when it is empty.
inline int lowest_bit(uint8_t mask) {
    for (int bit = 0; bit < 8; ++bit) {
        if (mask & (1u << bit)) {
            return bit;
        }
    }
    return -1;
}

inline int highest_bit(uint8_t mask) {
    for (int bit = 7; bit >= 0; --bit) {
        if (mask & (1u << bit)) {
            return bit;
        }
    }
    return -1;
}

inline bool lights_row(const GlyphBytes& bytes, int row) {
    return (rows_used(bytes) >> row) & 1;
}

inline int top_row(const GlyphBytes& bytes) {
    return lowest_bit(rows_used(bytes));
}
inline int bottom_row(const GlyphBytes& bytes) {
    return highest_bit(rows_used(bytes));
}
inline int first_column(const GlyphBytes& bytes) {
    return lowest_bit(columns_used(bytes));
}
inline int last_column(const GlyphBytes& bytes) {
    return highest_bit(columns_used(bytes));
}

inline int top_row(const FontTable& table, int code) {
    return top_row(glyph(table, code));
}
inline int bottom_row(const FontTable& table, int code) {
    return bottom_row(glyph(table, code));
}

// Columns from the first lit one to the last, 0 for a blank glyph.
inline int width(const GlyphBytes& bytes) {
    return columns_used(bytes) == 0 ? 0 : last_column(bytes) - first_column(bytes) + 1;
}

inline int width(const FontTable& table, int code) {
    return width(glyph(table, code));
}

inline bool blank(const GlyphBytes& bytes) {
    return bytes == GlyphBytes{};
}

// The characters of `among` whose glyph satisfies `test`, in their order there.
template <typename Test>
std::string characters_where(const FontTable& table, const std::string& among, Test test) {
    std::string found;
    for (char c : among) {
        if (test(glyph(table, c))) {
            found += c;
        }
    }
    return found;
}

// The printable characters that light some pixel in `row` or `column`.
inline std::string reaching_row(const FontTable& table, int row) {
    return characters_where(table, printable,
                            [row](const GlyphBytes& bytes) { return lights_row(bytes, row); });
}

inline std::string reaching_column(const FontTable& table, int column) {
    return characters_where(table, printable,
                            [column](const GlyphBytes& bytes) { return bytes[column] != 0; });
}

// Lower-case letters whose glyph is, or is not, a copy of their capital's.
inline std::string lower_case_where_capital_is(const FontTable& table, bool repeated) {
    std::string found;
    for (char c : lower_case) {
        if ((glyph(table, c) == glyph(table, c - 32)) == repeated) {
            found += c;
        }
    }
    return found;
}

inline std::string lower_case_repeating(const FontTable& table) {
    return lower_case_where_capital_is(table, true);
}

inline std::string lower_case_differing(const FontTable& table) {
    return lower_case_where_capital_is(table, false);
}

// Whether `text`, copied glyph by glyph into a dark canvas one cell every `advance`
// columns, shows exactly `expected` (8 rows, as wide as the picture).
inline ::testing::AssertionResult draws(const FontTable& table, const std::string& text,
                                        int32_t advance, const Picture& expected) {
    Canvas canvas(static_cast<int32_t>(expected[0].size()), 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const GlyphBytes bytes = glyph(table, text[i]);
        for (int32_t column = 0; column < 6; ++column) {
            for (int32_t row = 0; row < 8; ++row) {
                if ((bytes[column] >> row) & 1) {
                    canvas.renderer.set_pixel(static_cast<int32_t>(i) * advance + column, row,
                                              true);
                }
            }
        }
    }
    return matches_pattern(canvas.renderer, 0, 0, expected);
}
