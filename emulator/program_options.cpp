/*
 * Parses the command line with getopt_long, using one table made of the emulator's options
 * followed by the program's own. parse_emulator_arguments() sends the emulator's codes to
 * take_option(), which changes options or sets a flag in parsed, and collects the program's own
 * options by their place in own_options. The first problem ends parsing with a message in error,
 * and what was read before it stays applied. The help texts and the theme list are made here too,
 * but showing them is left to the caller.
 */
#include "program_options.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The codes start above the range of a character, so they cannot be mistaken for the '?' and ':'
// that getopt_long returns for errors. first_own_option must stay last: the program's own options
// count up from it.
enum OptionCode {
    scale_option = 256,
    grid_option,
    theme_option,
    tick_option,
    inspect_option,
    help_option,
    version_option,
    first_own_option
};

const option emulator_options[] = {
    {"scale", required_argument, nullptr, scale_option},
    {"grid", no_argument, nullptr, grid_option},
    {"theme", required_argument, nullptr, theme_option},
    {"tick", required_argument, nullptr, tick_option},
    {"inspect", no_argument, nullptr, inspect_option},
    {"help", no_argument, nullptr, help_option},
    {"version", no_argument, nullptr, version_option},
};

}  // namespace

// number is left as it was on failure. errno is cleared first because strtol sets it on overflow
// but does not reset it on success. Empty text leaves end at text, and "12x" leaves it at the x.
// The 32-bit limits matter where long is wider than that.
bool parse_whole_number(const char* option, const char* text, int32_t& number, std::string& error) {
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

namespace {

// The value "help" only sets list_themes and leaves the theme as it was.
bool take_theme(const char* value, EmulatorOptions& options, ParsedArguments& parsed,
                std::string& error) {
    if (std::string(value) == "help") {
        parsed.list_themes = true;
        return true;
    }
    if (!theme_from_name(value, options.theme)) {
        error = unknown_theme_message(value);
        return false;
    }
    return true;
}

bool take_option(int code, const char* value, EmulatorOptions& options, ParsedArguments& parsed,
                 std::string& error) {
    switch (code) {
        case scale_option:
            parsed.scale_given = true;
            return parse_whole_number("--scale", value, options.scale, error);
        case tick_option:
            return parse_whole_number("--tick", value, options.tick_milliseconds, error);
        case theme_option:
            return take_theme(value, options, parsed, error);
        case grid_option:
            options.grid = true;
            return true;
        case inspect_option:
            options.inspect = true;
            return true;
        case help_option:
            parsed.help = true;
            return true;
        case version_option:
            parsed.version = true;
            return true;
        default:
            return false;
    }
}

// getopt_long has already stepped past a long option when it reports it: for "prog --scale"
// without a value, index is 2 and the message names argv[1].
std::string unknown_option_message(int code, int index, char** argv) {
    const std::string argument = argv[index - 1];
    if (code == ':') {
        return argument + " needs a value (see --help)";
    }
    return "unknown option " + argument + " (see --help)";
}

// Own options get codes in list order, so the third one has first_own_option + 2 and is found
// again at index 2. The table borrows the name pointers, which must stay valid while it is used.
std::vector<option> option_table(const std::vector<ProgramOption>& own_options) {
    std::vector<option> table(std::begin(emulator_options), std::end(emulator_options));
    int code = first_own_option;
    for (const ProgramOption& own : own_options) {
        table.push_back(
            {own.name, own.takes_value ? required_argument : no_argument, nullptr, code++});
    }
    // getopt_long finds the end of the table by this all-zero entry.
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

}  // namespace

bool parse_emulator_arguments(int argc, char** argv, const std::vector<ProgramOption>& own_options,
                              EmulatorOptions& options, ParsedArguments& parsed,
                              std::string& error) {
    const std::vector<option> table = option_table(own_options);
    // Keeps getopt_long from printing messages itself; the caller gets the reason in error
    // instead.
    opterr = 0;
    optind = 0;  // from the start, also when called before
    int code = 0;
    // The leading ':' makes a missing value come back as ':' rather than '?', which lets the two
    // messages differ.
    while ((code = getopt_long(argc, argv, ":", table.data(), nullptr)) != -1) {
        // Must come before the other cases: both characters are below first_own_option, and
        // take_option() would return false for them without a message.
        if (code == '?' || code == ':') {
            error = unknown_option_message(code, optind, argv);
            return false;
        }
        if (code >= first_own_option) {
            const ProgramOption& own = own_options[static_cast<size_t>(code - first_own_option)];
            parsed.own.emplace_back(own.name, optarg == nullptr ? "" : optarg);
        } else if (!take_option(code, optarg, options, parsed, error)) {
            return false;
        }
    }
    // Whatever is left once the options are used up is an argument that belongs to none of them.
    if (optind < argc) {
        error = std::string("unexpected argument \"") + argv[optind] + "\" (see --help)";
        return false;
    }
    return true;
}

std::string emulator_options_help(const EmulatorOptions& defaults) {
    return "  --scale N       zoom: every display pixel an N x N block of the window (default " +
           std::to_string(defaults.scale) +
           ")\n"
           "  --grid          a one-pixel gap between display pixels, as on a real panel (at\n"
           "                  zoom 3 or more)\n"
           "  --theme NAME    the panel's colours; --theme help lists them (default " +
           theme_name(defaults.theme) +
           ")\n"
           "  --tick MS       redraw every MS milliseconds (default " +
           std::to_string(defaults.tick_milliseconds) +
           ")\n"
           "  --inspect       the window title shows the display pixel under the mouse\n";
}

const char* const help_and_version_help =
    "  --help          show this text\n"
    "  --version       show the version\n";

// The first pass finds the longest name, the second pads each name to that width so that the
// descriptions line up.
void print_themes(const char* indent) {
    int width = 0;
    for (const NamedTheme& named : named_themes) {
        width = std::max(width, static_cast<int>(std::strlen(named.name)));
    }
    for (const NamedTheme& named : named_themes) {
        std::printf("%s%-*s %s\n", indent, width, named.name, named.description);
    }
}
