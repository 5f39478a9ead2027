/*
 * Renders chosen code points of a TrueType or OpenType font into a BitmapFont through FreeType. It
 * opens the library and a face over the caller's bytes, sets the pixel size, then loads each
 * mapped code point as a one-bit bitmap and copies its pixels. The result is built in a local font
 * and moved to the caller only at the end, so a failure at any point leaves the caller's font
 * unchanged.
 */
#include "truetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace {

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// FreeType gives these distances in 64ths of a pixel; adding 32 before the shift rounds to the
// nearest: 100 becomes 132 >> 6 = 2, and -100 becomes -68 >> 6 = -2.
int32_t rounded_pixels(FT_Pos value) {
    return static_cast<int32_t>((value + 32) >> 6);
}

}  // namespace

bool render_truetype(const std::string& bytes, int32_t pixel_size,
                     const std::vector<std::pair<uint32_t, uint32_t>>& ranges, BitmapFont& font,
                     std::string& error) {
    if (pixel_size < 1 || pixel_size > largest_pixel_size) {
        error = "a TrueType font needs a pixel size from 1 to " +
                std::to_string(largest_pixel_size) + ", not " + std::to_string(pixel_size);
        return false;
    }
    FT_Library raw_library = nullptr;
    if (FT_Init_FreeType(&raw_library) != 0) {
        error = "FreeType does not start";
        return false;
    }
    // Declared before the face so that it is destroyed after it: closing the library frees its
    // faces, and FT_Done_Face would then act on a freed one.
    const std::unique_ptr<FT_LibraryRec_, LibraryCloser> library(raw_library);
    FT_Face raw_face = nullptr;
    // FreeType reads from this memory without copying it, so bytes must stay unchanged until the
    // face is closed.
    if (FT_New_Memory_Face(raw_library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &raw_face) != 0) {
        error = "not a BDF, PCF, TrueType or OpenType font, or a damaged one";
        return false;
    }
    const std::unique_ptr<FT_FaceRec_, FaceCloser> face(raw_face);
    if (FT_Set_Pixel_Sizes(raw_face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
        error = "the font cannot be set to " + std::to_string(pixel_size) + " pixels";
        return false;
    }
    BitmapFont rendered;
    rendered.name =
        std::string(raw_face->family_name != nullptr ? raw_face->family_name : "") +
        (raw_face->style_name != nullptr ? std::string(" ") + raw_face->style_name : "");
    rendered.ascent = rounded_pixels(raw_face->size->metrics.ascender);
    // FreeType's descender is negative below the baseline, while the font's descent is a positive
    // distance.
    rendered.descent = -rounded_pixels(raw_face->size->metrics.descender);
    rendered.has_ascent = rendered.has_descent = true;
    for (const auto& [first, last] : ranges) {
        // A 64-bit counter lets the loop end when last is 0xFFFFFFFF; a 32-bit one would wrap to 0
        // and go on.
        for (uint64_t code = first; code <= last; ++code) {
            const FT_UInt index = FT_Get_Char_Index(raw_face, static_cast<FT_ULong>(code));
            // Index 0 is the missing-glyph shape, so the code point is left out instead of being
            // drawn as that.
            if (index == 0) {
                continue;
            }
            if (FT_Load_Glyph(raw_face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0 ||
                raw_face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
                error = "glyph " + std::to_string(code) + " does not render";
                return false;
            }
            // The slot belongs to the face and the next load overwrites it, so the pixels are
            // copied within this pass.
            const FT_GlyphSlot slot = raw_face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            BitmapGlyph glyph;
            glyph.code = static_cast<int32_t>(code);
            glyph.width = static_cast<int32_t>(bitmap.width);
            glyph.height = static_cast<int32_t>(bitmap.rows);
            glyph.x_offset = slot->bitmap_left;
            // The bottom edge relative to the baseline: a top of 7 and a height of 9 give -2.
            glyph.y_offset = slot->bitmap_top - glyph.height;
            glyph.advance = rounded_pixels(slot->advance.x);
            glyph.has_advance = true;
            rendered.start_glyph(glyph);
            for (int32_t y = 0; y < glyph.height; ++y) {
                // Steps by pitch, since a row may hold more bytes than its pixels need.
                const unsigned char* row =
                    bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                for (int32_t x = 0; x < glyph.width; ++x) {
                    // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
                    rendered.add_pixel((row[x / 8] >> (7 - x % 8)) & 1u);
                }
            }
            rendered.glyphs.push_back(glyph);
        }
    }
    if (rendered.glyphs.empty()) {
        error = "the font has none of the code points asked for";
        return false;
    }
    font = std::move(rendered);
    return true;
}
