"""Takes the README's screenshots from real windows in a private X server:

    DISPLAY_EMULATOR=build/display-emulator python3 tests/e2e/take_screenshot.py OUT.png
        the demo, with a command line typed in its terminal
    python3 tests/e2e/take_screenshot.py --thermostat build/examples/thermostat OUT.png
        the thermostat example, its set point raised with the Up key and a line typed
    python3 tests/e2e/take_screenshot.py --stream "COMMAND" OUT.png
        display-emulator --controller ssd1306 (DISPLAY_EMULATOR) fed by COMMAND's output, as
        the README's live firmware line runs it
"""

import os
import shlex
import signal
import subprocess
import sys
import time

import harness

TYPED = "hello from the terminal"


def capture(program, title, path, act, read):
    """Starts program, lets act(client, emulator, window) work on its window, waits two
    ticks and writes what read(client, window) returns; the window is closed again."""
    server = harness.XServer()
    client = emulator = None
    try:
        client = harness.XClient(server.name)
        emulator = harness.Emulator(server.name, program=program)
        window = client.find_window(title)
        act(client, emulator, window)
        # What was typed shows from the tick after the last key; two tick periods cover it.
        time.sleep(2 * harness.TICK_SECONDS + 0.3)
        harness.write_png(read(client, window), path)
        client.close_window(window)
        if emulator.wait(timeout=5) != 0:
            raise SystemExit("take_screenshot: %s did not exit with status 0" % title.decode())
    finally:
        if emulator is not None:
            emulator.stop()
        if client is not None:
            client.close()
        server.stop()


def demo_picture(client, window):
    picture = client.picture(window)
    if picture.count(harness.NOT_BLACK_OR_WHITE) or picture.count(harness.LIT) == 0:
        raise SystemExit("take_screenshot: the window does not show the demo picture")
    return picture


def take_screenshot(path):
    capture(harness.emulator_path(), harness.WINDOW_TITLE, path,
            lambda client, emulator, window: emulator.type(TYPED), demo_picture)


def take_thermostat_screenshot(program, path):
    def raise_set_point(client, emulator, window):
        client.press_keys(window, "Up")
        emulator.type("set 24")

    capture(program, b"Thermostat", path, raise_set_point,
            lambda client, window: client.rgb_picture(window))


def take_stream_screenshot(command, path):
    """The live controller view: COMMAND | display-emulator --controller ssd1306 --stream -."""
    server = harness.XServer()
    client = harness.XClient(server.name)
    pipeline = subprocess.Popen(
        "%s | %s --controller ssd1306 --stream - --theme oled-yellow-blue --scale 4"
        % (command, shlex.quote(harness.emulator_path())),
        shell=True, env=dict(os.environ, DISPLAY=server.name), stdin=subprocess.DEVNULL,
        start_new_session=True)
    try:
        window = client.find_window(b"display-emulator: SSD1306 128 x 64: stdin")
        client.move_to_corner(window)
        time.sleep(2 * harness.TICK_SECONDS + 0.3)
        picture = client.rgb_picture(window)
        harness.write_png(picture, path)
        client.close_window(window)
        if pipeline.wait(timeout=10) != 0:
            raise SystemExit("take_screenshot: the pipeline did not exit with status 0")
    finally:
        if pipeline.poll() is None:
            os.killpg(pipeline.pid, signal.SIGTERM)
        client.close()
        server.stop()


if __name__ == "__main__":
    if len(sys.argv) == 2:
        take_screenshot(sys.argv[1])
    elif len(sys.argv) == 4 and sys.argv[1] == "--thermostat":
        take_thermostat_screenshot(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "--stream":
        take_stream_screenshot(sys.argv[2], sys.argv[3])
    else:
        raise SystemExit("usage: take_screenshot.py [--thermostat PROGRAM | --stream COMMAND] OUT.png")
