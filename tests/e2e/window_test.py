"""The emulator's window: found by its title, 400 x 300, and closing it ends the program."""

import sys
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
        server = harness.XServer()
        name = server.name
        server.stop()  # a display number that nothing answers on any more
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


if __name__ == "__main__":
    unittest.main()
