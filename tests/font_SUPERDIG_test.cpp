// font_SUPERDIG: bold capitals and digits in rows 2..6 whose lower halves carry
// two-pixel strokes.
#include <gtest/gtest.h>

#include "glyph_metrics.h"

namespace {

// A run of exactly two lit pixels across row `row`, dark or the cell edge on both sides.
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

// The doubled strokes sit in the lower half: almost every letter and digit shows one in
// row 5 or 6.
TEST(FontSUPERDIG, LowerHalfCarriesTwoPixelStrokes) {
    int doubled = 0;
    for (char c : capitals_and_digits) {
        if (has_two_pixel_stroke(font_SUPERDIG, c, 5) ||
            has_two_pixel_stroke(font_SUPERDIG, c, 6)) {
            ++doubled;
        }
    }
    EXPECT_GE(doubled, 30);
}

}  // namespace
