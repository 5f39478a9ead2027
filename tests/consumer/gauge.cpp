// The README's few-line program on the emulator library: run headless by the consumer
// check, it writes its first tick where DISPLAY_EMULATOR_DUMP says.
#include "emulator.h"

int main() {
    EmulatorOptions options;
    options.width = 128;
    options.height = 64;
    options.scale = 4;
    options.theme = Theme::oled_blue;
    options.title = "Gauge";
    return run_emulator(options, [](LowLevelRenderer& r, const FrameInfo& frame) {
        r.draw_circle(64, 32, 20, true);
        r.set_font(font_5x5);
        r.draw_string_scaled(2, 54, frame.command_line, 1, 1);
    });
}
