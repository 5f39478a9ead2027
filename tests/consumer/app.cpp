// Draws a framed diagonal and prints its lit pixel count, then writes it as a PBM file
// and, given a second name, as a PNG file.
#include <cstdio>
#include <string>
#include <vector>

#include "pbm.h"
#include "png_file.h"
#include "renderer/low_level_renderer.h"

namespace {

// Lit pixels white, dark ones black.
std::vector<uint8_t> grey_pixels(const BitPicture& picture) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t level = picture.lit(x, y) ? 255 : 0;
            rgba.insert(rgba.end(), {level, level, level, 255});
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    uint8_t bits[64 * 48 / 8] = {};
    LowLevelRenderer renderer(bits, 64, 48);
    renderer.draw_rectangle(0, 0, 64, 48, true);
    renderer.draw_line(5, 5, 58, 42, true);
    const BitPicture picture(bits, 64, 48);
    int lit = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            lit += picture.lit(x, y) ? 1 : 0;
        }
    }
    std::printf("lit %d\n", lit);
    std::string error;
    if (argc > 1 && !write_pbm_file(argv[1], picture, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (argc > 2 && !write_png_file(argv[2], grey_pixels(picture), 64, 48, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
