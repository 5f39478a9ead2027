/*
 * Adds glibc's short program name and the newline, so callers pass neither.
 */
#include "report.h"

#include <cerrno>
#include <cstdio>

void report_error(const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
}
