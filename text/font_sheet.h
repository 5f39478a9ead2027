// Turns a font drawn as ASCII art into FontTable bytes at compile time.
//
// A sheet is one string of 96 rows, each ended by '\n': 12 bands of 8 rows, each
// band showing 8 glyphs side by side (codes 32 + 8b to 39 + 8b for band b). A
// glyph cell is 6 characters wide, '#' lit and '.' dark, and neighbouring cells
// are separated by one space. A sheet that breaks this layout does not compile:
// every font file asserts font_sheet::check(...) == font_sheet::Error::none.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fonts.h"

namespace font_sheet {

constexpr int glyph_columns = 6;
constexpr int glyph_rows = 8;
constexpr int glyphs_per_band = 8;
constexpr int band_count = 12;
constexpr int row_length = glyphs_per_band * (glyph_columns + 1) - 1;
constexpr int row_count = band_count * glyph_rows;

enum class Error {
    none,
    row_too_short,
    row_too_long,
    unknown_character,
    missing_separator,
    wrong_row_count
};

// FontTable is a plain array and cannot be returned; this wraps one.
struct Glyphs {
    uint8_t bytes[96][6];
};

template <std::size_t N>
constexpr Error check(const char (&sheet)[N]) {
    int rows = 0;
    int column = 0;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const char c = sheet[i];
        if (c == '\n') {
            if (column < row_length) {
                return Error::row_too_short;
            }
            ++rows;
            column = 0;
            continue;
        }
        if (column >= row_length) {
            return Error::row_too_long;
        }
        const bool separator_place = column % (glyph_columns + 1) == glyph_columns;
        if (separator_place && c != ' ') {
            return Error::missing_separator;
        }
        if (!separator_place && c != '#' && c != '.') {
            return Error::unknown_character;
        }
        ++column;
    }
    if (column != 0) {
        return Error::row_too_short;  // the last row lacks its '\n'
    }
    return rows == row_count ? Error::none : Error::wrong_row_count;
}

// Bit `row` of column byte k is row `row` of the glyph, bit 0 the top row.
template <std::size_t N>
constexpr Glyphs parse(const char (&sheet)[N]) {
    Glyphs glyphs{};
    constexpr int line_length = row_length + 1;
    for (int sheet_row = 0; sheet_row < row_count; ++sheet_row) {
        const int band = sheet_row / glyph_rows;
        const int row = sheet_row % glyph_rows;
        for (int cell = 0; cell < glyphs_per_band; ++cell) {
            const int glyph = band * glyphs_per_band + cell;
            for (int column = 0; column < glyph_columns; ++column) {
                const char c = sheet[sheet_row * line_length + cell * (glyph_columns + 1) + column];
                if (c == '#') {
                    glyphs.bytes[glyph][column] |= static_cast<uint8_t>(1u << row);
                }
            }
        }
    }
    return glyphs;
}

}  // namespace font_sheet
