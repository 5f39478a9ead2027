/*
 * Reads the command line shared by the source-writing tools, loads their input and delivers their
 * output. parse_source_tool_arguments handles the common options itself, passes other codes to the
 * tool's handler, and settles the input and name once the options are through. It returns a
 * negative value to continue, or else an exit status the caller should return at once. Problems go
 * through the tool's own report function, so each tool words its prefix itself.
 */
#include "tool_arguments.h"

#include <getopt.h>

#include <cstdio>

#include "cpp_source.h"
#include "pbm.h"
#include "standard_output.h"

namespace {

// Must stay negative: callers take any status of 0 or more as the end of the run.
constexpr int go_on = -1;
constexpr int exit_success = 0;
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

// The message for the option getopt_long just refused, unknown or without its value.
std::string unknown_option_message(char* const* argv) {
    return std::string("unknown option, or one without its value: ") + argv[optind - 1] +
           " (see --help)";
}

// Empty when exactly one operand follows the options; otherwise the message.
std::string one_operand_problem(int argc, const char* what) {
    // After the option loop optind is the index of the first operand. With argc 3 and optind 1
    // there are two operands, which is refused.
    if (optind + 1 == argc) {
        return "";
    }
    return optind == argc ? std::string("no ") + what + " given (see --help)"
                          : std::string("one ") + what + " at a time (see --help)";
}

// The results of fputs aren't looked at, so this check after the last output is what turns a
// failed write into exit status 1.
int finish_output(const ProblemReport& report) {
    std::string error;
    if (!standard_output_written(error)) {
        report(error);
        return exit_failure;
    }
    return exit_success;
}

// The one input file after the options, and the name (unless --name gave one) that the tool
// makes of it; empty, or the message when either is wrong.
std::string take_input_and_name(int argc, char* const* argv, const SourceTool& tool,
                                SourceToolArguments& arguments) {
    // This has to come before argv[optind] is read: without an operand that entry is the null
    // pointer ending argv, from which no string may be made.
    if (std::string problem = one_operand_problem(argc, tool.what); !problem.empty()) {
        return problem;
    }
    arguments.input = argv[optind];
    // An empty name stands for "not given", so --name with an empty value gets the default as
    // well.
    if (arguments.name.empty()) {
        arguments.name =
            tool.default_name(arguments.input == standard_input_name ? "stdin" : arguments.input);
    }
    // The default name passes through the same test as a given one.
    return is_cpp_identifier(arguments.name) ? ""
                                             : "--name takes a C++ identifier: " + arguments.name;
}

}  // namespace

int parse_source_tool_arguments(int argc, char** argv, const SourceTool& tool,
                                SourceToolArguments& arguments, const OwnOption& own_option) {
    // Silences getopt_long's own messages, so that a refused option gives just the line reported
    // below.
    opterr = 0;
    int c;
    while ((c = getopt_long(argc, argv, tool.short_options, tool.long_options, nullptr)) != -1) {
        std::string problem;
        switch (c) {
            case 'h':
                std::fputs(tool.help_text, stdout);
                // Ends the run at once: options after --help aren't looked at, and neither a
                // missing input nor a bad name is reported.
                return finish_output(tool.report);
            case 'n':
                arguments.name = optarg;
                break;
            case 'o':
                arguments.output = optarg;
                break;
            case '?':
                problem = unknown_option_message(argv);
                break;
            default:
                // An empty own_option tests false, so a tool without a handler reports the code as
                // unknown instead of calling an empty function, which would throw.
                problem = own_option ? own_option(c, optarg) : unknown_option_message(argv);
                break;
        }
        if (!problem.empty()) {
            tool.report(problem);
            return exit_usage;
        }
    }
    // Done after the loop because --name, or an option the default name depends on, may follow the
    // others.
    if (const std::string problem = take_input_and_name(argc, argv, tool, arguments);
        !problem.empty()) {
        tool.report(problem);
        return exit_usage;
    }
    return go_on;
}

std::string input_name(const std::string& input) {
    return input == standard_input_name ? "standard input" : input;
}

bool read_tool_input(const std::string& input, size_t max_bytes, std::string& bytes,
                     std::string& error) {
    FileReadLimit limit;
    limit.max_bytes = max_bytes;
    limit.standard_input_by_dash = true;
    FileReadProblem problem;
    if (!read_file(input, bytes, problem, limit)) {
        error = problem.action + " " + input_name(input) + ": " + problem.reason;
        return false;
    }
    return true;
}

int write_source(const std::string& output, const std::string& source,
                 const ProblemReport& report) {
    // An empty path means standard output, which is also what a run without --output leaves here.
    if (output.empty()) {
        std::fputs(source.c_str(), stdout);
        return finish_output(report);
    }
    std::string error;
    if (!write_file_atomically(output, source, error)) {
        report(error);
        return exit_failure;
    }
    return exit_success;
}
