#include "terminal.h"

#include <fcntl.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "command_line.h"

namespace {

constexpr suseconds_t poll_timeout_microseconds = 10000;

// Signals after which the user would otherwise get the terminal back without echo.
// A broken pipe comes from a reader of standard output that has gone away.
constexpr int restoring_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGABRT};

// Copies for the signal handlers, which cannot reach the caller's records.
termios settings_for_signals;
termios working_settings;
bool terminal_saved = false;
bool input_ended = false;

void restore_and_reraise(int signal_number) {
    tcsetattr(STDIN_FILENO, TCSANOW, &settings_for_signals);
    // SA_RESETHAND has put the default action back, and the signal stays blocked
    // until this handler returns, so it then ends the program as it would have.
    raise(signal_number);
}

void suspend_with_terminal_restored(int);

void catch_suspend() {
    struct sigaction action {};
    action.sa_handler = suspend_with_terminal_restored;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
}

// The suspend key: the user's shell gets its terminal back while the program is
// stopped. The raised stop stays blocked until the handler returns, then stops us.
void suspend_with_terminal_restored(int) {
    tcsetattr(STDIN_FILENO, TCSANOW, &settings_for_signals);
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
}

// Back from a stop: switch the terminal again, but only when in the foreground,
// since a background job that changes the terminal is stopped once more.
void resume_with_terminal_switched(int) {
    if (tcgetpgrp(STDIN_FILENO) == getpgrp()) {
        tcsetattr(STDIN_FILENO, TCSANOW, &working_settings);
    }
    catch_suspend();
}

void switch_terminal_again_after_stops() {
    struct sigaction current {};
    sigaction(SIGTSTP, nullptr, &current);
    if (current.sa_handler == SIG_IGN) {
        return;
    }
    catch_suspend();
    struct sigaction resume {};
    resume.sa_handler = resume_with_terminal_switched;
    sigemptyset(&resume.sa_mask);
    sigaction(SIGCONT, &resume, nullptr);
}

void restore_terminal_on_signals() {
    for (const int signal_number : restoring_signals) {
        struct sigaction current {};
        sigaction(signal_number, nullptr, &current);
        // A signal ignored from the start (nohup, a background job) stays ignored.
        if (current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = restore_and_reraise;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signal_number, &action, nullptr);
    }
}

void wait_for_poll_timeout() {
    timeval timeout{0, poll_timeout_microseconds};
    select(0, nullptr, nullptr, nullptr, &timeout);
}

}  // namespace

void hold_standard_descriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            // open takes the lowest free descriptor, which is this one.
            open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
    }
}

void setup_terminal(termios& saved) {
    if (tcgetattr(STDIN_FILENO, &saved) != 0) {
        return;
    }
    settings_for_signals = saved;
    terminal_saved = true;
    working_settings = saved;
    working_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    restore_terminal_on_signals();
    switch_terminal_again_after_stops();
    tcsetattr(STDIN_FILENO, TCSANOW, &working_settings);
}

int read_terminal_byte() {
    // An ended input is reported readable at once on every call; waiting instead
    // keeps the loop from spinning through frames on a whole core.
    if (input_ended) {
        wait_for_poll_timeout();
        return -1;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(STDIN_FILENO, &readable);
    timeval timeout{0, poll_timeout_microseconds};
    const int ready = select(STDIN_FILENO + 1, &readable, nullptr, nullptr, &timeout);
    if (ready == 0) {
        return -1;
    }
    // A descriptor that select cannot watch (standard input closed) would fail at
    // once on every pass, just like an ended input.
    if (ready < 0) {
        input_ended = errno != EINTR;
        return -1;
    }
    // Straight from the descriptor, one byte: a stdio buffer would hide the rest of a
    // paste from select until the next key arrives.
    unsigned char byte = 0;
    const ssize_t count = read(STDIN_FILENO, &byte, 1);
    if (count == 1) {
        return byte;
    }
    if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        input_ended = true;
    }
    return -1;
}

void poll_terminal() {
    const int byte = read_terminal_byte();
    if (byte >= 0) {
        handle_command_byte(byte, stdout);
    }
}

void restore_terminal(const termios& saved) {
    if (terminal_saved) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
}
