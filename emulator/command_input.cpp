/*
 * Passes one typed byte to the line editor, copying the line first because Enter empties it before
 * on_command runs.
 */
#include "command_input.h"

#include <cstdio>

#include "command_line.h"

void type_command_byte(int byte, const EmulatorHandlers& handlers) {
    const bool enter = byte == '\n' || byte == '\r';
    const std::string line = enter ? std::string(command_buffer) : std::string();
    handle_command_byte(byte, stdout);
    if (enter && handlers.on_command) {
        handlers.on_command(line);
    }
}
