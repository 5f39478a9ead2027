"""Every program's standard output is checked: its help, version and lists, and the source a
tool prints, written to a full disk (/dev/full) are one line on standard error and exit
status 1, never a silent success.

The programs' paths come as arguments: NAME=PATH for each of them."""

import os
import subprocess
import sys
import unittest

PROGRAMS = dict(argument.split("=", 1) for argument in sys.argv[1:] if "=" in argument)
SOURCE_DIR = PROGRAMS.pop("source-dir")

RUNS = [
    ("display-emulator", ["--help"]),
    ("display-emulator", ["--version"]),
    ("display-emulator", ["--theme", "help"]),
    ("display-snapshot", ["--help"]),
    ("font-specimen", ["--help"]),
    ("scene-to-cpp", ["--help"]),
    ("image-to-bitmap", ["--help"]),
    ("bdf-to-font", ["--help"]),
    ("thermostat", ["--help"]),
    ("scene-to-cpp", [os.path.join(SOURCE_DIR, "examples/scenes/status.scene")]),
    ("image-to-bitmap", [os.path.join(SOURCE_DIR, "tests/data/icons/battery.pbm")]),
    ("bdf-to-font", ["--crop", os.path.join(SOURCE_DIR, "tests/data/fonts/sketch.bdf")]),
]


class FullOutputTest(unittest.TestCase):
    def test_output_to_a_full_disk_is_one_line_and_status_one(self):
        for name, arguments in RUNS:
            with self.subTest(program=name, arguments=arguments):
                with open("/dev/full", "wb") as full:
                    done = subprocess.run([PROGRAMS[name]] + arguments, stdout=full,
                                          stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                          timeout=20)
                errors = [line for line in done.stderr.decode().splitlines()
                          if not line.startswith(("bdf-to-font: note:", "bdf-to-font: warning:"))]
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertEqual(errors, [name + ": cannot write standard output: "
                                          "No space left on device"])

    def test_output_to_a_pipe_is_status_zero(self):
        for name, arguments in RUNS:
            with self.subTest(program=name, arguments=arguments):
                done = subprocess.run([PROGRAMS[name]] + arguments, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                      timeout=20)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertTrue(done.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
