/*
 * Reads a font from bytes of several formats, trims and packs its glyphs into a FontData, and
 * prints that as C++ definitions. read_font_bytes picks the parser and fills a BitmapFont, which
 * keep_code_points and fit_line_to_glyphs can alter before convert_font. convert_font and
 * font_subset both write through BitWriter, so a glyph's first bit is the writer's count at the
 * moment its entry is made. Glyph order, bit positions and the default glyph's index therefore
 * have to be built together.
 */
#include "bitmap_font.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <utility>

#include "bdf_font.h"
#include "pbm.h"
#include "pcf_font.h"
#include "truetype_font.h"

namespace {

bool fits_int16(int64_t value) {
    return value >= std::numeric_limits<int16_t>::min() &&
           value <= std::numeric_limits<int16_t>::max();
}

// At least four digits, so 65 gives U+0041 and 0x1F600 gives U+1F600.
std::string describe_code(int32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

// The box of a glyph's lit pixels in its bitmap; empty (right < left) for a blank glyph.
struct LitBox {
    int32_t left = std::numeric_limits<int32_t>::max();
    int32_t top = std::numeric_limits<int32_t>::max();
    int32_t right = -1;
    int32_t bottom = -1;

    LitBox(const BitmapFont& font, const BitmapGlyph& glyph) {
        for (int32_t y = 0; y < glyph.height; ++y) {
            for (int32_t x = 0; x < glyph.width; ++x) {
                if (font.lit(glyph, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    // Rows are visited from the top down, so the latest lit row is the lowest and
                    // needs no maximum.
                    bottom = y;
                }
            }
        }
    }

    bool empty() const { return right < 0; }
};

// Appends bits to a byte vector, the most significant first: the fourth bit of a byte sets 0x80 >>
// 3 = 0x10. Glyphs follow each other without padding, so after a 5 x 6 glyph the next starts at
// bit 30, inside byte 3. The vector must be empty at the start for count() to be a position in it.
class BitWriter {
  public:
    explicit BitWriter(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    uint64_t count() const { return count_; }

    void add(bool on) {
        if (count_ % 8 == 0) {
            bytes_.push_back(0);
        }
        if (on) {
            bytes_.back() = static_cast<uint8_t>(bytes_.back() | (0x80u >> (count_ % 8)));
        }
        ++count_;
    }

  private:
    std::vector<uint8_t>& bytes_;
    uint64_t count_ = 0;
};

}  // namespace

int32_t line_ascent(const BitmapFont& font) {
    // With a box of height 8 and y offset -2, the fallback is an ascent of 8 - 2 = 6 and a descent
    // of 2.
    return font.has_ascent ? font.ascent : font.box_height + font.box_y_offset;
}

int32_t line_descent(const BitmapFont& font) {
    return font.has_descent ? font.descent : -font.box_y_offset;
}

FontData convert_font(const BitmapFont& font, std::vector<std::string>& dropped) {
    FontData data;
    const int32_t ascent = line_ascent(font);
    const int32_t descent = line_descent(font);
    // An extreme line box is limited to what int16_t holds rather than refused; a plain cast would
    // change its value.
    data.ascent = static_cast<int16_t>(std::clamp<int32_t>(ascent, -32768, 32767));
    data.descent = static_cast<int16_t>(std::clamp<int32_t>(descent, -32768, 32767));
    // The glyphs by code point, the first of each kept.
    std::map<uint32_t, const BitmapGlyph*> by_code;
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.code < 0 || glyph.code > 0x10FFFF) {
            dropped.push_back(
                "a glyph outside the encoding" +
                (glyph.line > 0 ? " (line " + std::to_string(glyph.line) + ")" : std::string()));
            continue;
        }
        // emplace keeps the entry already there, so the first glyph of a code wins. The map also
        // puts the output in ascending order of code point, whatever the order in the font.
        if (!by_code.emplace(static_cast<uint32_t>(glyph.code), &glyph).second) {
            dropped.push_back(describe_code(glyph.code) + " given twice");
        }
    }
    BitWriter bits(data.bitmap);
    for (const auto& [code, glyph] : by_code) {
        const LitBox box(font, *glyph);
        const int32_t width = box.empty() ? 0 : box.right - box.left + 1;
        const int32_t height = box.empty() ? 0 : box.bottom - box.top + 1;
        // Cutting off blank edges moves the corner by what was cut: with y offset 0, height 6 and
        // the lowest lit row 3, the new offset is 0 + (6 - 1 - 3) = 2. The sums are 64 bits wide
        // so that they cannot overflow before the range check.
        const int64_t x_offset = box.empty() ? 0 : int64_t{glyph->x_offset} + box.left;
        const int64_t y_offset =
            box.empty() ? 0 : int64_t{glyph->y_offset} + (glyph->height - 1 - box.bottom);
        const int64_t advance = glyph->has_advance ? glyph->advance : font.box_width;
        // Both checks come before any bit is written, so a dropped glyph leaves no gap in the
        // bitmap, and before the narrowing casts below.
        if (width > font_glyph_largest_width || height > 255) {
            dropped.push_back(describe_code(static_cast<int32_t>(code)) + " lights " +
                              std::to_string(width) + " x " + std::to_string(height) +
                              " pixels, more than " + std::to_string(font_glyph_largest_width) +
                              " x 255");
            continue;
        }
        if (!fits_int16(x_offset) || !fits_int16(y_offset) || !fits_int16(advance)) {
            dropped.push_back(describe_code(static_cast<int32_t>(code)) +
                              " has offsets or an advance beyond 16 bits");
            continue;
        }
        // The index in the output, not in the input, and taken before push_back. If the default
        // glyph was dropped, default_glyph keeps its initial value.
        if (static_cast<int32_t>(code) == font.default_code) {
            data.default_glyph = static_cast<int32_t>(data.glyphs.size());
        }
        data.glyphs.push_back(
            FontGlyph{code, static_cast<uint32_t>(bits.count()), static_cast<uint8_t>(width),
                      static_cast<uint8_t>(height), static_cast<int16_t>(x_offset),
                      static_cast<int16_t>(y_offset), static_cast<int16_t>(advance)});
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                bits.add(font.lit(*glyph, box.left + x, box.top + y));
            }
        }
    }
    // A byte past the last, so that the data is never empty.
    data.bitmap.push_back(0);
    return data;
}

