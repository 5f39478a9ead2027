"""display-emulator --controller: the glass of an SSD1306 or SH1106 module driven by a stream
of bus traffic, headless after the whole stream, and live in a window from a FIFO while its
writers come, go and fall silent. The expected pictures follow from the data sheets: in page
addressing a data byte is eight rows of one column, bit 0 on top; with A1 and C8 memory column
0 shows at the left and page 0 at the top."""

import os
import subprocess
import tempfile
import time
import unittest

import harness

WIDTH, HEIGHT = 128, 64
INIT = (b"C AE D5 80 A8 3F D3 00 40 8D 14 20 00 A1 C8 DA 12 81 CF D9 F1 DB 40 A4 A6 2E AF\n"
        b"C 21 00 7F 22 00 07\n")
# An 8 x 8 box in columns 0 to 7 of page 0: FF, then six columns of its top and bottom rows.
BOX = b"D FF 81 81 81 81 81 81 FF\n"
# A dot in column 20 of page 2: row 16.
DOT = b"C 20 02 B2 04 11\nD 01\n"


def glass(lit_pixels, width=WIDTH, height=HEIGHT):
    pixels = bytearray([harness.DARK]) * (width * height)
    for x, y in lit_pixels:
        pixels[y * width + x] = harness.LIT
    return harness.Picture(width, height, bytes(pixels))


def box_at(left, top=0):
    edge = [(left + x, top + y) for x in range(8) for y in (0, 7)]
    sides = [(left + x, top + y) for x in (0, 7) for y in range(8)]
    return set(edge + sides)


def at_contrast(colours, contrast):
    """The theme's colours with the lit ones as bright as the contrast shows them: 64 +
    contrast * 191 / 255, mixed towards the dark colour."""
    brightness = 64 + contrast * 191 // 255
    lit = bytes((on * brightness + off * (255 - brightness) + 127) // 255
                for on, off in zip(colours.lit, colours.dark))
    return colours._replace(lit=lit)


def run(arguments, stdin_bytes=b"", environment=None):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("DISPLAY_EMULATOR_") and k != "DISPLAY"}
    env.update(environment or {})
    return subprocess.run([harness.emulator_path()] + arguments, input=stdin_bytes,
                          capture_output=True, env=env, timeout=60)


class HeadlessTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="display-emulator-controller-")

    def dump(self, arguments, stream):
        out = os.path.join(self.folder, "glass.pbm")
        done = run(arguments + ["--stream", "-"], stream, {"DISPLAY_EMULATOR_DUMP": out})
        with open(out, "rb") as picture:
            return done, harness.picture_from_pbm(picture.read())

    def test_the_picture_after_the_whole_stream(self):
        done, picture = self.dump(["--controller", "ssd1306"], INIT + BOX + DOT)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, b"")
        self.assertEqual(picture, glass(box_at(0) | {(20, 16)}))

    def test_an_ssd1306_initialisation_on_an_sh1106_as_on_the_bench(self):
        # 8D, 20, 21, 22 and 2E are no SH1106 commands, each reported once. The bytes after
        # them are read as commands: 14 sets the column's high nibble to 4, 7F the start line
        # to 63 (the picture one row down), 07 the low nibble to 7. So the box lands in columns
        # 0x47 to 0x4E, two columns further left on the glass (segments 2 to 129).
        done, picture = self.dump(["--controller", "sh1106"], INIT + BOX + INIT)
        self.assertEqual(done.returncode, 0)
        self.assertEqual(picture, glass(box_at(0x45, 1)))
        lines = done.stderr.decode().splitlines()
        self.assertEqual(lines, [
            "stdin:1: unknown command byte 8D for SH1106, ignored",
            "stdin:1: unknown command byte 20 for SH1106, ignored",
            "stdin:1: unknown command byte 2E for SH1106, ignored",
            "stdin:2: unknown command byte 21 for SH1106, ignored",
            "stdin:2: unknown command byte 22 for SH1106, ignored",
        ])
        # With the glass on segments 0 to 127, memory column 4 is its left edge.
        done, picture = self.dump(["--controller", "sh1106", "--column-offset", "0"], INIT + BOX)
        self.assertEqual(picture, glass(box_at(0x43, 1)))

    def test_contrast_is_the_lit_colours_brightness(self):
        # White lit pixels on black: at contrast FF full white, and dimmer below it, by
        # display-emulator's rule 64 + contrast * 191 / 255 (0 still glows).
        shades = {}
        for contrast in (b"FF", b"7F", b"00"):
            out = os.path.join(self.folder, "contrast.png")
            stream = INIT + BOX + b"C 81 " + contrast + b"\n"
            done = run(["--controller", "ssd1306", "--scale", "1", "--stream", "-"], stream,
                       {"DISPLAY_EMULATOR_DUMP": out})
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(out, "rb") as picture:
                png = harness.picture_from_png(picture.read())
            shades[contrast] = png.colour(0, 0)
            self.assertEqual(png.colour(3, 3), b"\x00\x00\x00")
        self.assertEqual(shades[b"FF"], b"\xff\xff\xff")
        white = harness.themes()["white"]
        self.assertEqual(shades[b"7F"], at_contrast(white, 0x7F).lit)
        self.assertEqual(shades[b"00"], at_contrast(white, 0).lit)
        self.assertEqual(shades[b"00"], bytes([64] * 3))

    def test_the_thirty_two_row_module(self):
        init = b"C AE A8 1F DA 02 8D 14 A1 C8 AF\nC B3 00 10\nD 80\n"
        done, picture = self.dump(["--controller", "ssd1306", "--size", "128x32"], init)
        self.assertEqual(done.returncode, 0)
        self.assertEqual(picture, glass({(0, 31)}, height=32))

    def test_bad_lines_and_a_cut_command_are_reported_and_the_rest_is_shown(self):
        stream = INIT + b"D FF XY\nQ 00\n" + BOX + b"C 81\n"
        done, picture = self.dump(["--controller", "ssd1306"], stream)
        self.assertEqual(done.returncode, 0)
        self.assertEqual(picture, glass(box_at(0)))
        self.assertEqual(done.stderr.decode().splitlines(), [
            'stdin:3: "XY" is not a hexadecimal byte (such as 3C); line skipped',
            'stdin:4: a line starts with C (command bytes) or D (display data), not "Q"',
            "stdin:6: the stream ends inside command 81 (1 argument byte missing)",
        ])

    def test_wrong_usage_is_one_line_and_status_2(self):
        stream = os.path.join(self.folder, "stream.txt")
        with open(stream, "wb") as f:
            f.write(INIT)
        cases = [
            (["--controller", "ssd1309", "--stream", stream], "unknown controller"),
            (["--controller", "ssd1306", "--size", "96x16", "--stream", stream], "--size takes"),
            (["--controller", "ssd1306"], "--controller needs --stream"),
            (["--stream", stream], "need --controller"),
            (["--controller", "ssd1306", "--column-offset", "2", "--stream", stream],
             "--column-offset is SH1106's"),
            (["--controller", "sh1106", "--column-offset", "5", "--stream", stream],
             "0 to 4"),
            (["--controller", "ssd1306", "--stream", stream, "--scene", stream],
             "choose one"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                done = run(arguments)
                self.assertEqual(done.returncode, 2)
                text = done.stderr.decode()
                self.assertIn(message, text)
                self.assertEqual(text.count("\n"), 1, text)
        done = run(["--controller", "ssd1306", "--stream", os.path.join(self.folder, "none")],
                   environment={"DISPLAY_EMULATOR_DUMP": os.path.join(self.folder, "x.pbm")})
        self.assertEqual(done.returncode, 1)
        self.assertIn("cannot open", done.stderr.decode())
        self.assertFalse(os.path.exists(os.path.join(self.folder, "x.pbm")))

    def test_a_huge_stream_and_an_endless_line_keep_memory_bounded(self):
        # 32 MiB of data lines and then 32 MiB of one line without an end, written a piece at
        # a time so that this process stays small: the emulator keeps neither.
        path = os.path.join(self.folder, "huge.txt")
        with open(path, "wb") as stream:
            stream.write(INIT)
            line = b"D " + b"55 " * 1000 + b"\n"
            for _ in range(11000):
                stream.write(line)
            stream.write(b"D ")
            piece = b"AA " * 1024
            for _ in range(11 * 1024):
                stream.write(piece)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("DISPLAY_EMULATOR_") and k != "DISPLAY"}
        env["DISPLAY_EMULATOR_DUMP"] = os.path.join(self.folder, "glass.pbm")
        with open(path, "rb") as stream:
            child = subprocess.Popen([harness.emulator_path(), "--controller", "ssd1306",
                                      "--stream", "-"], stdin=stream, stderr=subprocess.PIPE,
                                     env=env)
            errors = child.stderr.read()
            child.stderr.close()
            _, status, usage = os.wait4(child.pid, 0)
            child.returncode = os.waitstatus_to_exitcode(status)
        self.assertEqual(os.waitstatus_to_exitcode(status), 0)
        self.assertLess(usage.ru_maxrss, 64 * 1024, "peak resident KiB")
        self.assertEqual(errors.decode().splitlines(),
                         ["stdin:11003: a line longer than 65536 characters, skipped"])


class LiveTest(harness.EmulatorTestCase):
    def test_a_fifo_shows_each_writer_as_it_writes_and_the_window_stays_responsive(self):
        folder = tempfile.mkdtemp(prefix="display-emulator-controller-")
        fifo = os.path.join(folder, "panel.fifo")
        os.mkfifo(fifo)
        emulator, window = self.launch_with_window(
            stdin="devnull", title=b"display-emulator: SSD1306 128 x 64: panel.fifo",
            arguments=["--controller", "ssd1306", "--stream", fifo, "--scale", "2"])
        # The initialisation sets the contrast to CF.
        white = at_contrast(harness.themes()["white"], 0xCF)
        self.assertEqual(self.client.size(window), (256, 128))
        # The panel stays dark until it is brought up.
        self.wait_for_picture(window, harness.panel_picture(glass(()), white, 2), timeout=2)
        with open(fifo, "wb", buffering=0) as writer:
            writer.write(INIT + BOX)
            self.wait_for_picture(window, harness.panel_picture(glass(box_at(0)), white, 2),
                                  timeout=1)
            # The writer stays silent; the window keeps answering and shows the next line at
            # once when it comes.
            time.sleep(1.5)
            self.assertEqual(emulator.process_state() in "RS", True)
            writer.write(DOT)
            self.wait_for_picture(
                window, harness.panel_picture(glass(box_at(0) | {(20, 16)}), white, 2),
                timeout=0.5)
        # A second writer after the first went away is read too.
        with open(fifo, "wb", buffering=0) as writer:
            writer.write(b"C A7\n")
            inverse = [(x, y) for x in range(WIDTH) for y in range(HEIGHT)
                       if (x, y) not in box_at(0) | {(20, 16)}]
            self.wait_for_picture(window, harness.panel_picture(glass(inverse), white, 2),
                                  timeout=1)
        self.close_and_expect_exit(emulator, window)


if __name__ == "__main__":
    unittest.main()
