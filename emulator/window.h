// The emulator's window loop.
#pragma once

#include "emulator.h"

// Opens the window and runs until it is closed; the exit status.
int run_window(const EmulatorOptions& options, const EmulatorHandlers& handlers);
