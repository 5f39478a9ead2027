// The launching terminal: switched to unbuffered input without echo while the
// emulator runs, polled once per pass of the host loop.
#pragma once

#include <cstdint>

// Puts /dev/null on each of descriptors 0 to 2 that is closed, so that no file opened
// later (the window library's connection to the X server) lands there and has its
// bytes taken as keys or overwritten with command lines. Called first of all.
void hold_standard_descriptors();

// Saves the settings of the terminal on standard input and clears its canonical mode and
// echo. They are given back on every way out (restore_terminal, exit(), the fatal signals,
// which still end the program) and while the program is stopped; the terminal is changed
// only from the foreground, so a background job is never stopped for it. Standard input
// that is not a terminal is left alone.
void setup_terminal();

// Waits at most 10 ms for standard input and edits the command line with at most one
// byte. Once the input has ended it only waits, so that the loop keeps its pace.
void poll_terminal();

// The waiting and reading of poll_terminal without the editing: the byte read (0 to 255),
// or -1 when none came. Switches the terminal again when the program has come back to
// the foreground with it given back, and reads nothing while in the background.
int read_terminal_byte();
// The same with a wait of its own, in microseconds (0: only a look).
int read_terminal_byte_within(int32_t microseconds);

// The end of the run: gives the settings back for good and discards the keys typed
// ahead, which were meant for this program and not for the shell. Does nothing if
// setup_terminal saved no settings; later stops and continues switch nothing again.
void restore_terminal();
