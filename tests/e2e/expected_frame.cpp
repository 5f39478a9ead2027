// Stand-in for the snapshot tool: writes the demo picture with --text TEXT on the
// command line to standard output as a binary PBM whose rows are the bit buffer's.
#include <cstdio>
#include <cstring>

#include "command_line.h"
#include "demo_scene.h"
#include "display.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--text") == 0) {
        for (const char* c = argv[2]; *c != 0; ++c) {
            handle_command_byte(static_cast<unsigned char>(*c), stdout);
        }
    }
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    draw_demo_scene(renderer);
    std::printf("P4\n%d %d\n", display_width, display_height);
    std::fwrite(bit_buffer, 1, sizeof bit_buffer, stdout);
    return 0;
}
