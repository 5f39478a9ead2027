// display-emulator: shows the emulated 400 x 300 display in a window, redraws the
// demonstration picture every 500 ms and reads a command line from the terminal.
#include "demo_scene.h"
#include "display.h"
#include "emulator.h"

int main() {
    EmulatorOptions options;
    options.buffer = bit_buffer;
    options.present_every_pass = true;
    options.stretch_when_resized = true;
    options.deliver_events = false;
    return run_emulator(
        options, [](LowLevelRenderer& renderer, const FrameInfo&) { draw_demo_scene(renderer); });
}
