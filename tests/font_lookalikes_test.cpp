// Letters and digits that a reader could take for one another: in every built-in font, two
// different characters must differ in more than one pixel of their 48, unless the pair is
// one a font's design makes alike on purpose and is listed below with the reason.
#include <gtest/gtest.h>

#include <bitset>
#include <cctype>
#include <string>
#include <vector>

#include "glyph_metrics.h"

namespace {

constexpr int most_differing_pixels_of_a_lookalike = 1;

struct ReviewedLookalike {
    const char* font;
    char first;  // the earlier of the two in letters_and_digits
    char second;
    const char* reason;
};

const char* const seven_segments = "seven segments draw both with the same bars";

const ReviewedLookalike reviewed_lookalikes[] = {
    {"font_7linedigital", 'B', '8', seven_segments},
    {"font_7linedigital", 'H', 'K', seven_segments},
    {"font_7linedigital", 'H', 'X', seven_segments},
    {"font_7linedigital", 'I', 'l', seven_segments},
    {"font_7linedigital", 'K', 'X', seven_segments},
    {"font_7linedigital", 'O', '0', seven_segments},
    {"font_7linedigital", 'S', '5', seven_segments},
    {"font_7linedigital", 'Y', '4', seven_segments},
    {"font_7linedigital", 'Z', '2', seven_segments},
    {"font_7linedigital", 'g', '9', seven_segments},
};

int differing_pixels(const GlyphBytes& a, const GlyphBytes& b) {
    int count = 0;
    for (size_t k = 0; k < a.size(); ++k) {
        count += static_cast<int>(std::bitset<8>(static_cast<uint8_t>(a[k] ^ b[k])).count());
    }
    return count;
}

// A lower-case letter drawn as a copy of its capital adds no shape of its own.
std::string own_shapes(const FontTable& table) {
    std::string characters;
    for (char c : letters_and_digits) {
        const bool copy_of_capital =
            std::islower(static_cast<unsigned char>(c)) && glyph(table, c) == glyph(table, c - 32);
        if (!copy_of_capital) {
            characters += c;
        }
    }
    return characters;
}

bool same_letter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

struct Lookalike {
    std::string font;
    char first;
    char second;
    int differing;
};

// Pairs of different characters (a letter's two cases count as one character) that differ in
// at most most_differing_pixels_of_a_lookalike pixels.
std::vector<Lookalike> lookalikes_of(const NamedFont& font) {
    std::vector<Lookalike> found;
    const std::string characters = own_shapes(*font.table);
    for (size_t i = 0; i < characters.size(); ++i) {
        for (size_t j = i + 1; j < characters.size(); ++j) {
            const char a = characters[i];
            const char b = characters[j];
            const int differing = differing_pixels(glyph(*font.table, a), glyph(*font.table, b));
            if (!same_letter(a, b) && differing <= most_differing_pixels_of_a_lookalike) {
                found.push_back({font.name, a, b, differing});
            }
        }
    }
    return found;
}

bool same_pair(const Lookalike& pair, const ReviewedLookalike& reviewed) {
    return pair.font == reviewed.font && pair.first == reviewed.first &&
           pair.second == reviewed.second;
}

bool is_reviewed(const Lookalike& pair) {
    for (const ReviewedLookalike& reviewed : reviewed_lookalikes) {
        if (same_pair(pair, reviewed)) {
            return true;
        }
    }
    return false;
}

// The two glyphs side by side, '#' lit, for the failure message.
std::string side_by_side(const FontTable& table, char a, char b) {
    std::string picture;
    for (int row = 0; row < 8; ++row) {
        for (char c : {a, b}) {
            const GlyphBytes bytes = glyph(table, c);
            for (int column = 0; column < 6; ++column) {
                picture += ((bytes[column] >> row) & 1) ? '#' : '.';
            }
            picture += ' ';
        }
        picture += '\n';
    }
    return picture;
}

TEST(FontLookalikes, LettersAndDigitsDifferInMoreThanOnePixelOutsideTheReviewedPairs) {
    for (const NamedFont& font : built_in_fonts) {
        for (const Lookalike& pair : lookalikes_of(font)) {
            if (is_reviewed(pair)) {
                continue;
            }
            ADD_FAILURE() << pair.font << ": '" << pair.first << "' and '" << pair.second
                          << "' differ in " << pair.differing << " pixel(s)\n"
                          << side_by_side(*font.table, pair.first, pair.second);
        }
    }
}

// A reviewed pair that has been redrawn apart no longer needs its excuse.
TEST(FontLookalikes, EveryReviewedPairIsStillALookalike) {
    std::vector<Lookalike> all;
    for (const NamedFont& font : built_in_fonts) {
        const std::vector<Lookalike> found = lookalikes_of(font);
        all.insert(all.end(), found.begin(), found.end());
    }
    for (const ReviewedLookalike& reviewed : reviewed_lookalikes) {
        bool still_alike = false;
        for (const Lookalike& pair : all) {
            still_alike = still_alike || same_pair(pair, reviewed);
        }
        EXPECT_TRUE(still_alike) << reviewed.font << ": '" << reviewed.first << "' and '"
                                 << reviewed.second << "' now differ; drop them from the list";
    }
}

}  // namespace
