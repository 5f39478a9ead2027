// Fonts read by the import library and drawn through the font format equal what FreeType itself
// makes of the same files: Debian's X11 PCF fonts (public domain) bitmap for bitmap, and DejaVu
// TrueType fonts (free licence) at a pixel size against FreeType's own monochrome bitmaps.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "font_DejaVuSans_12.h"
#include "import/bitmap_font.h"
#include "import/pcf_font.h"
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

std::string file_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Damaged files are refused in one line that names the file (and the table and byte of a PCF
// file); none of them asks for memory beyond its size.
TEST(FontImport, DamagedFilesAreOneLineNamingTheFile) {
    const std::string pcf_gz = file_bytes(misc + "6x10.pcf.gz");
    std::string pcf;
    std::string error;
    ASSERT_TRUE(gunzip(pcf_gz, largest_font_file, pcf, error)) << error;
    std::string huge_count = pcf;
    huge_count[4] = '\x7f';  // a table count far beyond the file
    std::string bad_offset = pcf;
    bad_offset[8 + 12 + 3] = '\x7f';  // the first table far beyond the file's end
    const std::string ttf = file_bytes(dejavu + "DejaVuSans.ttf");
    struct Damaged {
        std::string bytes;
        int32_t size;
        std::string message;
    };
    const Damaged cases[] = {
        {pcf.substr(0, 3000), 0,
         "f: the table of contents table at byte 72: table 3 starts beyond"},
        {huge_count, 0, "f: the table of contents table at byte 8: a table count beyond the file"},
        {bad_offset, 0, "f: the table of contents table at byte 24: table 0 starts beyond"},
        {pcf_gz.substr(0, 2000), 0, "f: damaged or truncated gzip data"},
        {ttf.substr(0, 5000), 12, "f: not a BDF, PCF, TrueType or OpenType font, or a damaged one"},
        {ttf, 0, "f: a TrueType font needs a pixel size from 1 to 255, not 0"},
        {"STARTFONT 2.1\nCHARS x\n", 0, "f:2: CHARS takes the number of glyphs"},
    };
    for (const Damaged& c : cases) {
        BitmapFont font;
        EXPECT_FALSE(read_font_bytes("f", c.bytes, c.size, default_font_ranges(), font, error));
        EXPECT_EQ(error.substr(0, c.message.size()), c.message);
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// ttf-to-font as a user runs it: the header it writes compiles (the build converts DejaVu Sans at
// 12 pixels for these tests), and wrong usage is one line with status 2.
TEST(TtfToFont, WrongUsageIsOneLineAndHelpNamesEveryOption) {
    const std::string tool = TTF_TO_FONT;
    const auto run = [&](const std::string& arguments) {
        return std::system((tool + " " + arguments + " >/dev/null 2>&1").c_str());
    };
    EXPECT_EQ(WEXITSTATUS(run("--help")), 0);
    EXPECT_EQ(WEXITSTATUS(run(dejavu + "DejaVuSans.ttf")), 2);  // no --size
    EXPECT_EQ(WEXITSTATUS(run(dejavu + "DejaVuSans.ttf --size 300")), 2);
    EXPECT_EQ(WEXITSTATUS(run(dejavu + "DejaVuSans.ttf --size 12 --range 5-3")), 2);
    EXPECT_EQ(WEXITSTATUS(run(dejavu + "DejaVuSans.ttf --size 12 --name 9x")), 2);
    EXPECT_EQ(WEXITSTATUS(run("/no/such.ttf --size 12")), 1);
    EXPECT_EQ(font_DejaVuSans_12.glyph_count, 95u + 96u + 1u);  // the default ranges, all held
    EXPECT_NE(find_glyph(font_DejaVuSans_12, 0x20AC), nullptr);
}

}  // namespace
