// display-emulator: shows the emulated display in a window, redraws the demonstration
// picture every 500 ms and reads a command line from the terminal.
#include <getopt.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "demo_scene.h"
#include "display.h"
#include "emulator.h"
#include "scene_view.h"
#include "standard_output.h"

namespace {

constexpr int exit_success = 0;
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

const char* const help_text = R"(usage: display-emulator [OPTION]...

Shows the emulated 400 x 300 monochrome display in a window and redraws its
demonstration picture on every tick. The line typed in the terminal that started it
shows at the bottom left of the picture; Enter prints "Command entered: LINE".

  --scale N       zoom: every display pixel an N x N block of the window (default 1)
  --grid          a one-pixel gap between display pixels, as on a real panel (at
                  zoom 3 or more)
  --theme NAME    the panel's colours; --theme help lists them (default white)
  --tick MS       redraw every MS milliseconds (default 500)
  --inspect       the window title shows the display pixel under the mouse
  --scene FILE    draw a scene file instead of the demonstration picture, at the
                  size it gives, and draw it again whenever the file is saved; while
                  the file has an error the last good picture stays, the error is
                  printed once and the window title says so
  --help          show this text
  --version       show the version

Without options the window is exactly the original one: a resized window stretches
the picture. With any option a resized window shows it crisp and centred, at the
largest whole zoom that fits.

Keys in the window: F12 or Ctrl+S saves display-<date>-<time>.png (as shown) and .pbm
(the bit buffer) in the current folder.

Environment: DISPLAY_EMULATOR_DUMP=FILE.png|FILE.pbm writes the first tick's picture
without a window and exits; DISPLAY_EMULATOR_CHECK=REF.pbm compares it with a stored
picture (see the README for these and DISPLAY_EMULATOR_TICKS, _INPUT, _UPDATE).

Exit status: 0 when the window was closed, 1 when no window could be opened, 2 for
wrong usage.
)";

enum OptionCode {
    scale_option = 256,
    scene_option,
    grid_option,
    theme_option,
    tick_option,
    inspect_option,
    help_option,
    version_option
};

const option long_options[] = {
    {"scale", required_argument, nullptr, scale_option},
    {"grid", no_argument, nullptr, grid_option},
    {"theme", required_argument, nullptr, theme_option},
    {"tick", required_argument, nullptr, tick_option},
    {"inspect", no_argument, nullptr, inspect_option},
    {"scene", required_argument, nullptr, scene_option},
    {"help", no_argument, nullptr, help_option},
    {"version", no_argument, nullptr, version_option},
    {nullptr, 0, nullptr, 0},
};

struct Command {
    EmulatorOptions options;
    std::string scene;
    bool help = false;
    bool version = false;
    bool list_themes = false;
};

void report(const std::string& line) {
    std::fprintf(stderr, "display-emulator: %s\n", line.c_str());
}

// A whole decimal number, nothing else around it; the emulator checks its range.
bool parse_number(const char* option, const char* text, int32_t& number, std::string& error) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
        error = std::string(option) + " takes a whole number, not \"" + text + "\"";
        return false;
    }
    number = static_cast<int32_t>(value);
    return true;
}

std::string theme_list() {
    std::string list;
    for (const NamedTheme& named : named_themes) {
        list += list.empty() ? "" : ", ";
        list += named.name;
    }
    return list;
}

bool take_option(int code, const char* value, Command& command, std::string& error) {
    EmulatorOptions& options = command.options;
    switch (code) {
        case scale_option:
            return parse_number("--scale", value, options.scale, error);
        case tick_option:
            return parse_number("--tick", value, options.tick_milliseconds, error);
        case theme_option:
            if (std::string(value) == "help") {
                command.list_themes = true;
                return true;
            }
            if (!theme_from_name(value, options.theme)) {
                error =
                    std::string("unknown theme \"") + value + "\" (themes: " + theme_list() + ")";
                return false;
            }
            return true;
        case scene_option:
            command.scene = value;
            return true;
        case grid_option:
            options.grid = true;
            return true;
        case inspect_option:
            options.inspect = true;
            return true;
        case help_option:
            command.help = true;
            return true;
        case version_option:
            command.version = true;
            return true;
        default:
            return false;
    }
}

std::string unknown_option_message(int code, int index, char** argv) {
    const std::string argument = argv[index - 1];
    if (code == ':') {
        return argument + " needs a value (see --help)";
    }
    return "unknown option " + argument + " (see --help)";
}

bool parse_arguments(int argc, char** argv, Command& command, std::string& error) {
    opterr = 0;
    int code = 0;
    while ((code = getopt_long(argc, argv, ":", long_options, nullptr)) != -1) {
        if (code == '?' || code == ':') {
            error = unknown_option_message(code, optind, argv);
            return false;
        }
        if (!take_option(code, optarg, command, error)) {
            return false;
        }
    }
    if (optind < argc) {
        error = std::string("unexpected argument \"") + argv[optind] + "\" (see --help)";
        return false;
    }
    return true;
}

void print_themes() {
    for (const NamedTheme& named : named_themes) {
        std::printf("%-12s %s\n", named.name, named.description);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Command command;
    std::string error;
    if (!parse_arguments(argc, argv, command, error)) {
        report(error);
        return exit_usage;
    }
    if (command.help || command.version || command.list_themes) {
        if (command.help) {
            std::fputs(help_text, stdout);
        } else if (command.version) {
            std::printf("display-emulator %s\n", LLR_VERSION);
        } else {
            print_themes();
        }
        if (!standard_output_written(error)) {
            report(error);
            return exit_failure;
        }
        return exit_success;
    }
    EmulatorOptions& options = command.options;
    if (!command.scene.empty()) {
        return run_scene_view(command.scene, options);
    }
    options.width = display_width;
    options.height = display_height;
    options.buffer = bit_buffer;
    // Key presses in the window change nothing here: the command line comes from the terminal.
    options.deliver_events = false;
    // The program without options keeps the original window exactly.
    const bool original_window = argc == 1;
    options.present_every_pass = original_window;
    options.stretch_when_resized = original_window;
    return run_emulator(
        options, [](LowLevelRenderer& renderer, const FrameInfo&) { draw_demo_scene(renderer); });
}
