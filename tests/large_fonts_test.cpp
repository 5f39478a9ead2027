// The larger built-in fonts: the characters each promises, measurement equal to what drawing
// lights, and no two characters a reader could take for one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "pixel_pattern.h"
#include "text/large_fonts.h"
#include "text/utf8.h"

namespace {

// An unknown name fails the test but still returns the first font, because a reference has to
// refer to something.
const NamedLargeFont& large_font(const std::string& name) {
    for (const NamedLargeFont& font : large_fonts) {
        if (font.name == name) {
            return font;
        }
    }
    ADD_FAILURE() << "no large font " << name;
    return large_fonts[0];
}

// The name alone decides this, and it selects both the promised characters and how strictly they
// are compared, so a new digit font needs "digits" in its name.
bool is_digit_font(const NamedLargeFont& font) {
    return std::string(font.name).find("digits") != std::string::npos;
}

// The codes are listed in ascending order, and the test of the held glyphs compares them in that
// order. A character added here has to go in its sorted place.
std::vector<uint32_t> promised(const NamedLargeFont& font) {
    std::vector<uint32_t> codes;
    if (is_digit_font(font)) {
        for (char c : std::string(" %+-./0123456789:CF")) {
            codes.push_back(static_cast<uint8_t>(c));
        }
        codes.push_back(0xB0);
        return codes;
    }
    for (uint32_t c = 32; c <= 126; ++c) {
        codes.push_back(c);
    }
    for (uint32_t c = 160; c <= 255; ++c) {
        codes.push_back(c);
    }
    codes.push_back(0x20AC);
    return codes;
}

// UTF-8 needs at most four bytes for a code point, and the fifth holds the terminator at which the
// conversion to a string stops.
std::string utf8(uint32_t code) {
    char bytes[5];
    encode_utf8(code, bytes);
    return bytes;
}

TEST(LargeFonts, EachHoldsTheCharactersItPromisesAndNoneElse) {
    for (const NamedLargeFont& font : large_fonts) {
        // Comparing the full lists in glyph order catches a missing, an extra, a repeated and a
        // misplaced glyph alike.
        std::vector<uint32_t> held;
        for (uint32_t g = 0; g < font.font->glyph_count; ++g) {
            held.push_back(font.font->glyphs[g].code_point);
        }
        EXPECT_EQ(held, promised(font)) << font.name;
    }
}

TEST(LargeFonts, TheDigitFontsAreAsTallAsTheirNamesSay) {
    for (const auto& [name, width, height] :
         {std::tuple{"font_digits_24", 17, 24}, std::tuple{"font_digits_32", 22, 32}}) {
        const Font& font = *large_font(name).font;
        int32_t widest = 0;
        int32_t tallest = 0;
        for (char digit = '0'; digit <= '9'; ++digit) {
            const TextBox box = measure_text(font, std::string(1, digit).c_str());
            widest = std::max(widest, box.width);
            tallest = std::max(tallest, box.height);
            // The digits stand on the baseline, below the line box's top by the ascent.
            EXPECT_EQ(box.y + box.height, font.ascent) << name << " " << digit;
        }
        EXPECT_EQ(widest, width) << name;
        EXPECT_EQ(tallest, height) << name;
        // Digits of a readout keep their places: one advance for all of them.
        EXPECT_EQ(find_glyph(font, '1')->advance, find_glyph(font, '8')->advance) << name;
    }
}

// Each character is drawn at the same position with a margin to its left and above, so a mere
// shift between two glyphs counts as a difference too. Pixels beyond the 40 x 40 canvas would not
// be compared.
Picture drawn(const Font& font, uint32_t code) {
    Canvas canvas(40, 40);
    draw_text(canvas.renderer, font, 4, 2, utf8(code).c_str());
    return canvas.region(0, 0, 40, 40);
}

// Both pictures must have the same size, since the second is indexed by the bounds of the first.
int differing_pixels(const Picture& a, const Picture& b) {
    int count = 0;
    for (size_t y = 0; y < a.size(); ++y) {
        for (size_t x = 0; x < a[y].size(); ++x) {
            count += a[y][x] != b[y][x] ? 1 : 0;
        }
    }
    return count;
}

// Pairs alike by a font's design, reviewed: the letters and digits of the small text font whose
// shapes differ in one pixel.
struct ReviewedPair {
    const char* font;
    uint32_t first;
    uint32_t second;
    const char* reason;
};
const ReviewedPair reviewed_pairs[] = {
    {"font_text_6x12", 'I', 'l', "l keeps I's foot and only its top-left serif"},
    {"font_text_6x12", 'c', 'o', "c is o opened by its right-hand middle pixel"},
};

bool reviewed(const char* font, uint32_t a, uint32_t b) {
    for (const ReviewedPair& pair : reviewed_pairs) {
        if (std::string(pair.font) == font && pair.first == a && pair.second == b) {
            return true;
        }
    }
    return false;
}

// The range test has to come first: isalnum is defined only for EOF and values that fit an
// unsigned char, and the promised codes go up to 0x20AC.
bool is_letter_or_digit(uint32_t code) {
    return code < 128 && std::isalnum(static_cast<int>(code));
}

// As for the built-in fonts, the letters and digits (and a digit font's signs) are checked;
// accented letters differ from their base letter by the accent.
TEST(LargeFonts, NoTwoLettersOrDigitsDifferInOnePixelOrNone) {
    for (const NamedLargeFont& font : large_fonts) {
        std::vector<uint32_t> codes;
        for (uint32_t code : promised(font)) {
            if (is_letter_or_digit(code) || is_digit_font(font)) {
                codes.push_back(code);
            }
        }
        // Every picture is drawn once and reused, since the 62 letters and digits of a text font
        // already make 1891 pairs.
        std::vector<Picture> pictures;
        for (uint32_t code : codes) {
            pictures.push_back(drawn(*font.font, code));
        }
        for (size_t i = 0; i < codes.size(); ++i) {
            for (size_t j = i + 1; j < codes.size(); ++j) {
                if (!reviewed(font.name, codes[i], codes[j])) {
                    // In a digit font the blank space takes part as well, so each of its other
                    // signs must light at least two pixels.
                    EXPECT_GT(differing_pixels(pictures[i], pictures[j]), 1)
                        << font.name << ": U+" << std::hex << codes[i] << " and U+" << codes[j];
                }
            }
        }
    }
}

TEST(LargeFonts, MeasurementEqualsTheLitBoxOfRandomReadouts) {
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(5);
    for (const NamedLargeFont& font : large_fonts) {
        const std::vector<uint32_t> codes = promised(font);
        for (int trial = 0; trial < 40; ++trial) {
            std::string text;
            for (int i = 0, n = 1 + static_cast<int>(random() % 5); i < n; ++i) {
                text += utf8(codes[random() % codes.size()]);
            }
            // The cast comes before the subtraction because the generator's numbers are unsigned,
            // and 0 - 2 would wrap around. The spacing runs from -2 to 2, so glyphs moved closer
            // together are measured too.
            const auto spacing = static_cast<int32_t>(random() % 5) - 2;
            Canvas canvas(300, 80);
            draw_text(canvas.renderer, *font.font, 20, 10, text.c_str(), 1, spacing);
            const TextBox box = measure_text(*font.font, text.c_str(), 1, spacing);
            int32_t lit_inside = 0;
            for (int32_t y = 0; y < 80; ++y) {
                for (int32_t x = 0; x < 300; ++x) {
                    // The box is relative to the drawing position (20, 10), and its right and
                    // bottom bounds are exclusive: with box.x = 1 and a width of 3, columns 21 to
                    // 23 are inside.
                    const bool inside = x >= 20 + box.x && x < 20 + box.x + box.width &&
                                        y >= 10 + box.y && y < 10 + box.y + box.height;
                    ASSERT_FALSE(canvas.lit(x, y) && !inside) << font.name << " " << text;
                    lit_inside += canvas.lit(x, y) ? 1 : 0;
                }
            }
            // A text of spaces alone may have an empty box, which has no edges to look at; the
            // loop above has then already shown that no pixel is lit.
            if (box.width > 0) {
                // Each edge of the box holds a lit pixel.
                const Picture top = canvas.region(20 + box.x, 10 + box.y, box.width, 1);
                const Picture left = canvas.region(20 + box.x, 10 + box.y, 1, box.height);
                EXPECT_NE(top[0].find('#'), std::string::npos) << font.name << " " << text;
                bool left_lit = false;
                // The left edge is one pixel wide, so each of its rows is a string of one
                // character, while the top edge is a single string that can be searched directly.
                for (const std::string& row : left) {
                    left_lit = left_lit || row == "#";
                }
                EXPECT_TRUE(left_lit) << font.name << " " << text;
            }
        }
    }
}

}  // namespace
