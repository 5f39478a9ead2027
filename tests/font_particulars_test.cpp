// What is particular to each built-in font, as one table: the glyphs that tell it apart, how a
// few glyphs look drawn from its sheet, which characters reach its edge rows and columns, the
// codes that share a glyph, and the rules of its design, each a check of its own below. What
// every font is checked for is in font_table_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "glyph_metrics.h"

namespace {

struct TellingGlyph {
    char code;
    GlyphBytes bytes;
};

// Text copied glyph by glyph into a canvas one cell every `advance` columns.
struct Drawn {
    std::string text;
    int32_t advance;
    Picture picture;
};

// The characters of `among` that light some pixel of a row or column, in their order there.
struct Reach {
    int line;
    std::string characters;
    const std::string* among = &printable;
};

// Codes that show the glyph of another one.
struct SameGlyph {
    std::string codes;
    char as;
};

using DesignRule = void (*)(const FontTable& table);

struct FontParticulars {
    const FontTable* table;
    const char* description;
    std::vector<TellingGlyph> telling_glyphs;
    std::vector<Drawn> drawn;
    std::vector<Reach> rows_reached;
    std::vector<Reach> columns_reached;
    std::vector<SameGlyph> same_glyphs;
    std::vector<DesignRule> design;
};

// font_5x5: every letter and digit fills columns 0..4 edge to edge (its rows 2..6 are in the
// table of font facts); the 1 alone is three columns wide.
void letters_and_digits_fill_columns_zero_to_four(const FontTable& table) {
    for (char c : letters_and_digits) {
        EXPECT_EQ(columns_used(table, c) & ~0x1F, 0) << c;
        EXPECT_EQ(width(table, c), c == '1' ? 3 : 5) << c;
    }
}

void capitals_and_digits_stay_in_columns_zero_to_four(const FontTable& table) {
    for (char c : capitals_and_digits) {
        EXPECT_EQ(columns_used(table, c) & ~0x1F, 0) << c;
    }
}

// font_7linedigital: the seven segments as column bytes. Each is a two-pixel bar, and the
// corner pixels where bars would meet stay dark.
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

// The names of the segments lit in a glyph, or "?" when it lights a pixel that is not part of
// a whole segment.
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

void letters_and_digits_are_whole_segments(const FontTable& table) {
    for (char c : letters_and_digits) {
        const std::string lit = segments_of(table, c);
        EXPECT_NE(lit, "?") << c;
        EXPECT_NE(lit, "") << c;
    }
}

// The digits as a seven-segment display shows them.
void digits_use_the_usual_segments(const FontTable& table) {
    const char* expected[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(segments_of(table, static_cast<char>('0' + d)), expected[d]) << d;
    }
}

void wide_letters_reach_column_five(const FontTable& table) {
    for (char c : std::string("ABHMO0")) {
        EXPECT_NE(glyph(table, c)[5], 0) << c;
    }
}

void capitals_and_digits_are_four_or_five_columns_wide_but_i_and_one(const FontTable& table) {
    std::string narrow;
    for (char c : capitals_and_digits) {
        const int w = width(table, c);
        EXPECT_GE(w, 3) << c;
        EXPECT_LE(w, 5) << c;
        if (w < 4) {
            narrow += c;
        }
    }
    EXPECT_EQ(narrow, "I1");
}

// font_SUPERDIG: a run of exactly two lit pixels across row `row`, dark or the cell edge on
// both sides.
bool has_two_pixel_stroke(const FontTable& table, char c, int row) {
    const GlyphBytes bytes = glyph(table, c);
    int run = 0;
    for (int k = 0; k <= 6; ++k) {
        const bool lit = k < 6 && ((bytes[k] >> row) & 1);
        if (lit) {
            ++run;
        } else if (run == 2) {
            return true;
        } else {
            run = 0;
        }
    }
    return false;
}

// The doubled strokes sit in the lower half: almost every letter and digit shows one in row 5
// or 6.
void lower_half_carries_two_pixel_strokes(const FontTable& table) {
    int doubled = 0;
    for (char c : capitals_and_digits) {
        if (has_two_pixel_stroke(table, c, 5) || has_two_pixel_stroke(table, c, 6)) {
            ++doubled;
        }
    }
    EXPECT_GE(doubled, 30);
}

// font_acme_5_outlines: letters and digits are closed frames, the left and right columns and
// rows 0 and 6 fully lit, nothing in row 7, and the character carved out of the interior. Most
// frames are five columns wide; the letters that need four columns inside (H K M N W) are six
// wide.
void letters_and_digits_are_closed_frames(const FontTable& table) {
    const std::string wide = "HKMNW";
    for (char c : capitals_and_digits) {
        const GlyphBytes bytes = glyph(table, c);
        const int right = wide.find(c) == std::string::npos ? 4 : 5;
        EXPECT_EQ(bytes[0], 0x7F) << c;
        EXPECT_EQ(bytes[right], 0x7F) << c;
        if (right == 4) {
            EXPECT_EQ(bytes[5], 0x00) << c;
        }
        for (int column = 1; column < right; ++column) {
            EXPECT_EQ(bytes[column] & 0xC1, 0x41) << c << " column " << column;
            EXPECT_NE(bytes[column], 0x7F) << c << " has no carving in column " << column;
        }
    }
}

// font_crackers: the longest run of consecutive rows in which all of columns k..k+width-1 are
// lit.
int longest_solid_run(const GlyphBytes& bytes, int width) {
    int longest = 0;
    for (int k = 0; k + width <= 6; ++k) {
        uint8_t common = 0xFF;
        for (int column = k; column < k + width; ++column) {
            common &= bytes[column];
        }
        int run = 0;
        for (int row = 0; row < 8; ++row) {
            run = ((common >> row) & 1) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// Each letter and digit is built on a stroke three columns wide that stands at least two rows,
// and no stroke is wider: four lit columns side by side never stand two rows.
void vertical_strokes_are_three_pixels_wide(const FontTable& table) {
    for (char c : letters_and_digits) {
        const GlyphBytes bytes = glyph(table, c);
        EXPECT_GE(longest_solid_run(bytes, 3), 2) << c;
        EXPECT_LE(longest_solid_run(bytes, 4), 1) << c;
    }
}

// font_sloth: a flat body, rows 2 and 4 lit and the three rows together reaching columns 0
// and 5.
bool has_wide_flat_body(const GlyphBytes& bytes) {
    GlyphBytes body{};
    for (int column = 0; column < 6; ++column) {
        body[column] = bytes[column] & 0x1C;
    }
    return lights_row(body, 2) && lights_row(body, 4) && first_column(body) == 0 &&
           last_column(body) == 5;
}

void most_letters_and_digits_sit_on_a_wide_three_row_body(const FontTable& table) {
    const std::string all = capitals_and_digits + lower_case;
    const std::string flat = characters_where(table, all, has_wide_flat_body);
    EXPECT_GT(flat.size() * 2, all.size()) << flat;
    for (char c : all) {
        const GlyphBytes bytes = glyph(table, c);
        EXPECT_TRUE(lights_row(bytes, 2) || lights_row(bytes, 3)) << c << " has no body";
    }
}

void capitals_and_digits_fill_all_six_columns(const FontTable& table) {
    for (char c : capitals_and_digits) {
        const GlyphBytes bytes = glyph(table, c);
        for (int column = 0; column < 6; ++column) {
            EXPECT_NE(bytes[column], 0) << c << " leaves column " << column << " empty";
        }
    }
}

void lower_case_is_mostly_five_columns_wide(const FontTable& table) {
    const std::string five_wide = characters_where(
        table, lower_case, [](const GlyphBytes& bytes) { return width(bytes) == 5; });
    EXPECT_GT(five_wide.size() * 2, lower_case.size()) << five_wide;
}

// The descenders (only these five letters reach below row 5) light both rows 6 and 7.
void descenders_light_rows_six_and_seven(const FontTable& table) {
    for (char c : std::string("gjpqy")) {
        EXPECT_TRUE(lights_row(glyph(table, c), 6)) << c;
        EXPECT_TRUE(lights_row(glyph(table, c), 7)) << c;
    }
}

// clang-format off
const FontParticulars fonts[] = {
    {&font_5x5, "the 5 x 5 box of its letters and digits, and the few glyphs that leave it",
     {{'A', {0x7C, 0x24, 0x24, 0x24, 0x7C, 0x00}},
      {'0', {0x7C, 0x64, 0x54, 0x4C, 0x7C, 0x00}},
      {'!', {0x5C, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {'_', {0x40, 0x40, 0x40, 0x40, 0x40, 0x40}}},
     {},
     {{7, "$,;"}, {0, "*^`~"}},
     {{5, "_"}},
     {},
     {letters_and_digits_fill_columns_zero_to_four}},

    {&font_7linedigital,
     "every letter and digit made of whole segments of a seven-segment display, in columns "
     "0..3 and rows 0..6",
     {{'8', {0x36, 0x49, 0x49, 0x36, 0x00, 0x00}},
      {'A', {0x36, 0x09, 0x09, 0x36, 0x00, 0x00}}},
     {{"A", 6, {".##...",
                "#..#..",
                "#..#..",
                ".##...",
                "#..#..",
                "#..#..",
                "......",
                "......"}}},
     {},
     {},
     {{"Oo", '0'}, {"KXkx", 'H'}},
     {letters_and_digits_are_whole_segments, digits_use_the_usual_segments}},

    {&font_BMplain, "plain 5 x 5 capitals and digits and a true lower case",
     {},
     {{"a", 6, {"......",
                "......",
                ".####.",
                "#...#.",
                "#...#.",
                ".#####",
                "......",
                "......"}}},
     {},
     {{5, "%&a"}},
     {},
     {capitals_and_digits_stay_in_columns_zero_to_four}},

    {&font_Blokus,
     "decorative shapes over the whole cell, digits of three heights and a true lower case",
     {},
     {},
     {},
     {},
     {{"\\", '/'}},
     {[](const FontTable& table) { EXPECT_NE(glyph(table, '/'), GlyphBytes{}); }}},

    {&font_HISKYF21,
     "capitals and digits in rows 2..6, the widest reaching column 5, and one hollow bar "
     "standing in for the codes it does not draw",
     {},
     {},
     {},
     {},
     {},
     {wide_letters_reach_column_five}},

    {&font_Minimum, "small capitals and digits in rows 1..5, with only a few tails below",
     {},
     {},
     {{6, ",;Qq"}},
     {},
     {},
     {capitals_and_digits_are_four_or_five_columns_wide_but_i_and_one}},

    {&font_SUPERDIG,
     "bold capitals and digits in rows 2..6 whose lower halves carry two-pixel strokes",
     {},
     {},
     {},
     {},
     {},
     {lower_half_carries_two_pixel_strokes}},

    {&font_acme_5_outlines, "hollow frames with the character cut into them",
     {{'A', {0x7F, 0x41, 0x75, 0x41, 0x7F, 0x00}},
      {'a', {0x7F, 0x41, 0x75, 0x41, 0x7F, 0x00}},
      {'0', {0x7F, 0x41, 0x5D, 0x41, 0x7F, 0x00}},
      {'_', {0xE0, 0xA0, 0xA0, 0xA0, 0xA0, 0xE0}}},
     {{"A", 6, {"#####.",
                "#...#.",
                "#.#.#.",
                "#...#.",
                "#.#.#.",
                "#.#.#.",
                "#####.",
                "......"}}},
     {},
     {},
     {},
     {letters_and_digits_are_closed_frames}},

    // The face is set one column in from the left; only the four widest letters use column 0.
    {&font_aztech,
     "capitals and digits in rows 1..5 set one column in, and a true lower case with "
     "ascenders and descenders",
     {},
     {},
     {},
     {{0, "AMVW", &capitals_and_digits}},
     {},
     {}},

    {&font_crackers, "heavy glyphs on three-pixel vertical strokes, row 0 always dark",
     {},
     {{"Aa", 7, {".............",
                 "#####........",
                 "###..#.#####.",
                 "###..#......#",
                 "######.######",
                 "###..#.###..#",
                 "###..#..#####",
                 "............."}}},
     {},
     {},
     {},
     {vertical_strokes_are_three_pixels_wide}},

    // Column 0 serves only five of the 36 capitals and digits.
    {&font_haiku,
     "capitals and digits in rows 1..6 with tails below some capitals, a true lower case, and "
     "one open box standing in for the rare symbols",
     {},
     {{"L", 6, {"......",
                ".#....",
                ".#....",
                ".#....",
                ".#....",
                ".#....",
                ".####.",
                ".....#"}}},
     {},
     {{0, "JMSTW", &capitals_and_digits}},
     {},
     {}},

    {&font_sloth, "wide, flat bodies in rows 2..4 with ascenders above and descenders below",
     {},
     {},
     {},
     {},
     {},
     {most_letters_and_digits_sit_on_a_wide_three_row_body}},

    // Six columns apart, neighbours touch.
    {&font_zxpix,
     "capitals and digits over all six columns in rows 0..5, so that neighbours touch, and a "
     "true lower case",
     {{'A', {0x3E, 0x09, 0x09, 0x09, 0x09, 0x3E}}},
     {{"HIM", 6, {"#....########....#",
                  "#....#..#...##..##",
                  "######..#...#.##.#",
                  "#....#..#...#....#",
                  "#....#..#...#....#",
                  "#....########....#",
                  "..................",
                  ".................."}}},
     {},
     {},
     {},
     {capitals_and_digits_fill_all_six_columns, lower_case_is_mostly_five_columns_wide,
      descenders_light_rows_six_and_seven}},
};
// clang-format on

const char* name_of(const FontTable* table) {
    for (const NamedFont& font : built_in_fonts) {
        if (font.table == table) {
            return font.name;
        }
    }
    return "a table that is not built in";
}

// Runs check(font) for every row, the font's name and design in every failure message.
template <typename Check>
void for_each_font(Check check) {
    for (const FontParticulars& font : fonts) {
        SCOPED_TRACE(std::string(name_of(font.table)) + ": " + font.description);
        check(font);
    }
}

TEST(FontParticulars, EveryBuiltInFontHasOneRow) {
    for (const NamedFont& named : built_in_fonts) {
        EXPECT_EQ(
            std::count_if(std::begin(fonts), std::end(fonts),
                          [&](const FontParticulars& font) { return font.table == named.table; }),
            1)
            << named.name;
    }
}

TEST(FontParticulars, TellingGlyphs) {
    for_each_font([](const FontParticulars& font) {
        for (const TellingGlyph& telling : font.telling_glyphs) {
            EXPECT_EQ(glyph(*font.table, telling.code), telling.bytes) << telling.code;
        }
    });
}

TEST(FontParticulars, DrawnFromTheSheet) {
    for_each_font([](const FontParticulars& font) {
        for (const Drawn& drawn : font.drawn) {
            EXPECT_TRUE(draws(*font.table, drawn.text, drawn.advance, drawn.picture)) << drawn.text;
        }
    });
}

TEST(FontParticulars, ExactlyTheListedCharactersReachTheEdgeRowsAndColumns) {
    for_each_font([](const FontParticulars& font) {
        for (const Reach& reach : font.rows_reached) {
            EXPECT_EQ(characters_where(
                          *font.table, *reach.among,
                          [&](const GlyphBytes& bytes) { return lights_row(bytes, reach.line); }),
                      reach.characters)
                << "row " << reach.line;
        }
        for (const Reach& reach : font.columns_reached) {
            EXPECT_EQ(
                characters_where(*font.table, *reach.among,
                                 [&](const GlyphBytes& bytes) { return bytes[reach.line] != 0; }),
                reach.characters)
                << "column " << reach.line;
        }
    });
}

TEST(FontParticulars, ListedCodesShareAGlyph) {
    for_each_font([](const FontParticulars& font) {
        for (const SameGlyph& same : font.same_glyphs) {
            for (char c : same.codes) {
                EXPECT_EQ(glyph(*font.table, c), glyph(*font.table, same.as))
                    << c << " as " << same.as;
            }
        }
    });
}

TEST(FontParticulars, RulesOfTheDesign) {
    for_each_font([](const FontParticulars& font) {
        for (DesignRule rule : font.design) {
            rule(*font.table);
        }
    });
}

}  // namespace