FontData font_subset(const FontData& font, const std::vector<uint32_t>& code_points) {
    FontData subset;
    subset.ascent = font.ascent;
    subset.descent = font.descent;
    BitWriter bits(subset.bitmap);
    // Walks the font rather than code_points, so the glyphs keep their order and a code point
    // asked for twice or lacking in the font changes nothing.
    for (size_t g = 0; g < font.glyphs.size(); ++g) {
        const FontGlyph& glyph = font.glyphs[g];
        const bool is_default = static_cast<int32_t>(g) == font.default_glyph;
        if (!is_default && glyph.code_point != ' ' &&
            std::find(code_points.begin(), code_points.end(), glyph.code_point) ==
                code_points.end()) {
            continue;
        }
        if (is_default) {
            subset.default_glyph = static_cast<int32_t>(subset.glyphs.size());
        }
        FontGlyph kept = glyph;
        // The bits are packed anew, so the position changes while size, offsets and advance stay.
        // It must be taken before the copying loop moves the count.
        kept.bits = static_cast<uint32_t>(bits.count());
        const uint64_t count = uint64_t{glyph.width} * glyph.height;
        for (uint64_t i = glyph.bits; i < glyph.bits + count; ++i) {
            bits.add((font.bitmap[i / 8] >> (7 - i % 8)) & 1u);
        }
        subset.glyphs.push_back(kept);
    }
    // A subset of blank glyphs alone has no bits, and font_definitions could not write a C++ array
    // without elements.
    subset.bitmap.push_back(0);
    return subset;
}

std::string font_source(const FontData& font, const std::string& name, const std::string& comment) {
    // Generated as it stands: the formatter leaves the whole file alone.
    return "// clang-format off\n" + comment +
           "#pragma once\n\n#include <cstdint>\n\n#include \"text/font.h\"\n\n" +
           font_definitions(font, name);
}

std::string font_definitions(const FontData& font, const std::string& name) {
    std::string text = "// clang-format off\ninline constexpr uint8_t " + name + "_bitmap[] = {";
    // Enough for the longest glyph line from convert_font: with 0x10FFFF, a ten-digit bit position
    // and three offsets of -32768 it takes 61 characters and the ending zero.
    char number[64];
    for (size_t i = 0; i < font.bitmap.size(); ++i) {
        std::snprintf(number, sizeof number, "%s0x%02X,", i % 16 == 0 ? "\n    " : " ",
                      font.bitmap[i]);
        text += number;
    }
    text += "\n};\n\n// code point, first bit, width, height, x and y offset, advance\n";
    text += "inline constexpr FontGlyph " + name + "_glyphs[] = {\n";
    for (const FontGlyph& glyph : font.glyphs) {
        std::snprintf(number, sizeof number, "    {0x%04X, %u, %u, %u, %d, %d, %d},",
                      static_cast<unsigned>(glyph.code_point), static_cast<unsigned>(glyph.bits),
                      static_cast<unsigned>(glyph.width), static_cast<unsigned>(glyph.height),
                      glyph.x_offset, glyph.y_offset, glyph.advance);
        text += number;
        // Printable ASCII is shown beside its glyph. The backslash is spelled out because, as the
        // last character of a // comment, it would join the next line to the comment and lose that
        // glyph.
        if (glyph.code_point >= 0x20 && glyph.code_point < 0x7F) {
            text +=
                std::string("  // ") + (glyph.code_point == '\\'
                                            ? std::string("backslash")
                                            : std::string(1, static_cast<char>(glyph.code_point)));
        }
        text += "\n";
    }
    text += "};\n\n// The font for draw_text (text/font.h).\n";
    text += "inline constexpr Font " + name + " = {" + name + "_glyphs, " +
            std::to_string(font.glyphs.size()) + ", " + name + "_bitmap, " +
            std::to_string(font.ascent) + ", " + std::to_string(font.descent) + ", " +
            std::to_string(font.default_glyph) + "};\n// clang-format on\n";
    return text;
}

