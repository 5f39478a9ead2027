"""The terminal under abuse: a flood of random bytes, NULs, escape sequences and broken
UTF-8 written to the program's terminal as fast as the terminal takes them. The program
keeps running and presenting the picture, prints only well-formed lines of printable
bytes, still takes a typed line afterwards, and exits with status 0 when its window is
closed, with part of the flood still unread.

The program takes one byte per pass of its loop, so it reads a few thousand bytes a
second, and the terminal holds only about 4 KiB ahead of it. The stream is a few
megabytes long; the test writes it until all of it has been taken or FLOOD_SECONDS
(default 20) have passed, and prints how much arrived.
"""

import fcntl
import os
import random
import re
import select
import sys
import termios
import time
import unittest

import harness

STREAM_BYTES = 3 * 1024 * 1024
FLOOD_SECONDS = float(os.environ.get("FLOOD_SECONDS", "20"))
# Rows of the echoed command line (font_5x5 at y = 270); every other row of the picture
# stays the demo picture whatever the line holds.
COMMAND_ROWS = range(270, 278)
PRINTED_LINE = re.compile(rb"Command entered: [\x20-\x7e]*")

ESCAPE_SEQUENCES = [b"\x1b[A", b"\x1b[1;5D", b"\x1b[200~", b"\x1b[201~", b"\x1b]0;title\x07",
                    b"\x1bP+q544e\x1b\\", b"\x1b[" + b"9" * 40 + b"m", b"\x1bO", b"\x1b\x1b[",
                    b"\x9b31m", b"\x1b[?1049h"]
BROKEN_UTF8 = [b"\x80", b"\xbf\xbf", b"\xc0\xaf", b"\xc3", b"\xe2\x82", b"\xed\xa0\x80",
               b"\xf4\x90\x80\x80", b"\xf8\x88\x80\x80\x80", b"\xfe\xff", b"\xef\xbb\xbf"]


def random_stream(length, forbidden, seed=9):
    """Random bytes mixed with NULs, escape sequences, broken UTF-8, long printable runs
    and line ends. The terminal's signal keys are left out: they would end or stop the
    program as they are meant to."""
    rng = random.Random(seed)
    pieces, size = [], 0
    while size < length:
        kind = rng.random()
        if kind < 0.35:
            piece = bytes(rng.getrandbits(8) for _ in range(rng.randint(1, 64)))
        elif kind < 0.45:
            piece = b"\x00" * rng.randint(1, 16)
        elif kind < 0.6:
            piece = rng.choice(ESCAPE_SEQUENCES)
        elif kind < 0.75:
            piece = rng.choice(BROKEN_UTF8)
        elif kind < 0.95:
            piece = bytes(rng.randint(32, 126) for _ in range(rng.randint(1, 300)))
        else:
            piece = rng.choice([b"\r", b"\n", b"\r\n", b"\x7f" * 5, b"\x08"])
        pieces.append(piece)
        size += len(piece)
    stream = b"".join(pieces)[:length]
    return stream.translate(bytes(b if b not in forbidden else ord("?") for b in range(256)))


def without_command_rows(picture):
    rows = [picture.row(y) for y in range(picture.height) if y not in COMMAND_ROWS]
    return b"".join(rows)


class AbuseTest(harness.EmulatorTestCase):
    def setUp(self):
        self.output = b""

    def drain_output(self, emulator, wait=0.0):
        """Keeps standard output flowing, so a full pipe never holds the program up."""
        out = emulator.process.stdout.fileno()
        while select.select([out], [], [], wait)[0]:
            chunk = os.read(out, 65536)
            if not chunk:
                break
            self.output += chunk
            wait = 0.0

    def assert_lines_well_formed(self):
        lines = self.output.split(b"\n")
        self.assertEqual(lines[-1], b"", "the last printed line is not complete")
        for line in lines[:-1]:
            self.assertIsNotNone(PRINTED_LINE.fullmatch(line), "printed: %r" % line[:80])
        return len(lines) - 1

    def flood(self, emulator, window, stream):
        """Writes the stream at full speed; returns the bytes written and the command-line
        pictures seen while it ran."""
        flags = fcntl.fcntl(emulator.master, fcntl.F_GETFL)
        fcntl.fcntl(emulator.master, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        expected_rest = without_command_rows(harness.expected_picture(""))
        written, strips = 0, set()
        started = next_look = time.monotonic()
        while written < len(stream) and time.monotonic() - started < FLOOD_SECONDS:
            try:
                written += os.write(emulator.master, stream[written:written + 65536])
            except BlockingIOError:
                select.select([], [emulator.master], [], 0.005)
            self.drain_output(emulator)
            if time.monotonic() >= next_look:
                self.assertIsNone(emulator.wait(timeout=0), "the program ended in the flood")
                picture = self.client.picture(window)
                self.assertEqual(picture.count(harness.NOT_BLACK_OR_WHITE), 0)
                self.assertEqual(without_command_rows(picture), expected_rest,
                                 "the picture outside the command line changed")
                strips.add(b"".join(picture.row(y) for y in COMMAND_ROWS))
                next_look = time.monotonic() + 0.5
        fcntl.fcntl(emulator.master, fcntl.F_SETFL, flags)
        return written, strips

    def test_random_bytes_at_full_speed(self):
        emulator, window = self.launch_with_window()
        settings = emulator.terminal_settings()
        signal_keys = {settings[6][termios.VINTR], settings[6][termios.VQUIT],
                       settings[6][termios.VSUSP]}
        stream = random_stream(STREAM_BYTES, signal_keys)
        self.wait_for_picture(window, harness.expected_picture(""), timeout=2)

        written, strips = self.flood(emulator, window, stream)
        taken = written - harness.pending_input(emulator.terminal)
        lines = self.assert_lines_well_formed()
        print("%d of %d bytes written, %d taken, %d lines printed, %d different command "
              "lines shown" % (written, len(stream), taken, lines, len(strips)), file=sys.stderr)
        self.assertGreater(taken, 0)
        self.assertGreater(lines, 0)
        self.assertGreater(len(strips), 2, "the command line stopped changing on screen")

        # Once the flood is read, a typed line arrives whole and the picture is exact again.
        emulator.type(b"\rafter the flood\r")
        deadline = time.monotonic() + 15
        while not self.output.endswith(b"Command entered: after the flood\n"):
            self.assertLess(time.monotonic(), deadline, "the typed line was not printed")
            self.drain_output(emulator, wait=0.1)
        self.wait_for_picture(window, harness.expected_picture(""), timeout=2)

        # Closing the window ends the program at once, also with input still waiting.
        emulator.type(stream[:4000])
        self.close_and_expect_exit(emulator, window)
        self.drain_output(emulator)
        self.assert_lines_well_formed()


if __name__ == "__main__":
    unittest.main()
