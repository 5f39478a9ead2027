// Bitmap fonts as the font readers give them (BDF, PCF, TrueType rendered at a pixel size), and
// their conversion to the library's Font (text/font.h) for drawing or for a header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "font_data.h"
#include "text/font.h"

// One glyph: its bitmap's size, the bitmap's lower-left corner relative to the pen on the
// baseline (counting up and to the right), the advance, and where its pixels start in the font's
// bitmap (width x height bits, rows top first, no padding).
struct BitmapGlyph {
    int32_t code = -1;  // the code point; -1 for a glyph outside the encoding
    int32_t width = 0;
    int32_t height = 0;
    int32_t x_offset = 0;
    int32_t y_offset = 0;
    int32_t advance = 0;
    bool has_advance = false;
    uint64_t bits = 0;
    int line = 0;  // where the glyph starts in a text file, for messages
};

struct BitmapFont {
    std::string name;
    int32_t box_width = 0, box_height = 0, box_x_offset = 0, box_y_offset = 0;
    bool has_ascent = false;
    int32_t ascent = 0;
    bool has_descent = false;
    int32_t descent = 0;
    int32_t default_code = -1;  // the glyph for code points the font lacks, -1 for none
    std::vector<BitmapGlyph> glyphs;
    std::vector<uint8_t> bitmap;
    uint64_t bit_count = 0;

    bool lit(const BitmapGlyph& glyph, int32_t x, int32_t y) const {
        const uint64_t i = glyph.bits +
                           static_cast<uint64_t>(y) * static_cast<uint64_t>(glyph.width) +
                           static_cast<uint64_t>(x);
        return (bitmap[i / 8] >> (7 - i % 8)) & 1u;
    }

    // Starts the bitmap of a glyph: its bits follow those already stored.
    void start_glyph(BitmapGlyph& glyph) { glyph.bits = bit_count; }
    void add_pixel(bool on) {
        if (bit_count % 8 == 0) {
            bitmap.push_back(0);
        }
        if (on) {
            bitmap.back() = static_cast<uint8_t>(bitmap.back() | (0x80u >> (bit_count % 8)));
        }
        ++bit_count;
    }
};

// The ascent and descent of a line: the font's own where it gives them, or else its bounding box's
// extent above and below the baseline.
int32_t line_ascent(const BitmapFont& font);
int32_t line_descent(const BitmapFont& font);

// Converts a font. Glyphs the format cannot hold (outside the encoding, a code point given
// twice, a lit box wider than font_glyph_largest_width or taller than 255 rows, offsets or an
// advance beyond 16 bits) are left out, each described in `dropped`.
FontData convert_font(const BitmapFont& font, std::vector<std::string>& dropped);

// The font with only the glyphs of these code points, the default glyph and the space (whose
// advance a missing code point takes) kept too: what a text of those code points draws is the same.
FontData font_subset(const FontData& font, const std::vector<uint32_t>& code_points);

// The definitions of font_source alone, for a source that includes text/font.h itself.
std::string font_definitions(const FontData& font, const std::string& name);

// The font as C++ source that firmware compiles: NAME_bitmap, NAME_glyphs and the Font NAME, all
// constant, after `comment` (// lines). The name must be a C++ identifier.
std::string font_source(const FontData& font, const std::string& name, const std::string& comment);

// Reads a BDF, PCF (gzipped or not) or TrueType/OpenType font file, told apart by their first
// bytes, the TrueType one rendered at `pixel_size` (which the bitmap fonts ignore) for the code
// points of `ranges` (pairs of first and last). Refuses a file that cannot be read or parsed with
// one line that starts FILE: or FILE:LINE:.
bool read_font_file(const std::string& path, int32_t pixel_size,
                    const std::vector<std::pair<uint32_t, uint32_t>>& ranges, BitmapFont& font,
                    std::string& error);

// read_font_file for the bytes of a file; `path` only names it in messages.
bool read_font_bytes(const std::string& path, std::string bytes, int32_t pixel_size,
                     const std::vector<std::pair<uint32_t, uint32_t>>& ranges, BitmapFont& font,
                     std::string& error);

// Reads a list of code points and ranges, "32-126,160-255,0x20AC": each item a first-last range
// or one code point, decimal or 0x hexadecimal, up to U+10FFFF, the items separated by commas.
bool parse_code_point_ranges(const std::string& text,
                             std::vector<std::pair<uint32_t, uint32_t>>& ranges);

// Leaves out the glyphs whose code points lie in none of the ranges.
void keep_code_points(BitmapFont& font, const std::vector<std::pair<uint32_t, uint32_t>>& ranges);

// Makes the line box the lit pixels' extent above and below the baseline.
void fit_line_to_glyphs(BitmapFont& font);

// The code points a TrueType font is rendered for unless told otherwise: printable ASCII, Latin-1
// and the euro sign.
std::vector<std::pair<uint32_t, uint32_t>> default_font_ranges();

// The largest font file read, and the largest pixel size a TrueType font is rendered at.
constexpr std::size_t largest_font_file = std::size_t{64} << 20;
constexpr int32_t largest_pixel_size = 255;
