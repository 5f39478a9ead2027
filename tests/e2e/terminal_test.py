"""The terminal that starts the emulator: its modes while the program runs and after every
way out, and the command lines that reach standard output."""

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
        for case, end_it, expected_signal in cases:
            with self.subTest(case):
                emulator, _window, original = self.launch_in_changed_mode()
                end_it(emulator)
                status = emulator.wait(timeout=5)
                self.assertEqual(status, -expected_signal,
                                 "ended by " + harness.signal_name(status))
                self.assertEqual(emulator.terminal_settings(), original)

    def test_terminal_given_back_while_suspended(self):
        emulator, window, original = self.launch_in_changed_mode()
        emulator.type(b"\x1a")  # the suspend key
        harness.wait_until(lambda: emulator.process_state() == "T", timeout=3)
        self.assertEqual(emulator.terminal_settings(), original)
        os.kill(emulator.pid, signal.SIGCONT)  # as the shell's fg does
        harness.wait_until(lambda: emulator.terminal_settings() == changed_mode(original),
                           timeout=3)
        self.assertNotEqual(emulator.process_state(), "T")
        self.close_and_expect_exit(emulator, window)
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


if __name__ == "__main__":
    unittest.main()
