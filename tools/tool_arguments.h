// The command-line words that the file tools (scene-to-cpp, image-to-bitmap, bdf-to-font)
// refuse alike: an option that getopt_long did not take, and other than one input file.
#pragma once

#include <string>

// The message for the option getopt_long just refused, unknown or without its value.
std::string unknown_option_message(char* const* argv);

// Empty when exactly one operand follows the options; otherwise the message, naming what the
// tool takes ("picture", "font", "scene file").
std::string one_operand_problem(int argc, const char* what);
