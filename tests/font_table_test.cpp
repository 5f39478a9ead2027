#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "pixel_pattern.h"
#include "text/font_sheet.h"

namespace {

using Bytes = std::array<uint8_t, 6>;

Bytes glyph(const FontTable& table, char c) {
    Bytes bytes{};
    std::memcpy(bytes.data(), table[c - 32], 6);
    return bytes;
}

const FontTable* const all_fonts[] = {
    &font_5x5,     &font_7linedigital, &font_BMplain,         &font_Blokus, &font_HISKYF21,
    &font_Minimum, &font_SUPERDIG,     &font_acme_5_outlines, &font_aztech, &font_crackers,
    &font_haiku,   &font_sloth,        &font_zxpix,
};

TEST(FontTables, LieBackToBackInOrder) {
    for (size_t i = 0; i < std::size(all_fonts); ++i) {
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(all_fonts[i]),
                  reinterpret_cast<const uint8_t*>(all_fonts[0]) + 576 * i)
            << "table " << i;
    }
}

TEST(FontTables, SpaceAndDeleteAreBlankEverywhere) {
    for (const FontTable* table : all_fonts) {
        EXPECT_EQ(glyph(*table, ' '), Bytes{});
        EXPECT_EQ(glyph(*table, 127), Bytes{});
    }
}

TEST(AcmeOutlines, TellingGlyphs) {
    EXPECT_EQ(glyph(font_acme_5_outlines, 'A'), (Bytes{0x7F, 0x41, 0x75, 0x41, 0x7F, 0x00}));
    EXPECT_EQ(glyph(font_acme_5_outlines, 'a'), (Bytes{0x7F, 0x41, 0x75, 0x41, 0x7F, 0x00}));
    EXPECT_EQ(glyph(font_acme_5_outlines, '0'), (Bytes{0x7F, 0x41, 0x5D, 0x41, 0x7F, 0x00}));
    EXPECT_EQ(glyph(font_acme_5_outlines, '_'), (Bytes{0xE0, 0xA0, 0xA0, 0xA0, 0xA0, 0xE0}));
}

TEST(AcmeOutlines, LowerCaseRepeatsUpperCase) {
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_EQ(glyph(font_acme_5_outlines, c), glyph(font_acme_5_outlines, c - 32)) << c;
    }
}

// Letters and digits are closed frames: columns 0 and 4 and rows 0 and 6 fully lit,
// nothing in column 5 or row 7, and the character carved out of the interior.
TEST(AcmeOutlines, LettersAndDigitsAreClosedFrames) {
    const char* characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (const char* c = characters; *c != '\0'; ++c) {
        const Bytes bytes = glyph(font_acme_5_outlines, *c);
        EXPECT_EQ(bytes[0], 0x7F) << *c;
        EXPECT_EQ(bytes[4], 0x7F) << *c;
        EXPECT_EQ(bytes[5], 0x00) << *c;
        for (int column = 1; column <= 3; ++column) {
            EXPECT_EQ(bytes[column] & 0xC1, 0x41) << *c << " column " << column;
            EXPECT_NE(bytes[column], 0x7F) << *c << " has no carving in column " << column;
        }
    }
}

TEST(AcmeOutlines, DrawnFromTheSheet) {
    Canvas canvas(6, 8);
    const uint8_t* bytes = font_acme_5_outlines['A' - 32];
    for (int32_t column = 0; column < 6; ++column) {
        for (int32_t row = 0; row < 8; ++row) {
            canvas.renderer.set_pixel(column, row, (bytes[column] >> row) & 1);
        }
    }
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    "#####.",
                                    "#...#.",
                                    "#.#.#.",
                                    "#...#.",
                                    "#.#.#.",
                                    "#.#.#.",
                                    "#####.",
                                    "......",
                                }));
}

// A sheet row with a character other than '#' or '.', a short row or a missing
// separator must be refused at compile time.
template <std::size_t N>
constexpr font_sheet::Error sheet_error(const char (&sheet)[N]) {
    return font_sheet::check(sheet);
}

TEST(FontSheet, RefusesMalformedSheets) {
    static_assert(sheet_error("") == font_sheet::Error::wrong_row_count);
    static_assert(sheet_error("#\n") == font_sheet::Error::row_too_short);
    static_assert(sheet_error("x") == font_sheet::Error::unknown_character);
    static_assert(sheet_error("......#") == font_sheet::Error::missing_separator);
    static_assert(sheet_error("......") == font_sheet::Error::row_too_short);
    SUCCEED();
}

}  // namespace
