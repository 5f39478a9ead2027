// The command lines of the tools that write C++ source (scene-to-cpp, image-to-bitmap,
// bdf-to-font): the options they share, what they refuse alike, and where the source goes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct option;

// What every such tool takes besides its own options: --name NAME, --output FILE and one input.
struct SourceToolArguments {
    std::string input;
    std::string name;
    std::string output;
};

using ProblemReport = std::function<void(const std::string&)>;

// A tool's part in reading its command line.
struct SourceTool {
    const char* help_text;
    const char* short_options;   // getopt_long's, "h", "n:" and "o:" among them
    const option* long_options;  // --help, --name and --output among them
    const char* what;            // the input, as messages name it: "picture", "font", ...
    std::function<std::string(const std::string& input)> default_name;  // unless --name
    ProblemReport report;
};

// The tool's own options: takes option `code` with its value (or nullptr), and gives "" or the
// problem with it.
using OwnOption = std::function<std::string(int code, const char* value)>;

// Reads the options and the one input file. --help prints the help text; a problem (an unknown
// option, one without its value, a bad value, no input or more than one, a name that is no C++
// identifier) is reported in one line. Returns -1 to go on, or the exit status: 0 after --help,
// 2 for wrong usage.
int parse_source_tool_arguments(int argc, char** argv, const SourceTool& tool,
                                SourceToolArguments& arguments, const OwnOption& own_option = {});

// The input named "-" is standard input (a pipe, a terminal or a file), which names the
// source "stdin" unless --name gives another name.
constexpr const char* standard_input_name = "-";

// The input as the source's comment and messages name it: its path, or "standard input".
std::string input_name(const std::string& input);

// The whole input: the file, or standard input for "-", through read_file (file_reader.h), at
// most max_bytes; false and a one-line reason.
bool read_tool_input(const std::string& input, size_t max_bytes, std::string& bytes,
                     std::string& error);

// Prints the source to standard output when `output` is empty, or else writes the file through a
// temporary and a rename, so that a failed run leaves none. Returns the exit status: 0, or 1 with
// the problem reported.
int write_source(const std::string& output, const std::string& source, const ProblemReport& report);
