// font_Blokus: decorative shapes over the whole cell, digits of three heights and a
// true lower case.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

TEST(FontBlokus, SlashAndBackslashShareAGlyph) {
    EXPECT_EQ(glyph(font_Blokus, '\\'), glyph(font_Blokus, '/'));
    EXPECT_NE(glyph(font_Blokus, '/'), GlyphBytes{});
}

}  // namespace
