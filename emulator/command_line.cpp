/*
 * Edits one global line whose length and terminating zero move together, so it can be read as a C
 * string after each call. Terminal bytes change it step by step; set_command_line replaces it
 * whole.
 */
#include "command_line.h"

#include <algorithm>
#include <cstring>

char command_buffer[command_buffer_capacity];
int32_t command_buffer_index;

namespace {

constexpr int32_t longest_line = command_buffer_capacity - 1;

void submit_line(std::FILE* out) {
    std::fprintf(out, "Command entered: %s\n", command_buffer);
    // A script reading through a pipe sees each command as it is entered, and a
    // killed program loses none that it already took.
    std::fflush(out);
    // Emptied only after printing; a CR followed by LF submits twice, the second time an empty
    // line.
    command_buffer_index = 0;
    command_buffer[0] = 0;
}

void erase_last_character() {
    if (command_buffer_index > 0) {
        --command_buffer_index;
        command_buffer[command_buffer_index] = 0;
    }
}

void append_character(char c) {
    // Stops at 255 characters, which leaves the last element for the zero; further ones are
    // dropped.
    if (command_buffer_index < longest_line) {
        command_buffer[command_buffer_index] = c;
        ++command_buffer_index;
        command_buffer[command_buffer_index] = 0;
    }
}

}  // namespace

void handle_command_byte(int c, std::FILE* out) {
    if (c == '\n' || c == '\r') {
        submit_line(out);
    } else if (c == 8 || c == 127) {
        erase_last_character();
    } else if (c >= 32 && c <= 126) {
        append_character(static_cast<char>(c));
    }
}

void set_command_line(const std::string& text) {
    // A text of 300 bytes keeps its first 255, and the zero goes to index 255.
    const size_t length = std::min(text.size(), static_cast<size_t>(longest_line));
    std::memcpy(command_buffer, text.data(), length);
    command_buffer[length] = 0;
    command_buffer_index = static_cast<int32_t>(length);
}
