// A program on the emulator library for the end-to-end tests: a 61 x 37 display with a
// fixed picture, every window event and terminal command printed as one line.
//
//   event-app [--scale N] [--grid] [--theme NAME] [--inspect]   the window
//   event-app --pbm FILE      writes the picture as a PBM and exits
//   event-app --themes        prints each theme's colours and exits
// The command line "overflow" makes its draw function overflow the stack.
//
// The sides are odd and the picture has no symmetry, so that a window shifted, flipped
// or zoomed by a wrong amount shows something else.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "emulator.h"
#include "pbm.h"

namespace {

constexpr int32_t width = 61;
constexpr int32_t height = 37;

void draw_test_pattern(LowLevelRenderer& renderer) {
    // The frame lights both corners, (0, 0) and (60, 36).
    renderer.draw_rectangle(0, 0, width, height, true);
    renderer.draw_filled_rectangle(4, 3, 9, 5, true);
    renderer.draw_line(20, 30, 50, 8, true);
    renderer.set_pixel(57, 33, true);
}

int write_pattern(const char* path) {
    std::vector<uint8_t> bits((width * height + 7) / 8, 0);
    LowLevelRenderer renderer(bits.data(), width, height);
    draw_test_pattern(renderer);
    std::string error;
    if (!write_pbm_file(path, BitPicture(bits.data(), width, height), error)) {
        std::fprintf(stderr, "event-app: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// One line per theme: its name, then red green blue of the lit, dark and gap colours; a
// two-colour theme adds the number of its top rows and red green blue of their lit colour.
void print_themes() {
    for (const NamedTheme& named : named_themes) {
        std::printf("%s", named.name);
        for (const Colour& colour : {named.colours.lit, named.colours.dark, named.colours.gap}) {
            std::printf(" %d %d %d", colour.red, colour.green, colour.blue);
        }
        if (named.colours.top_rows > 0) {
            const Colour& top = named.colours.top_lit;
            std::printf(" %d %d %d %d", named.colours.top_rows, top.red, top.green, top.blue);
        }
        std::printf("\n");
    }
}

std::string key_name(Key key) {
    // Key from escape onwards, in its order; letters and digits follow from their place.
    static const char* const named_keys[] = {
        "escape", "enter", "space", "backspace", "tab",       "left",   "right",  "up",
        "down",   "home",  "end",   "page_up",   "page_down", "insert", "delete", "f1",
        "f2",     "f3",    "f4",    "f5",        "f6",        "f7",     "f8",     "f9",
        "f10",    "f11",   "f12",   "shift",     "control",   "alt"};
    const int code = static_cast<int>(key);
    const int letter = code - static_cast<int>(Key::a);
    const int digit = code - static_cast<int>(Key::num0);
    const int named = code - static_cast<int>(Key::escape);
    if (key == Key::unknown) {
        return "unknown";
    }
    if (digit < 0) {
        return std::string(1, static_cast<char>('a' + letter));
    }
    if (named < 0) {
        return std::string(1, static_cast<char>('0' + digit));
    }
    return named_keys[named];
}

// In the order of MouseButton.
const char* const button_names[] = {"left", "right", "middle", "other"};

std::string place(const EmulatorEvent& event) {
    return std::to_string(event.x) + " " + std::to_string(event.y) +
           (event.inside ? " inside" : " outside");
}

std::string describe(const EmulatorEvent& event) {
    using Type = EmulatorEvent::Type;
    switch (event.type) {
        case Type::key_pressed:
        case Type::key_released:
            return std::string(event.type == Type::key_pressed ? "key_pressed " : "key_released ") +
                   key_name(event.key) + (event.shift ? " shift" : "") +
                   (event.control ? " control" : "") + (event.alt ? " alt" : "");
        case Type::text_entered:
            return "text " + std::to_string(event.text);
        case Type::mouse_moved:
            return "mouse_moved " + place(event);
        case Type::mouse_pressed:
        case Type::mouse_released:
            return std::string(event.type == Type::mouse_pressed ? "mouse_pressed "
                                                                 : "mouse_released ") +
                   button_names[static_cast<int>(event.button)] + " " + place(event);
        case Type::mouse_wheel:
            return "wheel " + std::to_string(event.wheel) + " " + place(event);
        case Type::mouse_left:
            return "mouse_left";
    }
    return "unknown event";
}

// A test reads each line as it comes, so nothing waits in a buffer.
void print_line(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The fault of a draw function that calls itself for ever: every frame deeper than the last.
int32_t recurse_for_ever(LowLevelRenderer& renderer, int32_t depth) {
    volatile char frame[256];
    frame[0] = static_cast<char>(depth);
    renderer.set_pixel(depth % width, 0, true);
    if (depth == INT32_MAX) {  // never reached: the stack is gone long before
        return 0;
    }
    return recurse_for_ever(renderer, depth + 1) + frame[0];
}

}  // namespace

int main(int argc, char** argv) {
    EmulatorOptions options;
    options.width = width;
    options.height = height;
    options.title = "event app";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (argument == "--pbm") {
            return write_pattern(value);
        } else if (argument == "--themes") {
            print_themes();
            return 0;
        } else if (argument == "--scale") {
            options.scale = std::atoi(value);
            ++i;
        } else if (argument == "--theme") {
            if (!theme_from_name(value, options.theme)) {
                std::fprintf(stderr, "event-app: unknown theme %s\n", value);
                return 2;
            }
            ++i;
        } else if (argument == "--grid") {
            options.grid = true;
        } else if (argument == "--inspect") {
            options.inspect = true;
        } else {
            std::fprintf(stderr, "event-app: unknown option %s\n", argument.c_str());
            return 2;
        }
    }
    EmulatorHandlers handlers;
    // The line "overflow" makes the next picture overflow the stack.
    static bool overflow = false;
    handlers.draw = [](LowLevelRenderer& renderer, const FrameInfo&) {
        draw_test_pattern(renderer);
        if (overflow) {
            recurse_for_ever(renderer, 0);
        }
    };
    handlers.on_command = [](const std::string& line) {
        overflow = line == "overflow";
        print_line("command " + line);
    };
    handlers.on_event = [](const EmulatorEvent& event) { print_line(describe(event)); };
    return run_emulator(options, handlers);
}
