// A small program on the emulator library for the tests of its headless runs: a 37 x 21
// display (an odd width, so rows do not end on a byte) that shows the tick number, the
// command line being typed and the last line entered; F12 frames the display. What it
// is handed it also prints, so a test can see the order of ticks, keys and commands.
//
//   headless_app [THEME SCALE [grid]]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "emulator.h"
#include "keys.h"

namespace {

struct AppState {
    std::string last_command;
    bool framed = false;
};

void print_event(const EmulatorEvent& event, AppState& state) {
    const bool pressed = event.type == EmulatorEvent::Type::key_pressed;
    std::printf("%s %s\n", pressed ? "pressed" : "released", key_name(event.key));
    if (pressed && event.key == Key::f12) {
        state.framed = !state.framed;
    }
}

void draw(LowLevelRenderer& renderer, const FrameInfo& frame, const AppState& state) {
    std::printf("tick %lld at %lld ms\n", static_cast<long long>(frame.tick),
                static_cast<long long>(frame.elapsed_milliseconds));
    // The glyphs sit two rows below the top of their cells: three lines of 5 + 2 rows.
    renderer.set_font(font_5x5);
    renderer.draw_string(1, -1, std::to_string(frame.tick), 1);
    renderer.draw_string(1, 6, frame.command_line, 1);
    renderer.draw_string(1, 13, state.last_command, 1);
    if (state.framed) {
        renderer.draw_rectangle(0, 0, 37, 21, true);
    }
}

bool read_look(int argc, char** argv, EmulatorOptions& options) {
    if (argc == 1) {
        return true;
    }
    options.scale = std::atoi(argv[2]);
    options.grid = argc == 4 && std::string(argv[3]) == "grid";
    return (argc == 3 || options.grid) && theme_from_name(argv[1], options.theme);
}

}  // namespace

int main(int argc, char** argv) {
    EmulatorOptions options;
    options.width = 37;
    options.height = 21;
    options.title = "headless test";
    if (!read_look(argc, argv, options)) {
        std::fprintf(stderr, "usage: headless_app [THEME SCALE [grid]]\n");
        return 2;
    }
    AppState state;
    EmulatorHandlers handlers;
    handlers.draw = [&state](LowLevelRenderer& renderer, const FrameInfo& frame) {
        draw(renderer, frame, state);
    };
    handlers.on_command = [&state](const std::string& line) {
        std::printf("on_command %s\n", line.c_str());
        state.last_command = line;
    };
    handlers.on_event = [&state](const EmulatorEvent& event) { print_event(event, state); };
    return run_emulator(options, handlers);
}
