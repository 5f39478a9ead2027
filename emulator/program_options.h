// The command-line options that every program on the emulator takes (--scale, --grid,
// --theme, --tick, --inspect, --help, --version), read by one parser that a program may
// give options of its own as well.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "emulator.h"

// An option of the program's own, named without its dashes.
struct ProgramOption {
    const char* name;
    bool takes_value;
};

struct ParsedArguments {
    bool help = false;
    bool version = false;
    bool list_themes = false;  // --theme help
    bool scale_given = false;  // --scale on the command line, whatever its value
    // The program's own options in the order given, each with its value ("" for none).
    std::vector<std::pair<std::string, std::string>> own;
};

// Reads argv[1] to argv[argc - 1]: the emulator's options change options (the program's
// defaults), the program's own are collected. False and a one-line reason for an unknown
// option, a missing or wrong value, or an argument that is no option.
bool parse_emulator_arguments(int argc, char** argv, const std::vector<ProgramOption>& own_options,
                              EmulatorOptions& options, ParsedArguments& parsed,
                              std::string& error);

// The lines of --help for --scale to --inspect, with the defaults of options.
std::string emulator_options_help(const EmulatorOptions& defaults);
// The lines of --help for --help and --version.
extern const char* const help_and_version_help;

// A whole decimal number in the 32-bit range, nothing else around it, for the option named;
// false and `OPTION takes a whole number, not "TEXT"` otherwise. The caller checks the range.
bool parse_whole_number(const char* option, const char* text, int32_t& number, std::string& error);
// One line per theme, after indent: its name and what it looks like, the descriptions in one
// column.
void print_themes(const char* indent = "");
