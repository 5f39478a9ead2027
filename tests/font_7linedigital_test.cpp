// font_7linedigital: every letter and digit made of whole segments of a seven-segment
// display, in columns 0..3 and rows 0..6.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

// The seven segments as column bytes: each is a two-pixel bar, and the corner
// pixels where bars would meet stay dark.
struct Segment {
    char name;
    GlyphBytes bytes;
};
const Segment segments[] = {
    {'a', {0x00, 0x01, 0x01, 0x00, 0x00, 0x00}},  // top bar
    {'b', {0x00, 0x00, 0x00, 0x06, 0x00, 0x00}},  // upper right
    {'c', {0x00, 0x00, 0x00, 0x30, 0x00, 0x00}},  // lower right
    {'d', {0x00, 0x40, 0x40, 0x00, 0x00, 0x00}},  // bottom bar
    {'e', {0x30, 0x00, 0x00, 0x00, 0x00, 0x00}},  // lower left
    {'f', {0x06, 0x00, 0x00, 0x00, 0x00, 0x00}},  // upper left
    {'g', {0x00, 0x08, 0x08, 0x00, 0x00, 0x00}},  // middle bar
};

// The names of the segments lit in a glyph, or "?" when it lights a pixel that
// is not part of a whole segment.
std::string segments_of(const FontTable& table, char c) {
    const GlyphBytes bytes = glyph(table, c);
    GlyphBytes rebuilt{};
    std::string names;
    for (const Segment& segment : segments) {
        bool whole = true;
        for (int k = 0; k < 6; ++k) {
            whole = whole && (bytes[k] & segment.bytes[k]) == segment.bytes[k];
        }
        if (whole) {
            names += segment.name;
            for (int k = 0; k < 6; ++k) {
                rebuilt[k] = static_cast<uint8_t>(rebuilt[k] | segment.bytes[k]);
            }
        }
    }
    return rebuilt == bytes ? names : "?";
}

TEST(Font7linedigital, TellingGlyphs) {
    EXPECT_EQ(glyph(font_7linedigital, '8'), (GlyphBytes{0x36, 0x49, 0x49, 0x36, 0x00, 0x00}));
    EXPECT_EQ(glyph(font_7linedigital, 'A'), (GlyphBytes{0x36, 0x09, 0x09, 0x36, 0x00, 0x00}));
    EXPECT_TRUE(draws(font_7linedigital, "A", 6,
                      {
                          ".##...",
                          "#..#..",
                          "#..#..",
                          ".##...",
                          "#..#..",
                          "#..#..",
                          "......",
                          "......",
                      }));
}

TEST(Font7linedigital, LettersAndDigitsAreWholeSegments) {
    for (char c : letters_and_digits) {
        const std::string lit = segments_of(font_7linedigital, c);
        EXPECT_NE(lit, "?") << c;
        EXPECT_NE(lit, "") << c;
    }
}

// The digits as a seven-segment display shows them.
TEST(Font7linedigital, DigitsUseTheUsualSegments) {
    const char* expected[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(segments_of(font_7linedigital, static_cast<char>('0' + d)), expected[d]) << d;
    }
}

TEST(Font7linedigital, SharedSegmentPatterns) {
    EXPECT_EQ(glyph(font_7linedigital, 'O'), glyph(font_7linedigital, '0'));
    EXPECT_EQ(glyph(font_7linedigital, 'o'), glyph(font_7linedigital, '0'));
    for (char c : std::string("KXkx")) {
        EXPECT_EQ(glyph(font_7linedigital, c), glyph(font_7linedigital, 'H')) << c;
    }
}

}  // namespace
