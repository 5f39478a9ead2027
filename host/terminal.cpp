#include "terminal.h"

#include <sys/select.h>

// Placeholder until the command line lands: only the loop's 10 ms pacing.
void setup_terminal(termios&) {}

void poll_terminal() {
    timeval timeout{0, 10000};
    select(0, nullptr, nullptr, nullptr, &timeout);
}

void restore_terminal(const termios&) {}
