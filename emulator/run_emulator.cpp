/*
 * Turns a program's options and handlers into a run and its exit status. The overloads taking argc
 * parse the command line first, then either print the requested text or hand the parsed options to
 * the overload without arguments. That one validates them and chooses between a headless run and a
 * window.
 */
#include <cerrno>
#include <cstdio>

#include "emulator.h"
#include "headless.h"
#include "program_options.h"
#include "report.h"
#include "standard_output.h"
#include "window.h"

namespace {

constexpr int exit_success = 0;
// Also returned when the help, version or theme text could not be written.
constexpr int exit_failure = 1;
constexpr int exit_bad_options = 2;

void print_usage(const EmulatorOptions& defaults) {
    std::printf("usage: %s [OPTION]...\n\n", program_invocation_short_name);
    if (defaults.help.empty()) {
        std::printf(
            "Shows the program's %d x %d display in a window and draws it again on\n"
            "every tick.\n\n",
            defaults.width, defaults.height);
    } else {
        // Passed as an argument, not as the format, so a percent sign in the help text prints as
        // it is.
        std::printf("%s\n\n", defaults.help.c_str());
    }
    std::fputs(emulator_options_help(defaults).c_str(), stdout);
    std::fputs(help_and_version_help, stdout);
    std::fputs(
        "\nKeys in the window: F12 or Ctrl+S saves display-<date>-<time>.png (as shown)\n"
        "and .pbm (the bit buffer) in the current folder; F9 starts a recording and\n"
        "stops it into display-<date>-<time>.gif.\n\n"
        "Exit status: 0 when the window was closed, 1 when no window could be opened,\n"
        "2 for wrong usage.\n",
        stdout);
}

}  // namespace

int run_emulator(const EmulatorOptions& options, const DrawFunction& draw) {
    EmulatorHandlers handlers;
    handlers.draw = draw;
    return run_emulator(options, handlers);
}

// The options are checked before the headless request is read, so when both are wrong only the
// options' error is reported. Either error gives status 2, and no run begins.
int run_emulator(const EmulatorOptions& options, const EmulatorHandlers& handlers) {
    std::string error = check_emulator_options(options);
    if (!error.empty()) {
        report_error(error);
        return exit_bad_options;
    }
    HeadlessRequest request;
    if (!read_headless_request(request, error)) {
        report_error(error);
        return exit_bad_options;
    }
    if (request.active()) {
        return run_headless(options, handlers, request);
    }
    return run_window(options, handlers);
}

int run_emulator(int argc, char** argv, const EmulatorOptions& options, const DrawFunction& draw) {
    EmulatorHandlers handlers;
    handlers.draw = draw;
    return run_emulator(argc, argv, options, handlers);
}

int run_emulator(int argc, char** argv, const EmulatorOptions& options,
                 const EmulatorHandlers& handlers) {
    // A copy takes the parsed values, so options keeps the program's own defaults for print_usage:
    // --help next to other arguments still describes the defaults. When several requests are set,
    // help comes before version, and version before the themes.
    EmulatorOptions chosen = options;
    ParsedArguments parsed;
    std::string error;
    if (!parse_emulator_arguments(argc, argv, {}, chosen, parsed, error)) {
        report_error(error);
        return exit_bad_options;
    }
    if (parsed.help) {
        print_usage(options);
    } else if (parsed.version) {
        std::printf("%s (emulator library %s)\n", program_invocation_short_name, LLR_VERSION);
    } else if (parsed.list_themes) {
        print_themes();
    } else {
        return run_emulator(chosen, handlers);
    }
    // Output to stdout is buffered, so a failed write may show only now; without this check a
    // truncated help text would still end with status 0.
    if (!standard_output_written(error)) {  // a full disk, a closed pipe
        report_error(error);
        return exit_failure;
    }
    return exit_success;
}
