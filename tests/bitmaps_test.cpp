#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "pixel_pattern.h"

namespace {

constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();

using BitmapDraw = void (LowLevelRenderer::*)(int32_t, int32_t, const uint8_t*, int32_t, int32_t,
                                              bool);

enum class Encoding { pbm, xbm };

// A picture packed as image rows of whole bytes: leftmost pixel in bit 7 (PBM) or bit 0 (XBM).
std::vector<uint8_t> packed_rows(const Picture& picture, Encoding encoding) {
    const size_t row_bytes = (picture[0].size() + 7) / 8;
    std::vector<uint8_t> rows(row_bytes * picture.size());
    for (size_t y = 0; y < picture.size(); ++y) {
        for (size_t x = 0; x < picture[y].size(); ++x) {
            if (picture[y][x] == '#') {
                const unsigned bit = encoding == Encoding::pbm ? 7 - x % 8 : x % 8;
                rows[y * row_bytes + x / 8] |= static_cast<uint8_t>(1u << bit);
            }
        }
    }
    return rows;
}

struct Mode {
    const char* name;
    BitmapDraw draw;
    Encoding encoding;
    bool opaque;
};

const Mode modes[] = {
    {"draw_bitmap", &LowLevelRenderer::draw_bitmap, Encoding::pbm, false},
    {"draw_xbm", &LowLevelRenderer::draw_xbm, Encoding::xbm, false},
    {"draw_bitmap_opaque", &LowLevelRenderer::draw_bitmap_opaque, Encoding::pbm, true},
    {"draw_xbm_opaque", &LowLevelRenderer::draw_xbm_opaque, Encoding::xbm, true},
};

void draw(Canvas& canvas, const Mode& mode, int32_t x, int32_t y, const Picture& image, bool on) {
    const std::vector<uint8_t> rows = packed_rows(image, mode.encoding);
    (canvas.renderer.*mode.draw)(x, y, rows.data(), static_cast<int32_t>(image[0].size()),
                                 static_cast<int32_t>(image.size()), on);
}

// Eleven columns, so that image rows cross a byte; no symmetry, so that a reversed bit order or
// a row drawn from the wrong offset shows.
const Picture wide_image = {
    "#..#.##.###",
    ".##.#..#..#",
};

void light_even_columns(Canvas& canvas) {
    for (int32_t y = 0; y < canvas.renderer.height; ++y) {
        for (int32_t x = 0; x < canvas.renderer.width; x += 2) {
            canvas.renderer.set_pixel(x, y, true);
        }
    }
}

struct PlacementCase {
    int32_t x;
    bool on;
    bool opaque;
    Picture expected;
};

// Over stripes, so that what the modes leave alone shows: the plain ones keep the stripes under
// the image's 0 bits, the opaque ones write the whole box.
TEST(Bitmaps, LandBitForBitAtAlignedAndUnalignedColumns) {
    const PlacementCase cases[] = {
        {8, true, false, {"#.#.#.#.#.#####.###.#.#.", "#.#.#.#.###.#.###.#.#.#."}},
        {8, true, true, {"#.#.#.#.#..#.##.###.#.#.", "#.#.#.#..##.#..#..#.#.#."}},
        {3, true, false, {"#.###.#.#######.#.#.#.#.", "#.#.#####.#.###.#.#.#.#."}},
        {3, true, true, {"#.##..#.##.####.#.#.#.#.", "#.#.##.#..#..##.#.#.#.#."}},
        {3, false, false, {"#.#.#.....#...#.#.#.#.#.", "#.#...#.#...#.#.#.#.#.#."}},
        {3, false, true, {"#.#.##.#..#...#.#.#.#.#.", "#.##..#.##.##.#.#.#.#.#."}},
    };
    for (const PlacementCase& c : cases) {
        for (const Mode& mode : modes) {
            if (mode.opaque != c.opaque) {
                continue;
            }
            Canvas canvas(24, 2);
            light_even_columns(canvas);
            draw(canvas, mode, c.x, 0, wide_image, c.on);
            EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, c.expected))
                << mode.name << " at x " << c.x << (c.on ? " on" : " off");
        }
    }
}

const Picture small_image = {
    "##.##",
    "#...#",
    ".#.#.",
};

struct EdgeCase {
    const char* where;
    std::vector<std::pair<int32_t, int32_t>> positions;
    Picture plain_on;    // the plain modes, lighting, over a dark buffer
    Picture opaque_off;  // the opaque modes, clearing, over a dark buffer: the image's 0 bits
};

