// The command-line words that the file tools (scene-to-cpp, image-to-bitmap, bdf-to-font)
// refuse alike: an option that getopt_long did not take, and other than one input file.
#pragma once

#include <functional>
#include <string>

// The message for the option getopt_long just refused, unknown or without its value.
std::string unknown_option_message(char* const* argv);

// Empty when exactly one operand follows the options; otherwise the message, naming what the
// tool takes ("picture", "font", "scene file").
std::string one_operand_problem(int argc, const char* what);

// The one input file after the options into input, and into name (unless --name gave one)
// what default_name makes of it; empty, or the message when either is wrong.
std::string take_input_and_name(int argc, char* const* argv, const char* what,
                                const std::function<std::string(const std::string&)>& default_name,
                                std::string& input, std::string& name);
