"""The emulator's window: found by its title, 400 x 300, and closing it ends the program."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

import harness


class WindowTest(harness.EmulatorTestCase):
    def test_window_is_titled_and_closing_it_exits_with_status_0(self):
        emulator, window = self.launch_with_window()
        self.assertEqual(self.client.windows_titled(harness.WINDOW_TITLE), [window])
        self.assertEqual(self.client.size(window),
                         (harness.DISPLAY_WIDTH, harness.DISPLAY_HEIGHT))
        self.assertIsNone(emulator.wait(timeout=0.5), "the program ended on its own")
        seconds = self.close_and_expect_exit(emulator, window, timeout=3)
        self.assertIsNone(emulator.read_line(timeout=0), "nothing was typed, nothing printed")
        print("exit %.3f s after the close" % seconds, file=sys.stderr)

    def test_without_a_display_one_line_and_status_1(self):
        name = harness.unserved_display_name()
        for case, options in [("DISPLAY names no server", {}),
                              ("DISPLAY unset", {"env_display": False})]:
            with self.subTest(case):
                emulator = self.launch(display=name, **options)
                before = emulator.settings_at_start
                self.assertEqual(emulator.wait(timeout=5), 1)
                message = emulator.error_output()
                self.assertEqual(message.count("\n"), 1, message)
                self.assertIn("display", message)
                if options == {}:
                    self.assertIn(name, message)
                self.assertIsNone(emulator.read_line(timeout=0))
                self.assertEqual(emulator.terminal_settings(), before,
                                 "the terminal is not touched when there is no display")

    def test_window_start_up_failures_are_one_line_and_status_1(self):
        def without_glx():
            return self.start_x_server(arguments=["-extension", "GLX"]).name, "no GLX"

        def refusing_the_window():
            refusing = harness.RefusingServer(self.start_x_server())
            self.addCleanup(refusing.stop)
            return refusing.name, "refused the window's connection"

        for case, server in [("no GLX", without_glx), ("refused", refusing_the_window)]:
            with self.subTest(case):
                name, reason = server()
                emulator = self.launch(display=name)
                before = emulator.settings_at_start
                self.assertEqual(emulator.wait(timeout=10), 1)
                message = emulator.error_output()
                self.assertEqual(message.count("\n"), 1, message)
                self.assertIn(name, message)
                self.assertIn(reason, message)
                self.assertEqual(emulator.terminal_settings(), before)

    def test_x_connection_of_the_display_check_stays_open_until_the_window_exists(self):
        # An X server that resets when its last client leaves (Xvfb does) refuses the
        # window library's connection while it resets, and the window library then
        # aborts: the check's connection must not be closed before the window's is made.
        if subprocess.run(["strace", "-o", os.devnull, "true"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode != 0:
            self.skipTest("strace cannot trace a program on this machine")
        folder = tempfile.mkdtemp(prefix="display-emulator-trace-")
        log = os.path.join(folder, "calls")
        emulator, window = self.launch_with_window(
            stdin="devnull", program="strace",
            arguments=["-f", "-e", "trace=connect,close", "-o", log, harness.emulator_path()])
        self.close_and_expect_exit(emulator, window)
        with open(log) as calls:
            lines = calls.read().splitlines()
        os.unlink(log)
        os.rmdir(folder)
        x_connects = [(i, int(found.group(1))) for i, line in enumerate(lines)
                      for found in [re.search(r"connect\((\d+), .*X11-unix.*\) = 0", line)]
                      if found]
        self.assertGreaterEqual(len(x_connects), 2, "\n".join(lines))
        (check, check_descriptor), (opened, _) = x_connects[:2]
        closed = [line for line in lines[check + 1:opened]
                  if re.search(r"close\(%d\)" % check_descriptor, line)]
        self.assertEqual(closed, [], "the display check's connection closed before the "
                         "window's was made")


if __name__ == "__main__":
    unittest.main()
