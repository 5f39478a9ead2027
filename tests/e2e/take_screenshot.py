"""Takes the README's screenshot: the real window, with a command line typed in its
terminal, read back from a private X server.

    DISPLAY_EMULATOR=build/display-emulator python3 tests/e2e/take_screenshot.py OUT.png
"""

import sys
import time

import harness

TYPED = "hello from the terminal"


def take_screenshot(path):
    server = harness.XServer()
    client = emulator = None
    try:
        client = harness.XClient(server.name)
        emulator = harness.Emulator(server.name)
        window = client.find_window()
        emulator.type(TYPED)
        # The line shows from the tick after the last key; two tick periods cover it.
        time.sleep(2 * harness.TICK_SECONDS + 0.3)
        picture = client.picture(window)
        if picture.count(harness.NOT_BLACK_OR_WHITE) or picture.count(harness.LIT) == 0:
            raise SystemExit("take_screenshot: the window does not show the demo picture")
        harness.write_png(picture, path)
        client.close_window(window)
        if emulator.wait(timeout=5) != 0:
            raise SystemExit("take_screenshot: the emulator did not exit with status 0")
    finally:
        if emulator is not None:
            emulator.stop()
        if client is not None:
            client.close()
        server.stop()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit("usage: take_screenshot.py OUT.png")
    take_screenshot(sys.argv[1])