// A buffer 17 wide, so that its rows are not whole bytes, with the image cut at each edge and
// each corner at once.
TEST(Bitmaps, AreCutAtEveryEdgeAndCorner) {
    const EdgeCase cases[] = {
        {"edges",
         {{6, -1}, {6, 5}, {-2, 2}, {14, 2}},
         {
             "......#...#......",
             ".......#.#.......",
             ".##...........##.",
             "..#...........#..",
             ".#.............#.",
             "......##.##......",
             "......#...#......",
         },
         {
             ".......###.......",
             "......#.#.#......",
             "#...............#",
             "##.............##",
             "#.#...........#.#",
             "........#........",
             ".......###.......",
         }},
        {"corners",
         {{-2, -1}, {14, -1}, {-2, 5}, {14, 5}},
         {
             "..#...........#..",
             ".#.............#.",
             ".................",
             ".................",
             ".................",
             ".##...........##.",
             "..#...........#..",
         },
         {
             "##.............##",
             "#.#...........#.#",
             ".................",
             ".................",
             ".................",
             "#...............#",
             "##.............##",
         }},
    };
    for (const EdgeCase& c : cases) {
        for (const Mode& mode : modes) {
            Canvas canvas(17, 7);
            for (const auto& at : c.positions) {
                draw(canvas, mode, at.first, at.second, small_image, !mode.opaque);
            }
            EXPECT_TRUE(
                matches_pattern(canvas.renderer, 0, 0, mode.opaque ? c.opaque_off : c.plain_on))
                << mode.name << " at the " << c.where;
        }
    }
}

TEST(Bitmaps, NeverDrawTheRowPadding) {
    const uint8_t solid_rows[] = {0xFF, 0xFF, 0xFF};  // three columns in use, five padding bits
    for (const Mode& mode : modes) {
        Canvas canvas(9, 3);
        (canvas.renderer.*mode.draw)(2, 0, solid_rows, 3, 3, true);
        EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, {"..###....", "..###....", "..###...."}))
            << mode.name;
    }
}

// One whole row of a 13-wide buffer, row by row: each image row starts its own bytes, while the
// buffer's rows run on in the middle of a byte.
TEST(Bitmaps, FollowTheUnpaddedRowsOfTheBuffer) {
    const Picture image = {"#.#.#.#.#.#.#", ".#.#.#.#.#.#.", "#############"};
    for (const Mode& mode : modes) {
        Canvas canvas(13, 3);
        draw(canvas, mode, 0, 0, image, true);
        EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, image)) << mode.name;
    }
}

struct FarCase {
    int32_t x, y, width, height;
};

// Positions where x + width or y + height leaves the 32-bit range, and empty sizes with no image
// at all: nothing is drawn and, under the sanitizers, nothing is read.
TEST(Bitmaps, DrawNothingOffTheBufferOrWithAnEmptySize) {
    const uint8_t rows[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const FarCase far[] = {
        {int32_max - 3, 0, 16, 8},
        {int32_max, int32_max, 16, 8},
        {int32_min, 0, 16, 8},
        {0, int32_min + 2, 16, 8},
        {0, int32_max - 1, 16, 8},
        {-16, 0, 16, 8},
        {20, 0, 16, 8},
        {0, -8, 16, 8},
        {0, 10, 16, 8},
    };
    const FarCase empty[] = {
        {0, 0, 0, 8}, {0, 0, 16, 0}, {0, 0, -1, 8}, {0, 0, int32_min, int32_min}};
    for (const Mode& mode : modes) {
        Canvas canvas(20, 10);
        for (const FarCase& c : far) {
            (canvas.renderer.*mode.draw)(c.x, c.y, rows, c.width, c.height, true);
        }
        for (const FarCase& c : empty) {
            (canvas.renderer.*mode.draw)(c.x, c.y, nullptr, c.width, c.height, true);
        }
        EXPECT_EQ(canvas.lit_count(), 0) << mode.name;
    }
}

TEST(Bitmaps, CostNothingOnAnEmptyBuffer) {
    uint8_t guard = 0;
    const uint8_t rows[] = {0xFF};
    for (const Mode& mode : modes) {
        LowLevelRenderer renderer(&guard, 0, 5);
        (renderer.*mode.draw)(0, 0, rows, 1, 1, true);
    }
    EXPECT_EQ(guard, 0);
}

// --- reading pixels back and inverting regions ---------------------------------------------------

TEST(GetPixel, ReadsWhatSetPixelWroteAcrossUnpaddedRows) {
    Canvas canvas(13, 5);
    const Picture pattern = {
        "#..#.##.###.#", ".##.#..#..#..", "#############", ".............", "#...........#",
    };
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 13; ++x) {
            canvas.renderer.set_pixel(x, y, pattern[y][x] == '#');
        }
    }
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 13; ++x) {
            EXPECT_EQ(canvas.renderer.get_pixel(x, y), pattern[y][x] == '#') << x << ", " << y;
        }
    }
}

