// The names of the pictures a headless run writes or checks: "%d" in a name stands for
// the tick's number, "%03d" (any width from 1 to 9) for it zero-padded, "%%" for a "%".
#pragma once

#include <cstdint>
#include <string>

struct TickName {
    std::string pattern;
    // Whether the name holds the tick's number, so that each tick has a picture of its own.
    bool numbered = false;
};

// False and a one-line reason for any other "%" in the pattern.
bool parse_tick_name(const std::string& pattern, TickName& name, std::string& error);

// The file name of a tick's picture; name comes from parse_tick_name.
std::string tick_file_name(const TickName& name, int64_t tick);
