#include "terminal.h"

#include <fcntl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "command_line.h"

namespace {

constexpr int32_t poll_timeout_microseconds = 10000;

// The signals whose default action ends the program, after which the user would otherwise
// get the terminal back without echo: the keys and kill's, a reader of standard output gone
// away (SIGPIPE), timers and limits (SIGALRM, SIGXCPU, a supervisor's SIGUSR1), the faults
// of a crash. SIGKILL cannot be caught; the real-time signals are added at run time.
constexpr int restoring_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,  SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Runs a handler for the faults of a stack overflow (infinite recursion in a draw
// function) where the overflowed stack has no room left.
alignas(16) char alternate_stack[64 * 1024];

// Everything below is read by the signal handlers as well.
termios user_settings;
termios working_settings;
bool terminal_saved = false;
// The terminal holds working_settings as far as this program knows.
volatile sig_atomic_t terminal_switched = 0;
// Given back for good: nothing switches it again.
volatile sig_atomic_t terminal_released = 0;
bool input_ended = false;

// A handler that runs between a failed call and the caller's look at errno must not
// change what the caller sees.
class ErrnoKept {
  public:
    ErrnoKept() : saved_(errno) {}
    ~ErrnoKept() { errno = saved_; }
    ErrnoKept(const ErrnoKept&) = delete;
    ErrnoKept& operator=(const ErrnoKept&) = delete;

  private:
    int saved_;
};

// Changing the terminal from a background process group raises SIGTTOU, which would stop
// the program. A terminal that is not the controlling one (no group) raises nothing.
bool in_foreground() {
    const pid_t group = tcgetpgrp(STDIN_FILENO);
    return group < 0 || group == getpgrp();
}

// Async-signal-safe, like everything the handlers call.
void switch_terminal() {
    if (terminal_saved && terminal_released == 0 && terminal_switched == 0 && in_foreground() &&
        tcsetattr(STDIN_FILENO, TCSANOW, &working_settings) == 0) {
        terminal_switched = 1;
    }
}

// From the foreground only; a background job leaves the terminal to the job that has it.
void give_terminal_back() {
    if (terminal_saved && in_foreground()) {
        tcsetattr(STDIN_FILENO, TCSANOW, &user_settings);
    }
    terminal_switched = 0;
}

// Keys typed ahead for this program would otherwise run as commands in the shell.
void give_terminal_back_for_good() {
    terminal_released = 1;
    give_terminal_back();
    if (terminal_saved && in_foreground()) {
        tcflush(STDIN_FILENO, TCIFLUSH);
    }
}

void set_handler(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags | SA_ONSTACK;
    sigaction(signal_number, &action, nullptr);
}

void (*current_handler(int signal_number))(int) {
    struct sigaction current {};
    sigaction(signal_number, nullptr, &current);
    return (current.sa_flags & SA_SIGINFO) != 0 ? nullptr : current.sa_handler;
}

bool ignored(int signal_number) {
    return current_handler(signal_number) == SIG_IGN;
}

void restore_and_reraise(int signal_number) {
    const ErrnoKept errno_kept;
    give_terminal_back_for_good();
    // SA_RESETHAND has put the default action back, and the signal stays blocked
    // until this handler returns, so it then ends the program as it would have.
    raise(signal_number);
}

// The suspend key: the user's shell gets its terminal back while the program is stopped,
// and the program switches it again as soon as it runs on, whether it was stopped or
// not: in a process group without a parent shell (a terminal's own program) the kernel
// discards the stop.
void suspend_with_terminal_given_back(int) {
    const ErrnoKept errno_kept;
    give_terminal_back();
    set_handler(SIGTSTP, SIG_DFL, 0);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    sigset_t before;
    pthread_sigmask(SIG_UNBLOCK, &suspend, &before);
    raise(SIGTSTP);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    set_handler(SIGTSTP, suspend_with_terminal_given_back, 0);
    switch_terminal();
}

// Continued after a stop that passed no handler (SIGSTOP): the shell may have put its
// own settings back meanwhile, so the next pass in the foreground switches again.
void forget_switch(int) {
    terminal_switched = 0;
}

// Every signal of restoring_signals, then the real-time ones.
template <typename Visit>
void for_each_restoring_signal(Visit visit) {
    for (const int signal_number : restoring_signals) {
        visit(signal_number);
    }
#if defined(SIGRTMIN) && defined(SIGRTMAX)
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
        visit(signal_number);
    }
#endif
}

void use_alternate_stack() {
    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    sigaltstack(&stack, nullptr);
}

void catch_signals() {
    use_alternate_stack();
    for_each_restoring_signal([](int signal_number) {
        // A signal ignored from the start (nohup, a background job) stays ignored, and one
        // that the program or a library handles stays theirs.
        if (current_handler(signal_number) == SIG_DFL) {
            set_handler(signal_number, restore_and_reraise, SA_RESETHAND);
        }
    });
    if (!ignored(SIGTSTP)) {
        set_handler(SIGTSTP, suspend_with_terminal_given_back, 0);
    }
    set_handler(SIGCONT, forget_switch, SA_RESTART);
}

void put_back_default_handlers() {
    for_each_restoring_signal([](int signal_number) {
        if (current_handler(signal_number) == restore_and_reraise) {
            set_handler(signal_number, SIG_DFL, 0);
        }
    });
    if (!ignored(SIGTSTP)) {
        set_handler(SIGTSTP, SIG_DFL, 0);
    }
    set_handler(SIGCONT, SIG_DFL, 0);
}

timeval timeout_of(int32_t microseconds) {
    const int32_t wait = microseconds < 0 ? 0 : microseconds;
    return timeval{wait / 1000000, static_cast<suseconds_t>(wait % 1000000)};
}

void wait_for(int32_t microseconds) {
    timeval timeout = timeout_of(microseconds);
    select(0, nullptr, nullptr, nullptr, &timeout);
}

// Only an ended input or a descriptor that cannot be watched or read ends the reading;
// an interrupted call or a passing shortage of memory do not.
bool input_error_is_final(int error) {
    return error != EINTR && error != EAGAIN && error != ENOMEM;
}

// Called once per pass: one system call while the terminal is given back, none while
// it is switched.
bool may_read_terminal() {
    if (!terminal_saved || terminal_switched != 0) {
        return true;
    }
    switch_terminal();
    return terminal_switched != 0;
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

void setup_terminal() {
    if (terminal_saved || tcgetattr(STDIN_FILENO, &user_settings) != 0) {
        return;
    }
    working_settings = user_settings;
    working_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    terminal_saved = true;
    catch_signals();
    // exit() from anywhere (the window library's handler of a lost X connection calls
    // it) passes no signal handler.
    std::atexit(restore_terminal);
    switch_terminal();
}

int read_terminal_byte() {
    return read_terminal_byte_within(poll_timeout_microseconds);
}

int read_terminal_byte_within(int32_t microseconds) {
    // An ended input is reported readable at once on every call; waiting instead
    // keeps the loop from spinning through frames on a whole core. A read from the
    // background would stop the program.
    if (input_ended || !may_read_terminal()) {
        wait_for(microseconds);
        return -1;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(STDIN_FILENO, &readable);
    timeval timeout = timeout_of(microseconds);
    const int ready = select(STDIN_FILENO + 1, &readable, nullptr, nullptr, &timeout);
    if (ready == 0) {
        return -1;
    }
    // A descriptor that select cannot watch (standard input closed) would fail at
    // once on every pass, just like an ended input.
    if (ready < 0) {
        input_ended = input_error_is_final(errno);
        return -1;
    }
    // Straight from the descriptor, one byte: a stdio buffer would hide the rest of a
    // paste from select until the next key arrives.
    unsigned char byte = 0;
    const ssize_t count = read(STDIN_FILENO, &byte, 1);
    if (count == 1) {
        return byte;
    }
    if (count == 0 || input_error_is_final(errno)) {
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

void restore_terminal() {
    if (!terminal_saved || terminal_released != 0) {
        return;
    }
    // Released first: a stop or continue from here on switches nothing again, also one
    // that comes before the handlers are back to their defaults.
    give_terminal_back_for_good();
    put_back_default_handlers();
}
