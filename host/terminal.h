// The launching terminal: switched to unbuffered input without echo while the
// emulator runs, polled once per pass of the host loop.
#pragma once

#include <termios.h>

void setup_terminal(termios& saved);
void poll_terminal();
void restore_terminal(const termios& saved);