TEST(GetPixel, ReadsDarkOutsideTheBuffer) {
    Canvas canvas(13, 5);
    canvas.renderer.invert_rectangle(0, 0, 13, 5);
    const int32_t outside[][2] = {
        {-1, 0}, {13, 0}, {0, -1}, {0, 5}, {int32_min, 0}, {0, int32_max}, {int32_max, int32_max}};
    for (const auto& p : outside) {
        EXPECT_FALSE(canvas.renderer.get_pixel(p[0], p[1])) << p[0] << ", " << p[1];
    }
    EXPECT_TRUE(canvas.renderer.get_pixel(12, 4));
    uint8_t lit = 0xFF;
    const LowLevelRenderer empty(&lit, 0, 0);
    EXPECT_FALSE(empty.get_pixel(0, 0));
}

struct InvertCase {
    int32_t x, y, width, height;
    Picture expected;  // the 13 x 4 buffer, striped beforehand
};

TEST(InvertRectangle, FlipsTheBoxCutToTheBuffer) {
    const Picture none = {"#.#.#.#.#.#.#", "#.#.#.#.#.#.#", "#.#.#.#.#.#.#", "#.#.#.#.#.#.#"};
    const Picture all = {".#.#.#.#.#.#.", ".#.#.#.#.#.#.", ".#.#.#.#.#.#.", ".#.#.#.#.#.#."};
    const InvertCase cases[] = {
        {3, 1, 7, 2, {"#.#.#.#.#.#.#", "#.##.#.#.##.#", "#.##.#.#.##.#", "#.#.#.#.#.#.#"}},
        {-2, -1, 4, 2, {".##.#.#.#.#.#", "#.#.#.#.#.#.#", "#.#.#.#.#.#.#", "#.#.#.#.#.#.#"}},
        {11, 3, 9, 9, {none[0], none[1], none[2], "#.#.#.#.#.##."}},
        {0, 2, 13, 1, {"#.#.#.#.#.#.#", "#.#.#.#.#.#.#", ".#.#.#.#.#.#.", "#.#.#.#.#.#.#"}},
        {12, 0, 1, 4, {"#.#.#.#.#.#..", "#.#.#.#.#.#..", "#.#.#.#.#.#..", "#.#.#.#.#.#.."}},
        // Sizes whose far edges leave the 32-bit range.
        {-5, -5, int32_max, int32_max, all},
        {int32_min, int32_min, int32_max, int32_max, none},  // ends at column and row -2
        // ends at column 0
        {int32_min + 2,
         0,
         int32_max,
         4,
         {"..#.#.#.#.#.#", "..#.#.#.#.#.#", "..#.#.#.#.#.#", "..#.#.#.#.#.#"}},
        // ends at column 1
        {int32_min + 3, 0, int32_max, 1, {".##.#.#.#.#.#", none[1], none[2], none[3]}},
        {int32_max, int32_max, int32_max, int32_max, none},
        {12, 3, int32_max, int32_max, {none[0], none[1], none[2], "#.#.#.#.#.#.."}},
        // Empty and negative sizes.
        {2, 1, 0, 3, none},
        {2, 1, 3, 0, none},
        {2, 1, -3, 2, none},
        {2, 1, int32_min, int32_min, none},
    };
    for (const InvertCase& c : cases) {
        Canvas canvas(13, 4);
        light_even_columns(canvas);
        canvas.renderer.invert_rectangle(c.x, c.y, c.width, c.height);
        EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, c.expected))
            << "invert_rectangle(" << c.x << ", " << c.y << ", " << c.width << ", " << c.height
            << ")";
    }
}

TEST(InvertRectangle, TwiceRestoresTheBuffer) {
    Canvas canvas(29, 7);
    light_even_columns(canvas);
    const std::vector<uint8_t> before = canvas.bits;
    canvas.renderer.invert_rectangle(3, 1, 21, 5);
    canvas.renderer.invert_rectangle(3, 1, 21, 5);
    EXPECT_EQ(canvas.bits, before);
}

}  // namespace
