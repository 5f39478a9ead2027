// The command line typed in the launching terminal.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

constexpr int32_t command_buffer_capacity = 256;

// Zero-terminated; holds at most 255 printable ASCII characters.
extern char command_buffer[command_buffer_capacity];
// The length of the text, which is also the position of its terminating zero.
extern int32_t command_buffer_index;

// Edits the command line with one byte from the terminal (0 to 255). Line feed and
// carriage return write "Command entered: <line>" to out, flushed, and empty the line;
// Backspace and Delete remove the last character; printable ASCII is appended while
// the line has room; every other byte is ignored.
void handle_command_byte(int c, std::FILE* out);

// Puts text on the command line as if it had been typed, for drawing a frame with a given
// line; a text longer than 255 bytes is cut there.
void set_command_line(const std::string& text);
