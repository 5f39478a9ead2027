"""What the window shows: the library's own rendering of the demo picture, pixel for
pixel, with the command line typed in the terminal appearing at the update ticks."""

import sys
import time
import unittest

import harness

# A change to the command line made right after a tick must not show for most of the
# 500 ms until the next one, and must show at that next tick, well before the one after.
STILL_OLD_FOR = 0.35
SHOWN_WITHIN = 0.95


class PictureTest(harness.EmulatorTestCase):
    def test_demo_picture_shows_within_about_a_second(self):
        emulator = self.launch()
        expected = harness.expected_picture("")
        window = self.client.find_window()
        # Until the first tick uploads a frame the texture shows black, never noise.
        first = self.client.picture(window)
        self.assertTrue(first.count(harness.DARK) == first.width * first.height
                        or first == expected, "the window shows neither black nor the picture")
        self.wait_for_picture(window, expected, timeout=1.5 - (time.monotonic() - emulator.started))
        print("demo picture %.3f s after start" % (time.monotonic() - emulator.started),
              file=sys.stderr)
        self.close_and_expect_exit(emulator, window)

    def test_command_line_changes_show_from_the_next_tick_on(self):
        emulator, window = self.launch_with_window()
        self.wait_for_picture(window, harness.expected_picture(""), timeout=2)
        # Every tick draws the same picture until the line changes, so a tick is seen
        # only as a change: the first key gives the first one to count from.
        emulator.type("A")
        self.wait_for_picture(window, harness.expected_picture("A"), timeout=1.5)
        tick_seen, shown = time.monotonic(), "A"
        steps = [("a key", "b", "Ab", None), ("backspace", "\x7f", "A", None),
                 ("enter", "\r", "", "Command entered: A")]
        for step, keys, line, printed in steps:
            with self.subTest(step):
                self.assertNotEqual(harness.expected_picture(shown),
                                    harness.expected_picture(line), "a step that shows nothing")
                emulator.type(keys)
                if printed is not None:
                    self.assertEqual(emulator.read_line(timeout=STILL_OLD_FOR), printed,
                                     "the line is printed at once, not at the tick")
                self.assert_unchanged_until(window, harness.expected_picture(shown),
                                            tick_seen + STILL_OLD_FOR)
                self.wait_for_picture(window, harness.expected_picture(line),
                                      tick_seen + SHOWN_WITHIN - time.monotonic())
                print("%s showed %.3f s after the tick before it"
                      % (step, time.monotonic() - tick_seen), file=sys.stderr)
                tick_seen, shown = time.monotonic(), line
        self.close_and_expect_exit(emulator, window)

    def assert_unchanged_until(self, window, picture, deadline):
        while time.monotonic() < deadline:
            actual = self.client.picture(window)
            if actual != picture:
                self.fail_with_pictures(actual, picture, "before the next tick")
            time.sleep(0.02)

    def test_resizing_stretches_the_picture(self):
        emulator, window = self.launch_with_window()
        expected = harness.expected_picture("")
        self.wait_for_picture(window, expected, timeout=2)
        for width, height in [(800, 600), (700, 450), (400, 300)]:
            with self.subTest(size=(width, height)):
                self.client.resize_window(window, width, height)
                self.assertTrue(harness.wait_until(
                    lambda: self.client.size(window) == (width, height), timeout=2))
                self.wait_for_stretched(window, expected, width, height)
        self.close_and_expect_exit(emulator, window)

    def wait_for_stretched(self, window, expected, width, height):
        stretched = expected.stretched(width, height)
        if width % harness.DISPLAY_WIDTH == 0 and height % harness.DISPLAY_HEIGHT == 0:
            self.wait_for_picture(window, stretched, timeout=2)
            return
        # Where a pixel centre falls on a texel edge the sampler may take either texel.
        def nearly_stretched():
            picture = self.client.picture(window)
            if picture.width != width or picture.count(harness.NOT_BLACK_OR_WHITE):
                return False
            return len(picture.differences(stretched)) < 0.01 * width * height
        self.assertTrue(harness.wait_until(nearly_stretched, timeout=2, interval=0.05),
                        "the stretched picture is not black and white or not scaled")


if __name__ == "__main__":
    unittest.main()
