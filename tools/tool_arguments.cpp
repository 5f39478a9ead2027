#include "tool_arguments.h"

#include <getopt.h>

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
