"""The window's options and input: zoom, grid, themes, the crisp centred picture of a
resized window, events in display coordinates, the screenshot key, the pixel inspector
and the command line of display-emulator."""

import os
import re
import subprocess
import tempfile
import time
import unittest

import harness

APP = dict(program=harness.event_app_path(), title=harness.EVENT_APP_TITLE)
SCREENSHOT = re.compile(r"display-emulator: screenshot (display-\d{4}-\d\d-\d\d-\d{6}(-\d+)?)"
                        r"\.png \((\d+) x (\d+)\), bits in \1\.pbm")


def run_without_display(arguments):
    """display-emulator with these arguments and no X display: status, output, errors."""
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    done = subprocess.run([harness.emulator_path()] + arguments, env=env, timeout=10,
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


class OptionsTest(harness.EmulatorTestCase):
    def expect_lines(self, program, expected, what):
        """The program prints exactly these lines next."""
        seen = [program.read_line(timeout=2) for _ in expected]
        self.assertEqual(seen, expected, what)

    def expect_quiet(self, program, what, stream="output"):
        read = program.read_line if stream == "output" else program.read_error_line
        self.assertIsNone(read(timeout=0.3), what)

    def test_zoom_grid_and_theme_show_the_exact_colours(self):
        self.start_x_server()
        pattern = harness.event_app_picture()
        # The picture itself must give a wrong zoom, shift or flip away.
        self.assertEqual((pattern.row(0)[0], pattern.row(36)[60], pattern.row(36)[0]),
                         (harness.LIT, harness.LIT, harness.LIT))
        rows = [pattern.row(y) for y in range(pattern.height)]
        for turned in ([row[::-1] for row in rows], rows[::-1]):
            self.assertNotEqual(b"".join(turned), pattern.pixels, "a symmetric picture")
        themes = harness.themes()
        self.assertEqual(len(themes), 8)
        # A wrong colour, a grid at zoom 2, a missing gap at 3 and 4, each shows here.
        cases = [("white", 1, False), ("oled-white", 2, True), ("oled-blue", 3, True),
                 ("oled-yellow", 4, True), ("lcd-green", 3, False), ("e-paper", 5, True),
                 ("inverted", 1, True), ("oled-yellow-blue", 3, True)]
        self.assertEqual(sorted(name for name, _, _ in cases), sorted(themes))
        for theme, zoom, grid in cases:
            with self.subTest(theme=theme, zoom=zoom, grid=grid):
                arguments = ["--theme", theme, "--scale", str(zoom)] + ["--grid"] * grid
                app, window = self.launch_with_window(display=self.server.name,
                                                      arguments=arguments, **APP)
                self.assertEqual(self.client.size(window), (61 * zoom, 37 * zoom))
                expected = harness.panel_picture(pattern, themes[theme], zoom, grid)
                self.wait_for_picture(window, expected, timeout=2)
                self.close_and_expect_exit(app, window)

    def test_display_emulator_zooms_the_demo_picture(self):
        # Zoom 3 needs a screen larger than the 1200 x 900 window.
        self.start_x_server(screen=(1280, 1024))
        demo, themes = harness.expected_picture(""), harness.themes()
        for arguments, theme, zoom, grid in [(["--scale", "2", "--grid"], "white", 2, False),
                                             (["--scale", "3", "--grid", "--theme", "e-paper"],
                                              "e-paper", 3, True)]:
            with self.subTest(arguments=arguments):
                emulator, window = self.launch_with_window(display=self.server.name,
                                                           arguments=arguments)
                self.assertEqual(self.client.size(window), (400 * zoom, 300 * zoom))
                expected = harness.panel_picture(demo, themes[theme], zoom, grid)
                self.wait_for_picture(window, expected, timeout=3)
                self.close_and_expect_exit(emulator, window)

    def test_resized_window_is_crisp_centred_and_events_are_display_pixels(self):
        app, window = self.launch_with_window(
            arguments=["--scale", "3", "--grid", "--inspect", "--theme", "lcd-green"], **APP)
        pattern, colours = harness.event_app_picture(), harness.themes()["lcd-green"]
        self.wait_for_picture(window, harness.panel_picture(pattern, colours, 3, True), 2)

        def expect_pointer(x, y, display_x, display_y, inside):
            self.client.move_pointer(window, x, y)
            place = "%d %d %s" % (display_x, display_y, "inside" if inside else "outside")
            self.expect_lines(app, ["mouse_moved " + place], "pointer at %d, %d" % (x, y))
            title = harness.EVENT_APP_TITLE
            if inside:
                lit = pattern.row(display_y)[display_x] == harness.LIT
                title += b"  x %d  y %d  %s" % (display_x, display_y, b"lit" if lit else b"dark")
            self.assertTrue(harness.wait_until(lambda: self.client.title(window) == title, 2),
                            "title %r, expected %r" % (self.client.title(window), title))
            return place

        # At zoom 3 with the grid: the gap column and row belong to the pixel before them.
        for x, y, display_x, display_y in [(0, 0, 0, 0), (2, 2, 0, 0), (3, 2, 1, 0),
                                           (14, 10, 4, 3), (182, 110, 60, 36)]:
            place = expect_pointer(x, y, display_x, display_y, True)
        for button, name in [(1, "left"), (2, "middle"), (3, "right")]:
            self.client.click(button)
            self.expect_lines(app, ["mouse_pressed %s %s" % (name, place),
                                    "mouse_released %s %s" % (name, place)], "button " + name)
        for button, steps in [(4, 1), (5, -1)]:
            self.client.click(button)
            self.expect_lines(app, ["wheel %d %s" % (steps, place)], "wheel button %d" % button)

        for keys, lines in [("Up", ["key_pressed up", "key_released up"]),
                            ("a", ["key_pressed a", "text 97", "key_released a"]),
                            ("F1", ["key_pressed f1", "key_released f1"]),
                            ("Delete", ["key_pressed delete", "text 127", "key_released delete"])]:
            self.client.press_keys(window, keys)
            self.expect_lines(app, lines, "key " + keys)
        self.client.press_keys(window, "shift+b")
        lines = [app.read_line(timeout=2) for _ in range(5)]
        self.assertIn("key_pressed b shift", lines)
        self.assertIn("text 66", lines)
        app.type("go\r")
        self.expect_lines(app, ["Command entered: go", "command go"], "a terminal command")

        self.client.move_pointer_to_screen(900, 700)
        self.expect_lines(app, ["mouse_left"], "the pointer left the window")
        self.assertTrue(harness.wait_until(
            lambda: self.client.title(window) == harness.EVENT_APP_TITLE, 2),
            "the plain title after the pointer left")

        # Each size: the largest whole zoom that fits, then where the picture lies; a
        # window too small for zoom 1 shows the top-left part. Leftovers split with the
        # odd pixel on the right and at the bottom.
        for width, height, zoom, left, top in [(200, 120, 3, 8, 4), (131, 81, 2, 4, 3),
                                               (250, 160, 4, 3, 6), (50, 30, 1, 0, 0),
                                               (61, 37, 1, 0, 0)]:
            with self.subTest(size=(width, height)):
                self.client.resize_window(window, width, height)
                self.assertTrue(harness.wait_until(
                    lambda: self.client.size(window) == (width, height), timeout=2))
                panel = harness.panel_picture(pattern, colours, zoom, True)
                expected = panel.placed(width, height, left, top, colours.gap)
                self.wait_for_picture(window, expected, timeout=2)
                corners = [(left, top, 0, 0, True)]
                if left > 0:
                    corners.append((left - 1, top, -1, 0, False))
                if left + 61 * zoom < width:
                    corners.append((left + 61 * zoom, top + 37 * zoom - 1, 61, 36, False))
                for x, y, display_x, display_y, inside in corners:
                    expect_pointer(x, y, display_x, display_y, inside)
                # Out again, before the next size can leave it outside.
                self.client.move_pointer_to_screen(900, 700)
                self.expect_lines(app, ["mouse_left"], "the pointer left the window")
        self.close_and_expect_exit(app, window)

    def test_display_emulator_discards_window_input(self):
        emulator, window = self.launch_with_window()
        expected = harness.expected_picture("")
        self.wait_for_picture(window, expected, timeout=2)
        self.client.move_pointer(window, 100, 100)
        self.client.click(1)
        self.client.press_keys(window, "a", "Up", "Return", "BackSpace")
        self.expect_quiet(emulator, "keys in the window print nothing")
        self.wait_for_picture(window, expected, timeout=1)
        self.close_and_expect_exit(emulator, window)

    def test_screenshot_keys_write_new_files_and_a_failure_is_one_line(self):
        folder = tempfile.mkdtemp(prefix="display-emulator-e2e-")
        emulator, window = self.launch_with_window(
            arguments=["--scale", "2", "--theme", "oled-blue"], cwd=folder)
        demo, colours = harness.expected_picture(""), harness.themes()["oled-blue"]
        shown = harness.panel_picture(demo, colours, 2)
        self.wait_for_picture(window, shown, timeout=2)
        # Files of the coming seconds' names are there already: none may be replaced.
        now = time.time()
        kept = [os.path.join(folder, time.strftime("display-%Y-%m-%d-%H%M%S.pbm",
                                                   time.localtime(now + s)))
                for s in range(4)]
        for path in kept:
            with open(path, "wb") as out:
                out.write(b"kept")
        # A symbolic link whose target is gone takes its name as well.
        dangling = [path[:-len(".pbm")] + ".png" for path in kept]
        for path in dangling:
            os.symlink(os.path.join(folder, "gone"), path)

        # What the window library says as the window opens is not the screenshot's.
        while emulator.read_error_line(timeout=0.2) is not None:
            pass
        written = []
        for keys in ["F12", "ctrl+s"]:
            with self.subTest(keys=keys):
                self.client.press_keys(window, keys)
                line = emulator.read_error_line()
                found = SCREENSHOT.fullmatch(line or "")
                self.assertIsNotNone(found, "printed %r" % line)
                self.assertEqual(found.group(3, 4), ("800", "600"))
                stem = os.path.join(folder, found.group(1))
                self.assertNotIn(stem + ".pbm", kept + written)
                written.append(stem + ".pbm")
                with open(stem + ".png", "rb") as png:
                    picture = harness.picture_from_png(png.read())
                if picture != shown:
                    self.fail_with_pictures(picture, shown, "in " + stem + ".png")
                with open(stem + ".pbm", "rb") as pbm:
                    self.assertEqual(harness.picture_from_pbm(pbm.read()), demo)
        for path in kept:
            with open(path, "rb") as old:
                self.assertEqual(old.read(), b"kept", path + " was overwritten")
        for path in dangling:
            self.assertTrue(os.path.islink(path) and not os.path.exists(path), path)
        self.assertEqual(len(os.listdir(folder)), 2 * len(kept) + 2 * len(written),
                         "files left behind: %s" % sorted(os.listdir(folder)))
        self.expect_quiet(emulator, "the screenshot keys print nothing on standard output")

        # A folder that even root cannot write to: it is gone.
        for name in os.listdir(folder):
            os.unlink(os.path.join(folder, name))
        os.rmdir(folder)
        self.client.press_keys(window, "F12")
        line = emulator.read_error_line()
        self.assertRegex(line or "", r"^display-emulator: screenshot not saved: .*display-")
        self.expect_quiet(emulator, "a failed screenshot is one line", stream="errors")

        # The loop goes on: the terminal's line shows, and closing ends the program.
        emulator.type("A")
        self.wait_for_picture(window, harness.panel_picture(harness.expected_picture("A"),
                                                            colours, 2), timeout=2)
        self.close_and_expect_exit(emulator, window)

    def test_command_line(self):
        version = re.compile(r"display-emulator \d+\.\d+\.\d+\n")
        for arguments, check in [(["--help"], lambda out: out.startswith("usage: ")),
                                 (["--version"], version.fullmatch),
                                 (["--theme", "help"], lambda out: [
                                     line.split()[0] for line in out.splitlines()
                                 ] == list(harness.themes()))]:
            with self.subTest(arguments=arguments):
                status, out, errors = run_without_display(arguments)
                self.assertEqual((status, errors), (0, ""))
                self.assertTrue(check(out), out)
        for arguments in [["--theme", "sepia"], ["--theme"], ["--tick", "0"],
                          ["--tick", "fast"], ["--tick", "10ms"], ["--tick", "86400001"],
                          ["--scale", "0"], ["--scale", "2x"], ["--bogus"], ["surplus"]]:
            with self.subTest(arguments=arguments):
                status, out, errors = run_without_display(arguments)
                self.assertEqual((status, out), (2, ""))
                self.assertEqual(errors.count("\n"), 1, errors)
                self.assertTrue(errors.startswith("display-emulator: "), errors)
                self.assertIn(arguments[-1].lstrip("-"), errors)


if __name__ == "__main__":
    unittest.main()
