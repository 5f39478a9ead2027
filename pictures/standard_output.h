// What a program prints on standard output (its help, its version, a list, a source file)
// is checked like every file it writes: a full disk or a closed pipe is one line on standard
// error and exit status 1, never a silent success.
#pragma once

#include <string>

// Flushes standard output: true when everything printed has been written, otherwise false
// and "cannot write standard output: REASON".
bool standard_output_written(std::string& error);
