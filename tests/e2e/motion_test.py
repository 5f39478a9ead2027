"""Motion in a real window: ticks on their deadlines (the frame rate as a share of the
period's), F9's recordings, and a program of the user's own that takes the emulator's
options and opens a window that fits the screen."""

import os
import re
import subprocess
import tempfile
import threading
import time
import unittest

import harness

MOTION_APP = os.environ["MOTION_APP"]
TITLE = b"motion app"
APP = dict(program=MOTION_APP, title=TITLE)
MEASURED_SECONDS = 10.0
RECORDING = re.compile(r"motion-app: recording (display-\d{4}-\d\d-\d\d-\d{6}(-\d+)?\.gif) "
                       r"\(F9 again stops it\)")
RECORDED = re.compile(r"motion-app: recorded (\S+\.gif) \((\d+) frames, ([\d.]+) s, "
                      r"(\d+) x (\d+)\)")


def tick_times(app, seconds):
    """The steady-clock times, in seconds, of the ticks the app reports over seconds."""
    times = []
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        line = app.read_line(timeout=1)
        if line is not None and line.startswith("tick "):
            times.append(int(line.split()[2]) / 1e9)
    return times


def gif_info(path):
    """Frames' delays in centiseconds, whether it loops for ever, and its screen size."""
    info = subprocess.run(["gifsicle", "--info", path], check=True, timeout=30,
                          stdout=subprocess.PIPE).stdout.decode()
    delays = [round(float(d) * 100) for d in re.findall(r"delay ([\d.]+)s", info)]
    size = tuple(int(n) for n in re.search(r"logical screen (\d+)x(\d+)", info).groups())
    return delays, "loop forever" in info, size


