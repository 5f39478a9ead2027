// font-specimen: draws every built-in font into one PNG, each labelled with its table
// name in its own glyphs and followed by the characters 32 to 126, all at scale 2. Beside
// them stand the characters readers mistake for one another, at scale 2 and at scale 1,
// and a sentence at scale 1, so that each font can be judged at the size it is used.
//
// With --font FILE it shows one font file instead (BDF, PCF or TrueType at --size): every glyph
// in code-point order, and sample lines at scale 1 and 2.
//
// The glyphs go through the library into a bit buffer exactly as on the display, and
// the picture is the emulator's white panel at zoom 1.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "import/bitmap_font.h"
#include "panel_image.h"
#include "pbm.h"
#include "png_file.h"
#include "renderer/low_level_renderer.h"
#include "standard_output.h"
#include "text/font.h"
#include "text/large_fonts.h"
#include "text/utf8.h"

namespace {

constexpr int32_t scale = 2;
constexpr int32_t spacing = 1;
// Six columns of glyph and one of spacing, doubled by the scale: 14 pixels from one character to
// the next.
constexpr int32_t cell_advance = (6 + spacing) * scale;
constexpr int32_t cell_height = 8 * scale;
constexpr int32_t margin = 8;
constexpr int32_t line_gap = 4;
constexpr int32_t font_gap = 14;
constexpr int32_t first_code = 32;
constexpr int32_t last_code = 126;
// 32 characters a line, so each line starts at a multiple of 32 like a code chart.
constexpr int32_t characters_per_line = 32;
// (126 - 32) / 32 + 1 = 3 lines; the last one holds the 31 codes 96 to 126.
constexpr int32_t lines_per_font = (last_code - first_code) / characters_per_line + 1;
// One name line and three character lines of 16 + 4 pixels, less the gap after the last line, plus
// the gap to the next font: 4 * 20 - 4 + 14 = 90. draw_specimen moves down by the same 90 pixels
// per font in its own steps, so a change to either must be made in both.
constexpr int32_t font_block_height =
    (1 + lines_per_font) * (cell_height + line_gap) - line_gap + font_gap;
constexpr int32_t font_count = built_in_font_count;
// The spacing after the last character is not counted: 32 * 14 - 2 = 446 pixels.
constexpr int32_t full_set_width = characters_per_line * cell_advance - spacing * scale;

// The right-hand column: each line with the scale it is drawn at.
struct SideLine {
    const char* text;
    int32_t scale;
};
constexpr SideLine side_lines[] = {
    {"Il1| O0 B8 S5 Z2 rn m vv w", 2},
    {"Il1| O0 B8 S5 Z2 rn m vv w", 1},
    {"The quick brown fox jumps over the lazy dog.", 1},
    {"THE FIVE BOXING WIZARDS JUMP QUICKLY 0123456789", 1},
};
constexpr int32_t side_gap = 24;
constexpr int32_t side_x = margin + full_set_width + side_gap;
// Worked out at compile time from the texts, so a longer side line widens the picture by itself.
// The 26 characters at scale 2 win here: 26 * 7 * 2 - 2 = 362, against 328 for the 47 characters
// at scale 1. Lengths are counted in bytes, which equals characters as long as these lines stay
// plain ASCII.
constexpr int32_t side_width = [] {
    int32_t widest = 0;
    for (const SideLine& line : side_lines) {
        const int32_t length = static_cast<int32_t>(std::char_traits<char>::length(line.text));
        const int32_t width = length * (6 + spacing) * line.scale - spacing * line.scale;
        widest = width > widest ? width : widest;
    }
    return widest;
}();
constexpr int32_t image_width = side_x + side_width + margin;
// Each side line takes the height of one line of the block beside it. Four lines fill the four
// places exactly, so a fifth stops the build instead of running into the next font's block.
static_assert(std::size(side_lines) <= 1 + lines_per_font, "the side column fits a font's block");
// The gap that font_block_height includes after the last font is taken off again, and the large
// fonts add their own gap above themselves.
constexpr int32_t built_in_height = 2 * margin + font_count * font_block_height - font_gap;

// The longest UTF-8 sequence is four bytes; the fifth place is for the terminating zero, which the
// append relies on to find the end.
void append_utf8(std::string& text, uint32_t code) {
    char bytes[5];
    encode_utf8(code, bytes);
    text += bytes;
}

// The sample lines of the larger fonts: sentences for the text fonts, readouts for the digits
// (each drawn in the fonts that hold all its characters).
const char* const large_samples[] = {
    "The quick brown fox jumps over the lazy dog. 0123456789",
    "Caf\xC3\xA9 cr\xC3\xA8me \xC3\x85ngstr\xC3\xB6m Stra\xC3\x9F"
    "e \xE2\x82\xAC"
    "9.99",
    "21.5\xC2\xB0"
    "C -12% 3:45 +7.0 100%",
};

std::string characters_of_line(int32_t line) {
    std::string text;
    for (int32_t code = first_code + line * characters_per_line;
         code <= last_code && static_cast<int32_t>(text.size()) < characters_per_line; ++code) {
        text += static_cast<char>(code);
    }
    return text;
}

// Draws in whatever font the renderer holds, so the caller sets it first. The y here is a copy:
// the caller's own position stays at the block's name line. The lines at scale 1 take the full
// height of a scale 2 line too, which keeps them level with the lines on the left.
void draw_side_column(LowLevelRenderer& renderer, int32_t y) {
    for (const SideLine& line : side_lines) {
        renderer.draw_string_scaled(side_x, y, line.text, line.scale, spacing);
        y += cell_height + line_gap;
    }
}

// Stops at the first character without a glyph; an empty text passes. draw_large_fonts uses it to
// skip, for instance, the sentences in a font that has digits alone.
bool holds_every_character(const Font& font, const char* text) {
    for (Utf8Reader reader(text, nullptr); !reader.at_end();) {
        if (find_glyph(font, reader.next()) == nullptr) {
            return false;
        }
    }
    return true;
}

// The larger built-in fonts below the others: each name, then its characters in lines of 32 and
// the side column's lines in the font itself, at scale 1. Returns the height they take, and with
// a null renderer only works that out.
int32_t draw_large_fonts(LowLevelRenderer* renderer, int32_t y) {
    const int32_t top = y;
    for (const NamedLargeFont& large : large_fonts) {
        const Font& font = *large.font;
        const int32_t line_height = font.ascent + font.descent;
        y += font_gap;
        if (renderer != nullptr) {
            // The name needs a built-in font set on the renderer, since the larger fonts are
            // handed to draw_text directly. Without this line the names would come out in
            // whichever font draw_specimen set last.
            renderer->set_font(font_BMplain);
            renderer->draw_string_scaled(margin, y, large.name, scale, spacing);
        }
        y += cell_height + line_gap;
        std::string line;
        int32_t in_line = 0;
        // Ends a line of characters. The position moves on even without a renderer: the measuring
        // call must take the same steps as the drawing call, or the picture's height would not
        // match what is drawn.
        const auto flush = [&] {
            if (renderer != nullptr) {
                draw_text(*renderer, font, margin, y, line.c_str(), 1, 1);
            }
            y += line_height + line_gap;
            line.clear();
            in_line = 0;
        };
        for (uint32_t g = 0; g < font.glyph_count; ++g) {
            append_utf8(line, font.glyphs[g].code_point);
            // Counts glyphs and not the bytes of the line, since a character beyond ASCII takes
            // two or more bytes in UTF-8.
            if (++in_line == characters_per_line) {
                flush();
            }
        }
        // Writes out the incomplete last line. With 64 glyphs the second flush has already emptied
        // it and nothing is added; with 65 a third line follows.
        if (in_line > 0) {
            flush();
        }
        for (const char* sample : large_samples) {
            // A skipped sample takes no height either, and the choice depends on the font alone,
            // so measuring and drawing skip the same ones.
            if (!holds_every_character(font, sample)) {
                continue;
            }
            if (renderer != nullptr) {
                draw_text(*renderer, font, margin, y, sample, 1, 0);
            }
            y += line_height + line_gap;
        }
    }
    return y - top;
}

void draw_specimen(LowLevelRenderer& renderer) {
    int32_t y = margin;
    for (const NamedFont& font : built_in_fonts) {
        // Set before the side column and the name, because both are drawn in the font being shown.
        renderer.set_font(*font.table);
        draw_side_column(renderer, y);
        renderer.draw_string_scaled(margin, y, font.name, scale, spacing);
        for (int32_t line = 0; line < lines_per_font; ++line) {
            y += cell_height + line_gap;
            renderer.draw_string_scaled(margin, y, characters_of_line(line).c_str(), scale,
                                        spacing);
        }
        y += cell_height + font_gap;
    }
    // y has already passed the gap below the last block, and draw_large_fonts starts with a gap of
    // its own. Taking one off keeps the position in step with built_in_height, which main adds to
    // the measured height.
    draw_large_fonts(&renderer, y - font_gap);
}

// --- One font file ---

constexpr int32_t file_glyphs_per_line = 32;
// The most glyphs shown, so that a font of the whole plane still gives a picture of a sane size.
constexpr int32_t largest_file_glyph_count = 4096;
// Some literals are broken in two right after a \x escape. Such an escape takes in every
// hexadecimal digit that follows, so \xAC directly before 9.99 would be read as one overlong
// escape.
const char* const file_samples[] = {
    "The quick brown fox jumps over the lazy dog.",
    "Il1| O0 B8 S5 Z2 rn m vv w  0123456789",
    "21.5\xC2\xB0"
    "C  -12%  3:45  \xE2\x82\xAC"
    "9.99  \xC2\xB1"
    "0.5",
    "Caf\xC3\xA9 \xC3\xA0 la cr\xC3\xA8me, na\xC3\xAFve \xC3\x85ngstr\xC3\xB6m, Stra\xC3\x9F"
    "e",
};

// What both passes of draw_file_specimen work from. The font is held by reference and has to
// outlive the specimen. glyph_count is the number shown: it may be smaller than the font's own
// count but must not exceed it, as it bounds the index into the font's glyphs.
struct FileSpecimen {
    const Font& font;
    int32_t cell_width;
    int32_t line_height;
    int32_t glyph_count;
    std::string title;
};

// Draws the specimen, or with a null renderer only works out its size.
void draw_file_specimen(LowLevelRenderer* renderer, const FileSpecimen& specimen, int32_t& width,
                        int32_t& height) {
    int32_t y = margin;
    width = 0;
    // Draws one piece of text when there is a renderer, and in either case widens the picture
    // until the text's right edge and a margin fit. It leaves y alone, so several glyphs can share
    // a row.
    const auto line = [&](const std::string& text, int32_t x, int32_t s) {
        const TextBox box = measure_text(specimen.font, text.c_str(), s, 0);
        if (renderer != nullptr) {
            draw_text(*renderer, specimen.font, x, y, text.c_str(), s, 0);
        }
        width = std::max(width, x + box.x + box.width + margin);
    };
    if (renderer != nullptr) {
        renderer->draw_string(margin, y, specimen.title, 0);
    }
    // The title is in the renderer's own font, not the one being shown, and so is measured by
    // hand: six columns for each byte, with no spacing. It is the least width the picture can
    // have.
    width = margin + 6 * static_cast<int32_t>(specimen.title.size()) + margin;
    y += 8 + line_gap;
    const uint32_t count = specimen.font.glyph_count;
    for (uint32_t g = 0; g < static_cast<uint32_t>(specimen.glyph_count); ++g) {
        const int32_t column = static_cast<int32_t>(g % file_glyphs_per_line);
        // The row is advanced before its first glyph, not after its last one. So 32 glyphs stay on
        // one row, 33 take two, and the step below the loop closes the last row in both cases.
        if (column == 0 && g > 0) {
            y += specimen.line_height + line_gap;
        }
        std::string text;
        append_utf8(text, specimen.font.glyphs[g].code_point);
        line(text, margin + column * specimen.cell_width, 1);
    }
    (void)count;
    y += specimen.line_height + font_gap;
    for (int32_t s = 1; s <= 2; ++s) {
        for (const char* sample : file_samples) {
            line(sample, margin, s);
            y += specimen.line_height * s + line_gap;
        }
        // Replaces the line gap left by the last sample with the wider gap between the two scales.
        y += font_gap - line_gap;
    }
    // After the second scale y stands a font gap below the last line; the bottom margin takes that
    // gap's place.
    height = y - font_gap + margin;
}

// Lays the specimen out twice: once to learn the size, once to draw into a picture of that size. A
// size of 0 stands for no --size. Returns 1 when the font cannot be read or the PNG cannot be
// written, with the reason on standard error.
int write_file_specimen(const std::string& font_path, int32_t size, const std::string& path) {
    BitmapFont bitmap_font;
    std::string error;
    if (!read_font_file(font_path, size, default_font_ranges(), bitmap_font, error)) {
        std::fprintf(stderr, "font-specimen: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> dropped;
    const FontData data = convert_font(bitmap_font, dropped);
    const Font font = data.font();
    int32_t widest = 1;
    for (const FontGlyph& glyph : data.glyphs) {
        // A glyph's pixels can reach beyond its advance, so the cell takes the larger of the two.
        // With an advance of 6, an offset of 1 and a width of 8 the glyph needs 9 columns, and its
        // cell becomes 11.
        widest = std::max<int32_t>(widest,
                                   std::max<int32_t>(glyph.advance, glyph.x_offset + glyph.width));
    }
    const auto shown =
        static_cast<int32_t>(std::min<size_t>(data.glyphs.size(), largest_file_glyph_count));
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole path
    // as the name.
    std::string name = font_path.substr(font_path.find_last_of('/') + 1);
    // The title gives the font's full count and adds the number shown when that is lower: 5000
    // glyphs read as "5000 glyphs (the first 4096 shown)". The line height is at least 1, so rows
    // still move down in a font whose ascent and descent add up to nothing.
    const FileSpecimen specimen{font, widest + 2, std::max(1, font.ascent + font.descent), shown,
                                name + (size > 0 ? " at " + std::to_string(size) + " px: " : ": ") +
                                    std::to_string(data.glyphs.size()) + " glyphs" +
                                    (shown < static_cast<int32_t>(data.glyphs.size())
                                         ? " (the first " + std::to_string(shown) + " shown)"
                                         : "") +
                                    ", ascent " + std::to_string(font.ascent) + ", descent " +
                                    std::to_string(font.descent)};
    int32_t width = 0;
    int32_t height = 0;
    draw_file_specimen(nullptr, specimen, width, height);
    BitPicture picture(width, height);
    // The renderer draws straight into the picture's bits, so the picture must live as long as the
    // renderer does and keep its buffer in place.
    LowLevelRenderer renderer(picture.bits.data(), width, height);
    draw_file_specimen(&renderer, specimen, width, height);
    const std::vector<uint8_t> rgba = panel_image(picture.bits.data(), width, height, PanelLook{});
    if (!write_png_file(path, rgba, width, height, error)) {
        std::fprintf(stderr, "font-specimen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

void print_help() {
    std::printf(
        "usage: font-specimen OUTPUT.png\n"
        "       font-specimen --font FILE [--size PIXELS] OUTPUT.png\n"
        "\n"
        "Writes a PNG specimen of the %d built-in fonts of lowlevel_renderer: for each\n"
        "font its table name drawn in that font, then the characters 32 to 126, all at\n"
        "scale 2 with spacing 1, lit pixels white on black. Beside them: the characters\n"
        "easily taken for one another (Il1| O0 B8 S5 Z2 rn m vv w) at scale 2 and at\n"
        "scale 1, and two sentences at scale 1. Below them the %d larger fonts of\n"
        "text/large_fonts.h, each with its characters and sample lines at scale 1. The\n"
        "picture is written to a temporary file beside OUTPUT.png and renamed into place.\n"
        "\n"
        "With --font, shows the font file FILE instead (BDF, PCF gzipped or not, or\n"
        "TrueType/OpenType rendered at --size PIXELS): its name and metrics, every\n"
        "glyph in code-point order (up to 4096), and sample lines with digits, signs\n"
        "and accented letters at scale 1 and 2.\n"
        "\n"
        "Exit status: 0 written, 1 the file could not be written, 2 wrong usage.\n",
        static_cast<int>(font_count), static_cast<int>(large_font_count));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        print_help();
        std::string error;
        if (!standard_output_written(error)) {
            std::fprintf(stderr, "font-specimen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--font") == 0) {
        // --font FILE [--size PIXELS] OUTPUT.png
        int32_t size = 0;
        const bool sized = argc == 6 && std::strcmp(argv[3], "--size") == 0;
        // The arguments have fixed places, so four or six are accepted. The test for a leading
        // dash catches a forgotten output: in "--font a.bdf --size" the count of four is right,
        // but the last argument is an option.
        if ((argc != 4 && !sized) || argv[argc - 1][0] == '-') {
            std::fprintf(
                stderr,
                "usage: font-specimen --font FILE [--size PIXELS] OUTPUT.png (--help for more)\n");
            return 2;
        }
        if (sized) {
            char* end = nullptr;
            const long value = std::strtol(argv[4], &end, 10);
            // An empty text leaves end at the terminating zero just as a good number does, so it
            // is tested separately. "12px" fails because end stops at the p, and a number too
            // large for long comes back as the limit of long and fails the range.
            if (*argv[4] == '\0' || *end != '\0' || value < 1 || value > largest_pixel_size) {
                std::fprintf(
                    stderr,
                    "font-specimen: --size takes a whole number of pixels from 1 to %d: %s\n",
                    static_cast<int>(largest_pixel_size), argv[4]);
                return 2;
            }
            size = static_cast<int32_t>(value);
        }
        const std::string output = argv[argc - 1];
        if (!has_extension(output, ".png")) {
            std::fprintf(stderr, "font-specimen: the output file must end in .png: %s\n",
                         output.c_str());
            return 2;
        }
        return write_file_specimen(argv[2], size, output);
    }
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: font-specimen OUTPUT.png (--help for more)\n");
        return 2;
    }
    const std::string path = argv[1];
    if (!has_extension(path, ".png")) {
        std::fprintf(stderr, "font-specimen: the output file must end in .png: %s\n", path.c_str());
        return 2;
    }

    // The large fonts' height depends on their glyph counts and samples, so it is measured first
    // with a null renderer. Starting at 0 is fine because the result is a difference of positions.
    const int32_t image_height = built_in_height + draw_large_fonts(nullptr, 0);
    BitPicture specimen(image_width, image_height);
    LowLevelRenderer renderer(specimen.bits.data(), image_width, image_height);
    draw_specimen(renderer);

    // Lit pixels white on black, as the emulator's window shows them.
    const std::vector<uint8_t> rgba =
        panel_image(specimen.bits.data(), image_width, image_height, PanelLook{});
    std::string error;
    if (!write_png_file(path, rgba, image_width, image_height, error)) {
        std::fprintf(stderr, "font-specimen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