namespace {

// A code point, decimal or 0x hexadecimal, up to U+10FFFF.
bool parse_code_point(const std::string& text, uint32_t& code) {
    // strtoul would skip a leading space and accept a sign, even negating the value, so these are
    // refused first. An item with anything left after the number fails below.
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') {
        return false;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (*end != '\0' || value > 0x10FFFF) {
        return false;
    }
    code = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

bool parse_code_point_ranges(const std::string& text,
                             std::vector<std::pair<uint32_t, uint32_t>>& ranges) {
    ranges.clear();
    size_t start = 0;
    // <= rather than <, so that a trailing comma yields one more, empty item, which is refused; an
    // empty text fails the same way.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        // The search starts at the second character, so a leading minus stays in the first number
        // and is refused there. "32-126" splits at 2 into 32 and 126.
        const size_t dash = item.find('-', 1);
        uint32_t first = 0;
        uint32_t last = 0;
        if (!parse_code_point(item.substr(0, dash), first) ||
            (dash != std::string::npos && !parse_code_point(item.substr(dash + 1), last)) ||
            (dash != std::string::npos && last < first)) {
            return false;
        }
        ranges.emplace_back(first, dash == std::string::npos ? first : last);
        start = end + 1;
    }
    return !ranges.empty();
}

void keep_code_points(BitmapFont& font, const std::vector<std::pair<uint32_t, uint32_t>>& ranges) {
    const auto kept = [&](const BitmapGlyph& glyph) {
        return std::any_of(ranges.begin(), ranges.end(), [&](const auto& range) {
            // The sign is tested before the cast, which would turn -1 into 0xFFFFFFFF and let it
            // match a range reaching that far.
            return glyph.code >= 0 && static_cast<uint32_t>(glyph.code) >= range.first &&
                   static_cast<uint32_t>(glyph.code) <= range.second;
        });
    };
    // Only the entries go. The bitmap stays whole, because the remaining glyphs still point into
    // it by bit position.
    font.glyphs.erase(std::remove_if(font.glyphs.begin(), font.glyphs.end(),
                                     [&](const BitmapGlyph& glyph) { return !kept(glyph); }),
                      font.glyphs.end());
}

void fit_line_to_glyphs(BitmapFont& font) {
    int32_t ascent = 0;
    int32_t descent = 0;
    // A 5-row glyph at y offset -2, lit in its top and bottom rows, has them at 2 and -2: ascent
    // 3, descent 2, together its 5 rows. A font with nothing lit gets 0 and 0.
    for (const BitmapGlyph& glyph : font.glyphs) {
        for (int32_t y = 0; y < glyph.height; ++y) {
            for (int32_t x = 0; x < glyph.width; ++x) {
                if (font.lit(glyph, x, y)) {
                    // Row y stands y_offset + height - 1 - y rows above the baseline.
                    const int32_t above = glyph.y_offset + glyph.height - 1 - y;
                    ascent = std::max(ascent, above + 1);
                    descent = std::max(descent, -above);
                }
            }
        }
    }
    font.ascent = ascent;
    font.descent = descent;
    font.has_ascent = font.has_descent = true;
}

std::vector<std::pair<uint32_t, uint32_t>> default_font_ranges() {
    return {{32, 126}, {160, 255}, {0x20AC, 0x20AC}};
}

bool read_font_file(const std::string& path, int32_t pixel_size,
                    const std::vector<std::pair<uint32_t, uint32_t>>& ranges, BitmapFont& font,
                    std::string& error) {
    std::string bytes;
    if (!read_file(path, bytes, error, largest_font_file, "64 MiB")) {
        return false;
    }
    return read_font_bytes(path, bytes, pixel_size, ranges, font, error);
}

bool read_font_bytes(const std::string& path, std::string bytes, int32_t pixel_size,
                     const std::vector<std::pair<uint32_t, uint32_t>>& ranges, BitmapFont& font,
                     std::string& error) {
    std::string reason;
    // Unpacking comes first, as the tests below look at the font's own first bytes. bytes is this
    // function's own copy, so it can be replaced.
    if (looks_like_gzip(bytes)) {
        std::string unpacked;
        if (!gunzip(bytes, largest_font_file, unpacked, reason)) {
            error = path + ": " + reason;
            return false;
        }
        bytes.swap(unpacked);
    }
    if (looks_like_pcf(bytes)) {
        if (!parse_pcf(bytes, font, reason)) {
            error = path + ": " + reason;
            return false;
        }
        return true;
    }
    if (bytes.compare(0, 9, "STARTFONT") == 0) {
        if (!parse_bdf(bytes, font, reason)) {
            // No space after the colon: the reason starts with the line number, giving FILE:12:
            // and the message.
            error = path + ":" + reason;
            return false;
        }
        return true;
    }
    // Whatever matched none of the tests above is tried as TrueType, so the message for an unknown
    // format comes from there. Only this path uses pixel_size and ranges.
    if (!render_truetype(bytes, pixel_size, ranges, font, reason)) {
        error = path + ": " + reason;
        return false;
    }
    return true;
}
