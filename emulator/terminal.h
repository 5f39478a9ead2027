// The launching terminal: switched to unbuffered input without echo while the
// emulator runs, polled once per pass of the host loop.
#pragma once

#include <termios.h>

// Puts /dev/null on each of descriptors 0 to 2 that is closed, so that no file opened
// later (the window library's connection to the X server) lands there and has its
// bytes taken as keys or overwritten with command lines. Called first of all.
void hold_standard_descriptors();

// Saves the settings of the terminal on standard input into saved and clears its
// canonical mode and echo. Also gives the settings back when an interrupt, quit,
// terminate, hang-up, broken-pipe or abort signal ends the program, which then still
// ends by that signal; the suspend key gives them back while the program is stopped
// and they are switched again when it continues in the foreground. Standard input
// that is not a terminal is left alone.
void setup_terminal(termios& saved);

// Waits at most 10 ms for standard input and edits the command line with at most one
// byte. Once the input has ended it only waits, so that the loop keeps its pace.
void poll_terminal();

// The waiting and reading of poll_terminal without the editing: the byte read (0 to 255),
// or -1 when none came.
int read_terminal_byte();

// Puts back the settings that setup_terminal saved; does nothing if it saved none.
void restore_terminal(const termios& saved);