class MotionTest(harness.EmulatorTestCase):
    def test_ticks_of_16_and_17_ms_give_62_5_and_58_8_frames_a_second(self):
        # Side by side, each on an X server of its own, measured over ten seconds.
        runs = {}
        for tick in (16, 17):
            server = harness.XServer()
            self.addCleanup(server.stop)
            app = harness.Emulator(server.name, program=MOTION_APP, arguments=["--tick", str(tick)])
            self.addCleanup(app.stop)
            runs[tick] = app
        results = {}
        threads = [threading.Thread(target=lambda t=t, a=a: results.__setitem__(
            t, tick_times(a, MEASURED_SECONDS + 1.5))) for t, a in runs.items()]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        for tick, times in sorted(results.items()):
            with self.subTest(tick=tick):
                self.assertGreater(len(times), 100, runs[tick].error_output())
                start = times[0]
                within = [t for t in times if t - start < MEASURED_SECONDS]
                rate = len(within) / MEASURED_SECONDS
                expected = 1000.0 / tick
                self.assertAlmostEqual(rate / expected, 1.0, delta=0.01,
                                       msg="%.2f frames a second, not %.2f" % (rate, expected))
                # No drift: tick n falls n periods after the first.
                drift = times[-1] - start - (len(times) - 1) * tick / 1000.0
                self.assertLess(abs(drift), tick / 1000.0, "drifted by %.1f ms" % (1000 * drift))

    def test_f9_records_the_window_into_a_new_file(self):
        folder = tempfile.mkdtemp(prefix="display-emulator-e2e-")
        app, window = self.launch_with_window(cwd=folder, **APP)
        # Files of the coming seconds' names are there already: none may be replaced.
        now = time.time()
        kept = [time.strftime("display-%Y-%m-%d-%H%M%S.gif", time.localtime(now + s))
                for s in range(4)]
        for name in kept:
            with open(os.path.join(folder, name), "wb") as out:
                out.write(b"kept")
        while app.read_error_line(timeout=0.2) is not None:
            pass
        self.client.press_keys(window, "F9")
        started = RECORDING.fullmatch(app.read_error_line() or "")
        self.assertIsNotNone(started)
        self.assertNotIn(started.group(1), kept)
        time.sleep(1.0)
        self.client.press_keys(window, "F9")
        saved = RECORDED.fullmatch(app.read_error_line() or "")
        self.assertIsNotNone(saved)
        self.assertEqual(saved.group(1), started.group(1))
        self.assertEqual(saved.group(4, 5), ("512", "256"))
        delays, loops, size = gif_info(os.path.join(folder, saved.group(1)))
        self.assertEqual(size, (512, 256))
        self.assertTrue(loops)
        self.assertEqual(len(delays), int(saved.group(2)))
        # Every tick moves the needle: about 62 frames a second, their delays adding up to
        # the time recorded.
        seconds = float(saved.group(3))
        self.assertGreater(len(delays), 40)
        self.assertAlmostEqual(sum(delays) / 100.0, seconds, delta=0.06)
        for name in kept:
            with open(os.path.join(folder, name), "rb") as kept_file:
                self.assertEqual(kept_file.read(), b"kept")
        self.assertFalse([n for n in os.listdir(folder) if "partial" in n])
        # A recording under way when the window closes is kept too.
        self.client.press_keys(window, "F9")
        self.assertIsNotNone(RECORDING.fullmatch(app.read_error_line() or ""))
        self.close_and_expect_exit(app, window)
        self.assertIsNotNone(RECORDED.search(app.error_output()))

    def test_a_users_program_takes_the_emulators_options(self):
        app, window = self.launch_with_window(
            arguments=["--scale", "2", "--theme", "white", "--grid", "--tick", "40"], **APP)
        self.assertEqual(self.client.size(window), (256, 128))
        times = tick_times(app, 1.2)
        self.assertAlmostEqual((times[-1] - times[0]) / (len(times) - 1), 0.040, delta=0.002)
        self.close_and_expect_exit(app, window)
        self.assertNotIn("vertical sync", app.error_output())

    def test_help_and_version_open_no_window_and_leave_the_terminal_alone(self):
        for arguments, expected in [(["--help"], "usage: motion-app [OPTION]..."),
                                    (["--version"], "motion-app (emulator library "),
                                    (["--theme", "help"], "white")]:
            with self.subTest(arguments=arguments):
                app = self.launch(arguments=arguments, program=MOTION_APP)
                self.assertEqual(app.wait(), 0, app.error_output())
                self.assertEqual(app.terminal_settings(), app.settings_at_start)
                self.assertTrue(app.read_line().startswith(expected))
                self.assertEqual(self.client.windows_titled(TITLE), [])
                self.assertEqual(app.error_output(), "")

    def test_a_wrong_option_is_one_line_and_status_2(self):
        for arguments, message in [(["--bogus"], "unknown option --bogus (see --help)"),
                                   (["--scale", "two"],
                                    "--scale takes a whole number, not \"two\""),
                                   (["--scale", "0"], "scale 0: it must be at least 1")]:
            with self.subTest(arguments=arguments):
                app = self.launch(arguments=arguments, program=MOTION_APP)
                self.assertEqual(app.wait(), 2)
                errors = app.error_output()
                self.assertEqual(errors.count("\n"), 1, errors)
                self.assertIn("motion-app: " + message, errors)
                self.assertEqual(app.terminal_settings(), app.settings_at_start)

    def test_a_window_larger_than_the_screen_opens_at_a_zoom_that_fits(self):
        self.start_x_server(screen=(1024, 768))
        app, window = self.launch_with_window(display=self.server.name,
                                              arguments=["--scale", "10"], **APP)
        # 128 x 64 at zoom 10 is 1280 pixels wide; zoom 8 is the largest that fits.
        self.assertEqual(self.client.size(window), (1024, 512))
        self.assertEqual(app.read_error_line(),
                         "motion-app: at zoom 10 the window would be 1280 x 640 pixels, larger "
                         "than the screen's usable 1024 x 768: zoom 8 instead")
        self.close_and_expect_exit(app, window)

    def test_the_desktops_work_area_bounds_the_window(self):
        server = self.start_x_server(screen=(1024, 768))
        # What a desktop with panels announces: windows may take 700 x 300 of the screen.
        subprocess.run(["xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                        "0, 40, 700, 300"], check=True, timeout=10,
                       env=dict(os.environ, DISPLAY=server.name))
        app, window = self.launch_with_window(display=server.name, arguments=["--scale", "6"],
                                              **APP)
        self.assertEqual(self.client.size(window), (512, 256))
        self.assertEqual(app.read_error_line(),
                         "motion-app: at zoom 6 the window would be 768 x 384 pixels, larger "
                         "than the screen's usable 700 x 300: zoom 4 instead")
        self.close_and_expect_exit(app, window)

    def test_the_recording_key_is_not_passed_to_the_program(self):
        folder = tempfile.mkdtemp(prefix="display-emulator-e2e-")
        app, window = self.launch_with_window(program=harness.event_app_path(), cwd=folder,
                                              title=harness.EVENT_APP_TITLE)
        while app.read_line(timeout=0.3) is not None:
            pass
        self.client.press_keys(window, "F9")
        time.sleep(0.3)
        self.client.press_keys(window, "F9", "a")
        # The next key is the first the program hears of.
        self.assertEqual(app.read_line(), "key_pressed a")
        self.close_and_expect_exit(app, window)
        self.assertEqual(len([n for n in os.listdir(folder) if n.endswith(".gif")]), 1)


if __name__ == "__main__":
    unittest.main()
