#pragma once

#include <string>

// One line on standard error, after the program's name.
void report_error(const std::string& line);
