// font-specimen: draws every built-in font into one PNG, each labelled with its table
// name in its own glyphs and followed by the characters 32 to 126, all at scale 2. Beside
// them stand the characters readers mistake for one another, at scale 2 and at scale 1,
// and a sentence at scale 1, so that each font can be judged at the size it is used.
//
// The glyphs go through the library into a bit buffer exactly as on the display, and
// the picture is the emulator's white panel at zoom 1.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "panel_image.h"
#include "pbm.h"
#include "png_file.h"
#include "renderer/low_level_renderer.h"
#include "standard_output.h"

namespace {

constexpr int32_t scale = 2;
constexpr int32_t spacing = 1;
constexpr int32_t cell_advance = (6 + spacing) * scale;
constexpr int32_t cell_height = 8 * scale;
constexpr int32_t margin = 8;
constexpr int32_t line_gap = 4;
constexpr int32_t font_gap = 14;
constexpr int32_t first_code = 32;
constexpr int32_t last_code = 126;
// 32 characters a line, so each line starts at a multiple of 32 like a code chart.
constexpr int32_t characters_per_line = 32;
constexpr int32_t lines_per_font = (last_code - first_code) / characters_per_line + 1;
constexpr int32_t font_block_height =
    (1 + lines_per_font) * (cell_height + line_gap) - line_gap + font_gap;
constexpr int32_t font_count = built_in_font_count;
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
static_assert(std::size(side_lines) <= 1 + lines_per_font, "the side column fits a font's block");
constexpr int32_t image_height = 2 * margin + font_count * font_block_height - font_gap;

std::string characters_of_line(int32_t line) {
    std::string text;
    for (int32_t code = first_code + line * characters_per_line;
         code <= last_code && static_cast<int32_t>(text.size()) < characters_per_line; ++code) {
        text += static_cast<char>(code);
    }
    return text;
}

void draw_side_column(LowLevelRenderer& renderer, int32_t y) {
    for (const SideLine& line : side_lines) {
        renderer.draw_string_scaled(side_x, y, line.text, line.scale, spacing);
        y += cell_height + line_gap;
    }
}

void draw_specimen(LowLevelRenderer& renderer) {
    int32_t y = margin;
    for (const NamedFont& font : built_in_fonts) {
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
}

void print_help() {
    std::printf(
        "usage: font-specimen OUTPUT.png\n"
        "\n"
        "Writes a PNG specimen of the %d built-in fonts of lowlevel_renderer: for each\n"
        "font its table name drawn in that font, then the characters 32 to 126, all at\n"
        "scale 2 with spacing 1, lit pixels white on black. Beside them: the characters\n"
        "easily taken for one another (Il1| O0 B8 S5 Z2 rn m vv w) at scale 2 and at\n"
        "scale 1, and two sentences at scale 1. The picture is written to a temporary\n"
        "file beside OUTPUT.png and renamed into place.\n"
        "\n"
        "Exit status: 0 written, 1 the file could not be written, 2 wrong usage.\n",
        static_cast<int>(font_count));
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
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: font-specimen OUTPUT.png (--help for more)\n");
        return 2;
    }
    const std::string path = argv[1];
    if (!has_extension(path, ".png")) {
        std::fprintf(stderr, "font-specimen: the output file must end in .png: %s\n", path.c_str());
        return 2;
    }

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
