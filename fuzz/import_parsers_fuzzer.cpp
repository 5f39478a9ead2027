// Hands the readers of image-to-bitmap and bdf-to-font arbitrary text: the first byte picks
// the XBM reader (even) or the BDF reader (odd). A rejected input must give a one-line reason
// naming its line; an accepted XBM picture must have a size within the limit, an accepted
// font glyphs whose bitmaps are the size their BBX says.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/bdf_font.h"
#include "tools/xbm_source.h"

namespace {

constexpr int32_t largest_side = 300;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "import parsers: %s\n", what);
    std::abort();
}

void check_reason(const std::string& error) {
    if (error.empty() || error.find('\n') != std::string::npos) {
        fail("a rejected input gave no one-line reason");
    }
    if (error.find("line ") == std::string::npos && (error[0] < '0' || error[0] > '9')) {
        fail("a reason does not name its line");
    }
}

void check_xbm(const std::string& text) {
    BitPicture picture;
    std::string error;
    if (!decode_xbm(text, largest_side, picture, error)) {
        check_reason(error);
        return;
    }
    if (picture.width < 1 || picture.width > largest_side || picture.height < 1 ||
        picture.height > largest_side ||
        picture.bits.size() != (static_cast<size_t>(picture.width) * picture.height + 7) / 8) {
        fail("an accepted XBM picture has a size beyond the limit or bits that do not fit it");
    }
}

void check_bdf(const std::string& text) {
    BdfFont font;
    std::string error;
    if (!parse_bdf(text, font, error)) {
        check_reason(error);
        return;
    }
    for (const BdfGlyph& glyph : font.glyphs) {
        if (glyph.width < 0 || glyph.width > bdf_largest_glyph_side || glyph.height < 0 ||
            glyph.height > bdf_largest_glyph_side ||
            glyph.rows.size() != static_cast<size_t>(glyph.height)) {
            fail("an accepted glyph has a size beyond the limit or rows that do not fit it");
        }
        for (const std::vector<bool>& row : glyph.rows) {
            if (row.size() != static_cast<size_t>(glyph.width)) {
                fail("an accepted glyph has a row that does not fit its width");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(input) + 1, size - 1);
    if (input[0] % 2 == 0) {
        check_xbm(text);
    } else {
        check_bdf(text);
    }
    return 0;
}
