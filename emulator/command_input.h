// The command line as the emulator library's users see it.
#pragma once

#include "emulator.h"

// Edits the command line with one byte as if it were typed in the terminal; a line
// entered with Enter is printed as the terminal's are and handed to on_command.
void type_command_byte(int byte, const EmulatorHandlers& handlers);
