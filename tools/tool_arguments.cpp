#include "tool_arguments.h"

#include <getopt.h>

#include "cpp_source.h"

std::string unknown_option_message(char* const* argv) {
    return std::string("unknown option, or one without its value: ") + argv[optind - 1] +
           " (see --help)";
}

std::string one_operand_problem(int argc, const char* what) {
    if (optind + 1 == argc) {
        return "";
    }
    return optind == argc ? std::string("no ") + what + " given (see --help)"
                          : std::string("one ") + what + " at a time (see --help)";
}

std::string take_input_and_name(int argc, char* const* argv, const char* what,
                                const std::function<std::string(const std::string&)>& default_name,
                                std::string& input, std::string& name) {
    if (std::string problem = one_operand_problem(argc, what); !problem.empty()) {
        return problem;
    }
    input = argv[optind];
    if (name.empty()) {
        name = default_name(input);
    }
    return is_cpp_identifier(name) ? "" : "--name takes a C++ identifier: " + name;
}
