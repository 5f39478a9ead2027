// Fonts read by the import library and drawn through the font format equal what FreeType itself
// makes of the same files: Debian's X11 PCF fonts (public domain) bitmap for bitmap, and DejaVu
// TrueType fonts (free licence) at a pixel size against FreeType's own monochrome bitmaps.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/bitmap_font.h"
#include "pixel_pattern.h"
#include "text/font.h"
#include "text/utf8.h"

namespace {

const std::string misc = "/usr/share/fonts/X11/misc/";
const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";

struct FontCase {
    std::string path;
    int32_t size;  // 0 for a bitmap font
};

const FontCase font_cases[] = {
    {misc + "6x10.pcf.gz", 0},
    {misc + "6x13.pcf.gz", 0},
    {misc + "9x15.pcf.gz", 0},
    {dejavu + "DejaVuSans.ttf", 16},
    {dejavu + "DejaVuSansMono-Bold.ttf", 24},
    {dejavu + "DejaVuSerif.ttf", 11},
};

TEST(FontImport, EveryGlyphDrawsAsFreeTypeRendersItAtTheBaselineBelowTheAscent) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const FontCase& c : font_cases) {
        BitmapFont bitmap_font;
        std::string error;
        ASSERT_TRUE(read_font_file(c.path, c.size, default_font_ranges(), bitmap_font, error))
            << error;
        std::vector<std::string> dropped;
        const FontData data = convert_font(bitmap_font, dropped);
        EXPECT_TRUE(dropped.empty()) << c.path << ": " << dropped.front();
        const Font font = data.font();
        ASSERT_GT(font.glyph_count, 150u) << c.path;

        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, c.path.c_str(), 0, &face), 0) << c.path;
        if (c.size > 0) {
            ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(c.size)), 0);
        } else {
            ASSERT_EQ(FT_Select_Size(face, 0), 0);
        }
        EXPECT_EQ(font.ascent, (face->size->metrics.ascender + 32) >> 6) << c.path;
        EXPECT_EQ(font.descent, -((face->size->metrics.descender + 32) >> 6)) << c.path;
        int differing = 0;
        for (uint32_t g = 0; g < font.glyph_count && differing < 3; ++g) {
            const uint32_t code = font.glyphs[g].code_point;
            if (code == 0) {
                continue;  // a text ends at a NUL
            }
            ASSERT_EQ(FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
            const FT_GlyphSlot slot = face->glyph;
            // The pen at (40, baseline 50); FreeType's bitmap has its top-left corner at the
            // bearings.
            constexpr int32_t pen = 40;
            constexpr int32_t baseline = 50;
            Canvas expected(120, 100);
            for (unsigned y = 0; y < slot->bitmap.rows; ++y) {
                for (unsigned x = 0; x < slot->bitmap.width; ++x) {
                    const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
                    if ((row[x / 8] >> (7 - x % 8)) & 1) {
                        expected.renderer.set_pixel(
                            pen + slot->bitmap_left + static_cast<int32_t>(x),
                            baseline - slot->bitmap_top + static_cast<int32_t>(y), true);
                    }
                }
            }
            Canvas drawn(120, 100);
            char text[5];
            encode_utf8(code, text);
            draw_text(drawn.renderer, font, pen, baseline - font.ascent, text);
            const bool same = drawn.bits == expected.bits &&
                              font.glyphs[g].advance == (slot->advance.x + 32) >> 6;
            differing += same ? 0 : 1;
            EXPECT_TRUE(same) << c.path << " U+" << std::hex << code << "\n"
                              << describe_difference(BitPicture(expected.bits.data(), 120, 100),
                                                     BitPicture(drawn.bits.data(), 120, 100));
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

}  // namespace
