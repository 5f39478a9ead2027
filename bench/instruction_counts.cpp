// Runs each workload once untimed, then once between callgrind's collection toggles, and dumps
// its counts under the workload's name. Run it under
//   valgrind --tool=callgrind --collect-atstart=no instruction-counts
// (bench/count-instructions does, and prints the totals). Outside valgrind the requests do
// nothing and the program just draws.
#include <valgrind/callgrind.h>

#include <cstring>
#include <vector>

#include "demo_scene.h"
#include "display.h"
#include "frame_expansion.h"
#include "workloads.h"

namespace {

// The warm-up pass resolves the library calls and fills the caches, so the counted pass holds
// only the drawing itself.
template <typename Work>
void count(const char* name, Work work) {
    work();
    CALLGRIND_TOGGLE_COLLECT;
    work();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name);
}

}  // namespace

int main() {
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    std::vector<uint8_t> rgba(rgba_frame_size);
    auto clear = [] { std::memset(bit_buffer, 0, sizeof bit_buffer); };

    count("shape set with clear", [&] { draw_shape_set(renderer); });
    empty_command_line();
    count("clear", clear);
    count("demo scene, empty command line", [&] { draw_demo_scene(renderer); });
    typical_command_line();
    for (const DemoSceneCall& call : demo_scene_calls) {
        // Each call is counted over the scene drawn so far, as the scene draws it.
        count(call.label, [&] { call.draw(renderer); });
    }
    fill_command_line();
    count("demo scene, full command line", [&] { draw_demo_scene(renderer); });
    empty_command_line();
    count("expand_bits_to_rgba", [&] { expand_bits_to_rgba(bit_buffer, rgba.data()); });
    count("plain 32-byte table copy", [&] { plain_table_copy(bit_buffer, rgba.data()); });
    count("bitmap 64x48 per pixel, x 64", [&] { draw_image_per_pixel(renderer, 64, 100); });
    count("bitmap 64x48 per pixel, x 67", [&] { draw_image_per_pixel(renderer, 67, 100); });
    count("draw_bitmap 64x48, x 64", [&] { draw_image_bytewise(renderer, 64, 100); });
    count("draw_bitmap 64x48, x 67", [&] { draw_image_bytewise(renderer, 67, 100); });
    count("draw_bitmap_opaque 64x48, x 67", [&] {
        renderer.draw_bitmap_opaque(67, 100, bench_image_rows(), bench_image_width,
                                    bench_image_height, true);
    });
    count("tick: clear, scene, expansion", [&] {
        clear();
        draw_demo_scene(renderer);
        expand_bits_to_rgba(bit_buffer, rgba.data());
    });
    return 0;
}
