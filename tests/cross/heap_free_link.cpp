// A firmware program that draws text from string literals, polygons from static arrays and every
// exported example scene: linked with newlib-nano and --gc-sections, it must hold no allocator,
// no operator new, no _sbrk and no C++ run-time support (__cxa_*). Run under QEMU it draws each
// scene once and exits.
#include <cstdint>
#include <utility>

#include "exported_scenes.h"
#include "renderer/low_level_renderer.h"

namespace {

uint8_t frame[400 * 300 / 8];

const std::pair<int32_t, int32_t> arrow[] = {{10, 10}, {30, 20}, {10, 30}, {15, 20}};

}  // namespace

int main() {
    LowLevelRenderer screen(frame, 400, 300);
    screen.set_font(font_zxpix);
    screen.draw_string(2, 2, "literal text", 1);
    const TextSize size = screen.measure_string("measured", 1);
    screen.draw_string_scaled(2, 12 + size.height, "scaled", 2, 1);
    screen.draw_polygon(arrow, 4, true);
    screen.draw_filled_polygon(arrow, 4, true);
    draw_exported_scenes(screen, "make flash");
    return screen.get_pixel(10, 10) ? 0 : 1;
}
