"""Every picture the programs write, when the write cannot be completed: the file size
limit reached part-way (SIGXFSZ ignored, so the write fails instead of ending the
program, as for a full disk), a read-only folder, and a device in the file's place (a
copy of /dev/full, or a pipe without the rights to make one), which renaming a finished
file onto it would replace. Each gives one line naming the file and a non-zero exit, and
leaves the folder as it was: no partial file, no temporary one."""

import os
import resource
import shutil
import signal
import stat
import subprocess
import tempfile
import unittest

import harness

SIZE_LIMIT_BYTES = 512  # smaller than any of the pictures
NOBODY = 65534


def limit_file_size():
    resource.setrlimit(resource.RLIMIT_FSIZE, (SIZE_LIMIT_BYTES, SIZE_LIMIT_BYTES))
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)


def as_another_user():
    """Root writes into read-only folders: the program runs as nobody instead."""
    if os.geteuid() == 0:
        os.setgroups([])
        os.setgid(NOBODY)
        os.setuid(NOBODY)


def others_can_reach(path):
    """Whether a user other than the owner can pass through every folder above path."""
    folder = os.path.dirname(os.path.abspath(path))
    while True:
        if not os.stat(folder).st_mode & stat.S_IXOTH:
            return False
        parent = os.path.dirname(folder)
        if parent == folder:
            return True
        folder = parent


def put_device(path):
    if os.geteuid() == 0:
        os.mknod(path, 0o666 | 0o020000, os.makedev(1, 7))  # what /dev/full is
    else:
        os.mkfifo(path)


def blank_reference(path):
    width, height = harness.DISPLAY_WIDTH, harness.DISPLAY_HEIGHT
    with open(path, "wb") as reference:
        reference.write(b"P4\n%d %d\n" % (width, height) + bytes((width + 7) // 8 * height))


def snapshot(*arguments):
    return [harness.snapshot_path()] + list(arguments), {}


def headless_dump(name):
    return [harness.emulator_path()], {"DISPLAY_EMULATOR_DUMP": name}


# What is written, the file it goes to, and whether a reference stands beside it.
WRITERS = [
    ("display-snapshot PNG", snapshot("out.png"), "out.png", False),
    ("display-snapshot PBM", snapshot("out.pbm"), "out.pbm", False),
    ("font-specimen", ([harness.font_specimen_path(), "out.png"], {}), "out.png", False),
    ("difference picture", snapshot("--check", "ref.pbm"), "ref.diff.png", True),
    ("headless dump PNG", headless_dump("out.png"), "out.png", False),
    ("headless dump PBM", headless_dump("out.pbm"), "out.pbm", False),
]


class FailedWriteTest(harness.EmulatorTestCase):
    def scratch_folder(self):
        folder = tempfile.mkdtemp(prefix="display-emulator-write-")
        os.chmod(folder, 0o755)
        self.addCleanup(subprocess.run, ["rm", "-rf", folder], check=False)
        return folder

    def make_read_only(self, folder):
        os.chmod(folder, 0o555)
        if os.geteuid() == 0 and not others_can_reach(os.path.join(folder, "x")):
            self.skipTest("the temporary folder %s is closed to other users" % folder)

    def runnable_by_nobody(self, program):
        """The program, or a copy of it where nobody may run it: a checkout in a private
        folder (a fresh clone in mktemp -d, say) is closed to other users."""
        if os.geteuid() != 0 or others_can_reach(program):
            return program
        folder = self.scratch_folder()
        copy = os.path.join(folder, os.path.basename(program))
        shutil.copy2(program, copy)
        return copy

    def prepare(self, way, folder, target):
        """The folder made unwritable in the given way; returns what runs in the child."""
        if way == "size limit":
            return limit_file_size
        if way == "read-only folder":
            self.make_read_only(folder)
            return as_another_user
        put_device(os.path.join(folder, target))
        return None

    def test_every_writer_reports_the_failure_and_leaves_no_file(self):
        for way in ["size limit", "read-only folder", "device in its place"]:
            for writer, (command, variables), target, with_reference in WRITERS:
                with self.subTest(way=way, writer=writer):
                    folder = self.scratch_folder()
                    if with_reference:
                        blank_reference(os.path.join(folder, "ref.pbm"))
                    restrict = self.prepare(way, folder, target)
                    before = sorted(os.listdir(folder))
                    env = dict(os.environ, **variables)
                    env.pop("DISPLAY", None)
                    if way == "read-only folder":
                        command = [self.runnable_by_nobody(command[0])] + command[1:]
                    done = subprocess.run(command, cwd=folder, env=env, preexec_fn=restrict,
                                          stdin=subprocess.DEVNULL, capture_output=True,
                                          timeout=30)
                    message = done.stderr.decode(errors="replace")
                    self.assertEqual(done.returncode, 1, message)
                    self.assertEqual(message.count("\n"), 1, message)
                    self.assertIn(target, message)
                    self.assertEqual(sorted(os.listdir(folder)), before)
                    if way == "device in its place":
                        self.assertFalse(os.path.isfile(os.path.join(folder, target)),
                                         "the device was replaced by a file")

    def test_a_screenshot_that_cannot_be_written_is_one_line_and_the_window_stays(self):
        for way, restrict in [("size limit", limit_file_size),
                              ("read-only folder", as_another_user)]:
            with self.subTest(way):
                folder = self.scratch_folder()
                if way == "read-only folder":
                    self.make_read_only(folder)
                program = harness.emulator_path()
                if way == "read-only folder":
                    program = self.runnable_by_nobody(program)
                emulator, window = self.launch_with_window(stdin="devnull", cwd=folder,
                                                           restrict=restrict, program=program)
                # What the window library says as the window opens is not the screenshot's.
                while emulator.read_error_line(timeout=0.2) is not None:
                    pass
                self.client.press_keys(window, "F12")
                message = emulator.read_error_line()
                self.assertIsNotNone(message, "nothing said about the screenshot")
                self.assertIn("screenshot not saved: cannot write display-", message)
                # The name the user would have got, not a temporary one.
                self.assertRegex(message, r"cannot write display-[0-9-]+\.(png|pbm): ")
                self.assertIsNone(emulator.read_error_line(timeout=0.3))
                self.assertEqual(os.listdir(folder), [])
                self.close_and_expect_exit(emulator, window)


if __name__ == "__main__":
    unittest.main()
