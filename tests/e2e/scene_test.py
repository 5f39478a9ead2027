"""display-emulator --scene: the scene file's picture in the window, drawn again within a
tick of every save (written in place or renamed over), and the last good picture kept, with
one message and a marked title, while the file does not parse."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

import harness

ERROR_NOTE = b"  [error: last good picture shown]"
# A redraw follows a save at once; one tick period is what a user may wait.
WITHIN_A_TICK = harness.TICK_SECONDS + 0.3

FIRST = b"size 40 20\ndraw_filled_rectangle 2 2 10 6\ndraw_string 0 12 $command 0\n"
IN_PLACE = b"size 40 20\ndraw_circle 20 10 8\ndraw_string 0 12 $command 0\n"
RENAMED = b"size 40 20\ndraw_line 0 0 39 19\ndraw_string 0 12 $command 0\n"
BROKEN = b"size 40 20\ndraw_circel 20 10 8\n"
MENDED = b"size 40 20\ndraw_rounded_rectangle 1 1 38 18 5\n"


# The window library's own line when the X server offers no vertical sync.
WINDOW_LIBRARY_NOTICE = "Setting vertical sync not supported"


def error_lines(emulator, seconds):
    """The lines the program writes on standard error within these seconds."""
    lines, deadline = [], time.monotonic() + seconds
    while True:
        line = emulator.read_error_line(timeout=max(0, deadline - time.monotonic()))
        if line is None:
            return lines
        if line != WINDOW_LIBRARY_NOTICE:
            lines.append(line)


def write_in_place(path, contents):
    with open(path, "wb") as scene:
        scene.write(contents)


def write_and_rename(path, contents):
    """As editors that save a new file and rename it over the old one."""
    temporary = path + ".saving"
    write_in_place(temporary, contents)
    os.rename(temporary, path)


class SceneTest(harness.EmulatorTestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="display-emulator-scene-")
        self.path = os.path.join(self.folder, "panel.scene")
        self.themes = harness.themes()

    def expected(self, text=""):
        """The window picture of the file as it is now, drawn by display-snapshot."""
        picture = harness.scene_picture(self.path, text)
        return harness.panel_picture(picture, self.themes["oled-blue"], 3)

    def test_saves_redraw_within_a_tick_and_errors_keep_the_last_good_picture(self):
        write_in_place(self.path, FIRST)
        title = b"display-emulator: panel.scene"
        emulator, window = self.launch_with_window(
            title=title, arguments=["--scene", self.path, "--scale", "3", "--theme", "oled-blue"])
        self.assertEqual(self.client.size(window), (120, 60))
        emulator.type("ok")
        self.wait_for_picture(window, self.expected("ok"), timeout=2)

        for save, contents in [(write_in_place, IN_PLACE), (write_and_rename, RENAMED)]:
            with self.subTest(save=save.__name__):
                save(self.path, contents)
                self.wait_for_picture(window, self.expected("ok"), timeout=WITHIN_A_TICK)
        good = self.expected("ok")

        write_in_place(self.path, BROKEN)
        self.assertTrue(harness.wait_until(
            lambda: self.client.title(window) == title + ERROR_NOTE, WITHIN_A_TICK))
        # One message for the save, however many ticks follow; the picture stays.
        self.assertEqual(error_lines(emulator, 3 * harness.TICK_SECONDS),
                         [self.path + ':2:1: unknown operation "draw_circel" '
                          '(did you mean "draw_circle"?)'])
        self.assertEqual(self.client.rgb_picture(window), good)

        write_and_rename(self.path, MENDED)
        self.wait_for_picture(window, self.expected(), timeout=WITHIN_A_TICK)
        self.assertEqual(self.client.title(window), title)
        self.close_and_expect_exit(emulator, window)

    def test_saves_written_in_pieces_are_read_only_when_complete(self):
        """As editors that save in place: the file truncated, then written a piece at a time."""
        write_in_place(self.path, FIRST)
        title = b"display-emulator: panel.scene"
        emulator, window = self.launch_with_window(
            title=title, arguments=["--scene", self.path, "--scale", "3", "--theme", "oled-blue"])
        self.wait_for_picture(window, self.expected(), timeout=2)
        for save in range(12):
            contents = IN_PLACE if save % 2 == 0 else RENAMED
            with open(self.path, "wb", buffering=0) as scene:
                for start in range(0, len(contents), 9):
                    scene.write(contents[start:start + 9])
                    time.sleep(0.02)
            time.sleep(0.1)
        self.wait_for_picture(window, self.expected(), timeout=WITHIN_A_TICK)
        self.assertEqual(error_lines(emulator, 2 * harness.TICK_SECONDS), [])
        self.assertEqual(self.client.title(window), title)
        self.close_and_expect_exit(emulator, window)

    def test_the_window_goes_on_while_a_heavy_save_is_read(self):
        """A scene of many large bitmaps takes a second or more to read; meanwhile the window's
        loop still answers the terminal, as every frame does."""
        count = 24
        for i in range(count):
            with open(os.path.join(self.folder, "big-%d.pbm" % i), "wb") as bitmap:
                bitmap.write(b"P4\n4096 4096\n" + bytes([i]) * (512 * 4096))
        heavy = b"size 40 20\n" + b"".join(b'draw_bitmap 0 0 "big-%d.pbm"\n' % i
                                           for i in range(count))
        write_in_place(self.path, FIRST)
        title = b"display-emulator: panel.scene"
        emulator, window = self.launch_with_window(
            title=title, arguments=["--scene", self.path, "--scale", "3", "--theme", "oled-blue"])
        self.wait_for_picture(window, self.expected(), timeout=2)
        write_and_rename(self.path, heavy)
        time.sleep(0.3)  # the save's quiet moment has passed: the reading has begun
        started = time.monotonic()
        emulator.type(b"x\r")
        self.assertEqual(emulator.read_line(timeout=0.75), "Command entered: x")
        print("the line came %.3f s after Enter" % (time.monotonic() - started),
              file=sys.stderr)
        self.wait_for_picture(window, self.expected("x"), timeout=10)
        self.assertEqual(self.client.title(window), title)
        self.close_and_expect_exit(emulator, window)

    def test_a_missing_file_is_one_line_and_status_one_without_a_window(self):
        missing = os.path.join(self.folder, "absent.scene")
        fifo = os.path.join(self.folder, "fifo.scene")
        os.mkfifo(fifo)
        # A name that is no file is as good as missing: a folder, a pipe with no writer.
        cases = [(missing, "No such file or directory"), (self.folder, "it is a folder"),
                 (fifo, "it is a pipe, not a regular file")]
        for path, reason in cases:
            with self.subTest(path=path):
                done = subprocess.run([harness.emulator_path(), "--scene", path], timeout=10,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE)
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stderr.decode().splitlines(),
                                 [path + ": cannot read the scene file: " + reason])


if __name__ == "__main__":
    unittest.main()
