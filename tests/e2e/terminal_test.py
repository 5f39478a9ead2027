"""The terminal that starts the emulator: its modes while the program runs and after every
way out, and the command lines that reach standard output.

The program runs either as its terminal's own session leader, as under `xterm -e` or
`setsid` (its process group has no parent shell, so the kernel discards its stops), or as
a job of an interactive shell, which can stop it, move it to the background and back."""

import os
import select
import signal
import sys
import termios
import time
import unittest

import harness

LFLAG = 3  # index of c_lflag in a termios attribute list


def changed_mode(settings):
    """The settings the program should run with: only canonical mode and echo cleared."""
    changed = list(settings)
    changed[LFLAG] &= ~(termios.ICANON | termios.ECHO)
    return changed


class TerminalTest(harness.EmulatorTestCase):
    def launch_in_changed_mode(self):
        emulator = self.launch()
        original = emulator.settings_at_start
        self.assertTrue(original[LFLAG] & termios.ICANON and original[LFLAG] & termios.ECHO)
        window = self.client.find_window()
        # The terminal is switched before the window is created.
        self.assertEqual(emulator.terminal_settings(), changed_mode(original))
        return emulator, window, original

    def test_echo_and_canonical_mode_off_while_running_restored_after_close(self):
        emulator, window, original = self.launch_in_changed_mode()
        self.close_and_expect_exit(emulator, window)
        self.assertEqual(emulator.terminal_settings(), original)

    def test_terminal_restored_when_a_signal_ends_the_program(self):
        def interrupt_key(emulator):
            emulator.type(b"\x03")

        def quit_key(emulator):
            emulator.type(b"\x1c")

        def kill_with(number):
            return lambda emulator: os.kill(emulator.pid, number)

        def reader_goes_away(emulator):
            emulator.close_output()
            emulator.type(b"x\r")

        cases = [("interrupt key", interrupt_key, signal.SIGINT),
                 ("quit key", quit_key, signal.SIGQUIT),
                 ("terminate", kill_with(signal.SIGTERM), signal.SIGTERM),
                 ("hang-up", kill_with(signal.SIGHUP), signal.SIGHUP),
                 ("abort", kill_with(signal.SIGABRT), signal.SIGABRT),
                 ("reader of the output gone", reader_goes_away, signal.SIGPIPE)]
        cases += [("fault " + signal.Signals(number).name, kill_with(number), number)
                  for number in (signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE, signal.SIGILL)]
        # Timers, limits, supervisors and debuggers: every other signal whose default action
        # ends a process.
        others = [signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGXCPU,
                  signal.SIGXFSZ, signal.SIGVTALRM, signal.SIGPROF, signal.SIGTRAP,
                  signal.SIGSYS, signal.SIGIO, signal.SIGPWR, signal.SIGSTKFLT,
                  signal.SIGRTMIN, signal.SIGRTMIN + 5, signal.SIGRTMAX]
        cases += [("signal %d" % number, kill_with(number), number) for number in others]
        for case, end_it, expected_signal in cases:
            with self.subTest(case):
                emulator, _window, original = self.launch_in_changed_mode()
                end_it(emulator)
                status = emulator.wait(timeout=5)
                self.assertEqual(status, -expected_signal,
                                 "ended by " + harness.signal_name(status))
                self.assertEqual(emulator.terminal_settings(), original)

    def test_terminal_restored_when_a_draw_function_overflows_the_stack(self):
        emulator = self.launch(program=harness.event_app_path())
        original = emulator.settings_at_start
        self.client.find_window(harness.EVENT_APP_TITLE)
        self.assertEqual(emulator.terminal_settings(), changed_mode(original))
        emulator.type(b"overflow\r")
        status = emulator.wait(timeout=10)
        self.assertEqual(status, -signal.SIGSEGV, "ended by " + harness.signal_name(status))
        self.assertEqual(emulator.terminal_settings(), original)

    def test_terminal_restored_when_the_x_connection_is_lost(self):
        def kill_the_client(test, window):
            test.client.xdotool("windowkill", window)

        def stop_the_server(test, _window):
            test.client.close()
            test.server.stop()

        for case, lose_it in [("client killed", kill_the_client),
                              ("X server ended", stop_the_server)]:
            with self.subTest(case):
                emulator, window, original = self.launch_in_changed_mode()
                lose_it(self, window)
                self.assertEqual(emulator.wait(timeout=5), 1, emulator.error_output())
                self.assertEqual(emulator.terminal_settings(), original)

    def test_suspend_key_without_a_parent_shell_keeps_the_terminal_switched(self):
        # The kernel discards the stop, so the program runs on and must still have its
        # keys at once and unechoed; an interrupted wait for input does not end the input.
        emulator, window, original = self.launch_in_changed_mode()
        for _ in range(5):
            emulator.type(b"\x1a")
            time.sleep(0.05)
        self.assertTrue(harness.wait_until(
            lambda: emulator.terminal_settings() == changed_mode(original), timeout=3),
            "the terminal was left in canonical mode with echo")
        self.assertNotEqual(emulator.process_state(), "T")
        for _ in range(50):  # each interrupts the program's wait for input
            os.kill(emulator.pid, signal.SIGCONT)
        emulator.type(b"after\r")
        self.assertEqual(emulator.read_line(), "Command entered: after")
        self.assertEqual(select.select([emulator.master], [], [], 0.2)[0], [],
                         "the terminal echoed typed text")
        self.close_and_expect_exit(emulator, window)
        self.assertEqual(emulator.terminal_settings(), original)

    def test_keys_typed_ahead_do_not_reach_the_shell(self):
        emulator, window, original = self.launch_in_changed_mode()
        # The program takes one byte a pass: most of this is still unread when it ends.
        emulator.type(b"x" * 3000 + b"\recho typed ahead\r")
        self.close_and_expect_exit(emulator, window)
        self.assertEqual(harness.pending_input(emulator.terminal), 0)
        self.assertEqual(emulator.terminal_settings(), original)

    def test_continue_signals_during_shut_down_leave_the_terminal_restored(self):
        # A continue signal (the shell's fg after a stop during shut-down) that arrives
        # after the settings have been given back must not switch them again.
        for attempt in range(5):
            with self.subTest(attempt=attempt):
                emulator, window, original = self.launch_in_changed_mode()
                self.client.close_window(window)
                while emulator.process.poll() is None:
                    try:
                        os.kill(emulator.pid, signal.SIGCONT)
                    except ProcessLookupError:
                        break
                self.assertEqual(emulator.wait(timeout=5), 0)
                self.assertEqual(emulator.terminal_settings(), original)

    def test_typed_and_pasted_text_arrives_as_lines_at_once(self):
        emulator, window, _original = self.launch_in_changed_mode()
        for key in ["a", "b", "\x7f", "c", "\r"]:  # typed one key at a time
            emulator.type(key)
            time.sleep(0.05)
        self.assertEqual(emulator.read_line(), "Command entered: ac")
        emulator.type("first line\rsecond\r\n\x1b[Aé\n")  # pasted in one piece
        self.assertEqual([emulator.read_line() for _ in range(4)],
                         ["Command entered: first line", "Command entered: second",
                          "Command entered: ", "Command entered: [A"])
        self.assertIsNone(emulator.wait(timeout=0), "lines arrive while the program runs")
        self.assertEqual(select.select([emulator.master], [], [], 0.2)[0], [],
                         "the terminal echoed typed text")
        self.close_and_expect_exit(emulator, window)

    def test_little_cpu_once_standard_input_has_ended(self):
        for stdin in ["devnull", "closed"]:
            with self.subTest(stdin):
                emulator = self.launch(stdin)
                window = self.client.find_window()
                time.sleep(0.5)  # past start-up and the first tick
                before, started = emulator.cpu_seconds(), time.monotonic()
                time.sleep(2)
                used, elapsed = emulator.cpu_seconds() - before, time.monotonic() - started
                print("stdin %s: %.2f CPU seconds in %.2f s" % (stdin, used, elapsed),
                      file=sys.stderr)
                # Paced at 10 ms a pass the program uses a fraction of one core; spinning
                # without the wait it takes several.
                self.assertLess(used, 1.0)
                self.close_and_expect_exit(emulator, window)


