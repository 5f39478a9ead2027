// display-emulator: shows the emulated display in a window, redraws the demonstration
// picture every 500 ms and reads a command line from the terminal.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "controller_view.h"
#include "demo_scene.h"
#include "display.h"
#include "emulator.h"
#include "program_options.h"
#include "scene_view.h"
#include "standard_output.h"

namespace {

constexpr int exit_success = 0;
// controller_view.cpp has its own constants for statuses 1 and 2, and main returns that view's
// status unchanged, so the values must stay equal in both places.
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

// The lines around the options that every program on the emulator takes.
const char* const help_introduction = R"(usage: display-emulator [OPTION]...

Shows the emulated 400 x 300 monochrome display in a window and redraws its
demonstration picture on every tick. The line typed in the terminal that started it
shows at the bottom left of the picture; Enter prints "Command entered: LINE".

)";

// The names here have to match own_options and the branches that take them. The defaults are set
// elsewhere: 128x64 by the height in ControllerRequest, offset 2 by make_controller.
const char* const scene_help =
    R"(  --scene FILE    draw a scene file instead of the demonstration picture, at the
                  size it gives, and draw it again whenever the file is saved; while
                  the file has an error the last good picture stays, the error is
                  printed once and the window title says so
  --controller ssd1306|sh1106
                  show the glass of a module with that controller, driven by the
                  bus traffic of --stream FILE (- for standard input, read as it
                  arrives): one transfer a line, "C AE D5 80" (command bytes) or
                  "D FF 00 3C" (display data) in hexadecimal, # a comment; a bad
                  line is printed as FILE:LINE: message and skipped
  --size 128x64|128x32
                  the module's glass (default 128x64)
  --column-offset N
                  SH1106: the glass on segments N to N + 127 (default 2)
)";

// The paragraph on resizing describes what original_window switches at the end of main, so the two
// change together.
const char* const help_end = R"(
Without options the window is exactly the original one: a resized window stretches
the picture. With any option a resized window shows it crisp and centred, at the
largest whole zoom that fits.

Keys in the window: F12 or Ctrl+S saves display-<date>-<time>.png (as shown) and .pbm
(the bit buffer) in the current folder; F9 starts a recording and F9 again saves it
as display-<date>-<time>.gif.

Environment: DISPLAY_EMULATOR_DUMP=FILE.png|FILE.pbm writes the first tick's picture
without a window and exits; DISPLAY_EMULATOR_CHECK=REF.pbm compares it with a stored
picture; DISPLAY_EMULATOR_RECORD=FILE.gif records the ticks (see the README for these
and DISPLAY_EMULATOR_TICKS, _INPUT, _UPDATE).

Exit status: 0 when the window was closed, 1 when no window could be opened, 2 for
wrong usage.
)";

// The results of the writes are not looked at here; main asks standard_output_written once after
// all printing.
void print_help(const EmulatorOptions& defaults) {
    std::fputs(help_introduction, stdout);
    std::fputs(emulator_options_help(defaults).c_str(), stdout);
    std::fputs(scene_help, stdout);
    std::fputs(help_and_version_help, stdout);
    std::fputs(help_end, stdout);
}

void report(const std::string& line) {
    std::fprintf(stderr, "display-emulator: %s\n", line.c_str());
}

// The scene file named by --scene, the last one given, and the controller view's options.
bool read_own_options(const ParsedArguments& parsed, std::string& scene,
                      ControllerRequest& controller, std::string& error) {
    // A later option overwrites an earlier one of the same name, and the first refused value ends
    // the loop with its reason in error.
    for (const auto& own : parsed.own) {
        if (own.first == "scene") {
            scene = own.second;
        } else if (!take_controller_option(own.first, own.second.c_str(), controller, error)) {
            return false;
        }
    }
    // --scale is not among own_options, so its flag is copied over by hand. Without it
    // run_controller_view would replace a zoom the user chose with its default of 4.
    controller.scale_given = parsed.scale_given;
    return true;
}

// Besides the options of every program on the emulator.
const std::vector<ProgramOption> own_options = {{"scene", true},
                                                {"controller", true},
                                                {"size", true},
                                                {"column-offset", true},
                                                {"stream", true}};

}  // namespace

int main(int argc, char** argv) {
    EmulatorOptions options;
    ParsedArguments parsed;
    std::string error;
    if (!parse_emulator_arguments(argc, argv, own_options, options, parsed, error)) {
        report(error);
        return exit_usage;
    }
    // These requests are answered before read_own_options looks at any value, so --help beside
    // --size 5x5 still prints the help. When several are given, help wins over version and version
    // over the list of themes.
    if (parsed.help || parsed.version || parsed.list_themes) {
        if (parsed.help) {
            // Fresh options are passed because the parsed ones may already hold values given
            // beside --help, which are not the defaults.
            print_help(EmulatorOptions());
        } else if (parsed.version) {
            std::printf("display-emulator %s\n", LLR_VERSION);
        } else {
            print_themes();
        }
        // Output can fail after the print calls return, for example on a full disk, so status 0
        // waits for this check.
        if (!standard_output_written(error)) {
            report(error);
            return exit_failure;
        }
        return exit_success;
    }
    std::string scene;
    ControllerRequest controller;
    if (!read_own_options(parsed, scene, controller, error)) {
        report(error);
        return exit_usage;
    }
    // wanted() is true for any of the controller options, so --scene with just --size 128x32 is
    // refused too instead of the size being silently ignored.
    if (!scene.empty() && controller.wanted()) {
        report("--scene and --controller show different things: choose one");
        return exit_usage;
    }
    if (!scene.empty()) {
        return run_scene_view(scene, options);
    }
    // A lone --stream or --size also comes this way, where conflict() reports the missing
    // --controller; otherwise the demonstration would open as if nothing had been asked.
    if (controller.wanted()) {
        return run_controller_view(controller, options);
    }
    // Size and buffer belong together: the width and height must describe bit_buffer. The scene
    // view takes its size from the file and sets the buffer to null instead.
    options.width = display_width;
    options.height = display_height;
    options.buffer = bit_buffer;
    // Key presses in the window change nothing here: the command line comes from the terminal.
    options.deliver_events = false;
    // The program without options keeps the original window exactly.
    const bool original_window = argc == 1;
    // argc counts the program's name, so 1 means that no argument was given. Even an option that
    // repeats its default value turns both settings off.
    options.present_every_pass = original_window;
    options.stretch_when_resized = original_window;
    // draw_demo_scene reads command_buffer each time it is called, so newly typed text shows at
    // the next drawing without the window being told. The FrameInfo goes unused because the
    // picture depends on nothing else that changes.
    return run_emulator(
        options, [](LowLevelRenderer& renderer, const FrameInfo&) { draw_demo_scene(renderer); });
}
