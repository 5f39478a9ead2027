// Output and exit through semihosting: the debugger, or an emulator run with
// `-semihosting-config enable=on,target=native`, writes the text on its console and ends with
// the status. Without one attached a semihosting call stops the core, so an image that uses
// these runs only under a debugger or an emulator.
#pragma once

#include <cstdint>

namespace semihosting {

// Writes a NUL-terminated text to the host's console.
void write(const char* text);

// Ends the program: status 0 as a normal exit, any other as a failure (the emulator then exits
// with status 1).
[[noreturn]] void exit(int status);

}  // namespace semihosting