class JobControlTest(harness.EmulatorTestCase):
    """The program as a job of an interactive shell."""

    def start_job(self, shell="bash"):
        shell = self.start_shell(shell)
        user = shell.terminal_settings()
        pid = shell.start_emulator()
        window = self.client.find_window()
        self.assertTrue(harness.wait_until(
            lambda: shell.terminal_settings() == changed_mode(user), timeout=3))
        return shell, user, pid, window

    def suspend_and_continue_in_background(self, shell, user, pid):
        shell.type(b"\x1a")
        self.assertEqual(harness.wait_until(lambda: harness.process_state(pid) == "T",
                                            timeout=3), True, "the suspend key did not stop it")
        self.assertEqual(shell.terminal_settings(), user, "not given back while stopped")
        shell.type("bg\n")
        self.assertTrue(harness.wait_until(lambda: harness.process_state(pid) in ("R", "S"),
                                           timeout=3), "bg did not continue it")
        time.sleep(0.3)  # a change of the terminal from the background would stop it now
        self.assertIn(harness.process_state(pid), ("R", "S"), shell.read_output())
        self.assertEqual(shell.terminal_settings(), user)

    def expect_ended(self, shell, pid):
        ended = harness.wait_until(lambda: harness.process_state(pid) in (None, "Z"),
                                   timeout=5)
        self.assertTrue(ended, "still there, state %s; the shell says: %s"
                        % (harness.process_state(pid), shell.read_output()))

    # bash puts its own settings back when a job stops, dash does not: with dash only the
    # program gives them back.
    SHELLS = ["bash", "dash"]

    def test_suspended_then_brought_back_switches_the_terminal_again(self):
        for shell_name in self.SHELLS:
            with self.subTest(shell_name):
                shell, user, pid, window = self.start_job(shell_name)
                self.suspend_and_continue_in_background(shell, user, pid)
                shell.type("fg\n")
                self.assertTrue(harness.wait_until(
                    lambda: shell.terminal_settings() == changed_mode(user), timeout=3),
                    "back in the foreground with the terminal line-buffered and echoing")
                shell.type(b"back\r")
                time.sleep(0.5)  # one byte a pass; keys still unread at the end are discarded
                self.client.close_window(window)
                self.expect_ended(shell, pid)
                self.assertEqual(shell.terminal_settings(), user)
                with open(os.path.join(shell.folder, "out")) as out:
                    self.assertEqual(out.read(), "Command entered: back\n")

    def test_a_background_job_ends_when_killed_or_closed(self):
        def kill_from_the_shell(shell, pid, window):
            shell.type("kill %1\n")

        def kill_from_elsewhere(shell, pid, window):
            os.kill(pid, signal.SIGTERM)

        def close_the_window(shell, pid, window):
            self.client.close_window(window)

        for shell_name in self.SHELLS:
            for case, end_it in [("kill %1", kill_from_the_shell),
                                 ("kill PID", kill_from_elsewhere),
                                 ("window closed", close_the_window)]:
                with self.subTest(shell=shell_name, case=case):
                    shell, user, pid, window = self.start_job(shell_name)
                    self.suspend_and_continue_in_background(shell, user, pid)
                    said_before = len(shell.read_output())
                    end_it(shell, pid, window)
                    self.expect_ended(shell, pid)
                    self.assertNotIn("Stopped", shell.read_output(wait=0.2)[said_before:])
                    self.assertEqual(shell.terminal_settings(), user)

if __name__ == "__main__":
    unittest.main()
