// Draws a framed diagonal and prints its lit pixel count, then writes it as a PBM file.
#include <cstdio>
#include <string>

#include "pbm.h"
#include "renderer/low_level_renderer.h"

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
    return 0;
}
