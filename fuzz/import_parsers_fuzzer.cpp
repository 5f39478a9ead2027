// Hands the readers of the import library arbitrary bytes: the first byte picks the XBM reader
// (even) or the font readers (odd: BDF, PCF, gzipped PCF or TrueType, told apart as for a font
// file). A rejected input must give a one-line reason, naming its line where the format has lines;
// an accepted XBM picture must have a size within the limit, an accepted font glyphs whose
// bitmaps lie within its bits, and its conversion to the font format glyphs within the format.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "import/bitmap_font.h"
#include "import/xbm_reader.h"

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

void check_font(const std::string& bytes) {
    BitmapFont font;
    std::string error;
    if (!read_font_bytes("font", bytes, 12, default_font_ranges(), font, error)) {
        if (error.empty() || error.find('\n') != std::string::npos ||
            error.compare(0, 5, "font:") != 0) {
            fail("a rejected font gave no one-line reason that names the file");
        }
        return;
    }
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.width < 0 || glyph.width > 512 || glyph.height < 0 || glyph.height > 512 ||
            glyph.bits + uint64_t(glyph.width) * uint64_t(glyph.height) > font.bit_count) {
            fail("an accepted glyph has a size beyond the limit or bits beyond the font's");
        }
    }
    std::vector<std::string> dropped;
    const FontData data = convert_font(font, dropped);
    for (const FontGlyph& glyph : data.glyphs) {
        if (glyph.width > font_glyph_largest_width ||
            (glyph.bits + uint64_t(glyph.width) * glyph.height + 7) / 8 > data.bitmap.size()) {
            fail("a converted glyph lies beyond the format's limits or its bitmap");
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
        check_font(text);
    }
    return 0;
}
