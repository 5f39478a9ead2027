// Scripted input for headless runs: before tick t (from 0), line t + 1 of the script is
// typed, byte by byte, as in the terminal, without the line's own ending. Escapes:
//   \n Enter   \b Backspace   \\ a backslash   \xNN the byte NN (two hex digits)
//   \{NAME} a press and release of the key NAME (keys.h), delivered to on_event
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "emulator.h"

struct ScriptStep {
    bool is_key = false;
    int byte = 0;            // 0 to 255, typed into the command line
    Key key = Key::unknown;  // pressed and released
};
using ScriptLine = std::vector<ScriptStep>;

// One line, without its line ending. False and a one-line reason for a bad escape.
bool parse_script_line(const std::string& text, ScriptLine& line, std::string& error);

// The lines of the file at path, the first max_lines of them only (the file is read no
// further); a "\r" before a line's "\n" is part of the ending. False and "PATH:LINE:
// reason", or the reason the file cannot be read (not a regular file, larger than 16 MiB).
bool read_input_script(const std::string& path, std::vector<ScriptLine>& lines, std::string& error,
                       size_t max_lines = SIZE_MAX);

// Types the bytes through type_command_byte and hands the keys to on_event, in order.
void type_script_line(const ScriptLine& line, const EmulatorHandlers& handlers);
