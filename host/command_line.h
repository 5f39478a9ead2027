// The command line typed in the launching terminal.
#pragma once

#include <cstdint>

constexpr int32_t command_buffer_capacity = 256;

// Zero-terminated; holds at most 255 printable ASCII characters.
extern char command_buffer[command_buffer_capacity];
// The length of the text, which is also the position of its terminating zero.
extern int32_t command_buffer_index;
