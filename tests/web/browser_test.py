#!/usr/bin/env python3
"""The scene editor page in headless Chromium, against the native tools.

Serves the page's folder on the loopback address, opens it in Debian's headless Chromium
(driven through the DevTools protocol over a pipe), and checks that:
  - the page's own unit tests pass (web/page_tests.js, run inside the page);
  - every example scene and a set of random scenes draw, in the page, the bit buffer that
    `display-snapshot --scene` draws from the same text, byte for byte, the page's PBM
    download is display-snapshot's PBM file, and its C++ is scene-to-cpp's;
  - a scene with errors lists display-snapshot's diagnostics, LINE:COLUMN: message;
  - the panel in several themes, zooms and grids is display-snapshot's PNG picture;
  - a PNG dropped on the page and a PBM chosen in its file field serve the scene's icons;
  - a link opens its scene, an edit goes to the address, every control has a name;
  - the page asks the network for nothing after it has loaded.
It prints the time the page takes to draw the demonstration scene, and can save a screenshot.

usage: browser_test.py --page build-web --tools build-test/tools --scenes examples/scenes
                       [--random N] [--seed S] [--screenshot FILE.png] [--chromium PATH]
"""
import argparse
import base64
import functools
import http.server
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

TESTS_JS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web",
                        "page_tests.js")
TIMEOUT = 60


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript"})

    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Chromium with --remote-debugging-pipe: commands go in on its fd 3, answers and events
    come out on its fd 4, each a JSON message ended by a NUL."""

    def __init__(self, chromium, profile):
        commands_read, self.commands = os.pipe()
        self.answers, answers_write = os.pipe()

        def place_pipes():
            os.dup2(commands_read, 3)
            os.dup2(answers_write, 4)

        flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                 "--disable-dev-shm-usage", "--remote-debugging-pipe", "--window-size=1400,1000", "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.process = subprocess.Popen([chromium] + flags, preexec_fn=place_pipes,
                                        pass_fds=(3, 4), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(commands_read)
        os.close(answers_write)
        self.next_id = 0
        self.buffer = b""
        self.events = []

    def read_message(self, deadline):
        while b"\0" not in self.buffer:
            if time.monotonic() > deadline:
                raise TimeoutError("Chromium did not answer in %d s" % TIMEOUT)
            chunk = os.read(self.answers, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed its DevTools pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + TIMEOUT
        while True:
            answer = self.read_message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer["result"]
            self.events.append(answer)

    def wait_for_event(self, method):
        deadline = time.monotonic() + TIMEOUT
        while True:
            for i, event in enumerate(self.events):
                if event.get("method") == method:
                    return self.events.pop(i)
            self.events.append(self.read_message(deadline))

    def close(self):
        try:
            self.send("Browser.close")
        except (RuntimeError, TimeoutError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Page:
    def __init__(self, browser, url):
        self.browser = browser
        target = browser.send("Target.createTarget", url="about:blank")["targetId"]
        self.session = browser.send("Target.attachToTarget", targetId=target,
                                    flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Network"):
            browser.send(domain + ".enable", self.session)
        browser.send("Page.navigate", self.session, url=url)
        browser.wait_for_event("Page.loadEventFired")
        self.evaluate("""new Promise((resolve, reject) => {
            const start = Date.now();
            const wait = () => window.scenePage && scenePage.ready ? resolve(true)
                : Date.now() - start > 20000 ? reject(new Error("the page did not start"))
                : setTimeout(wait, 20);
            wait();
        })""")
        self.browser.events.clear()

    def evaluate(self, expression):
        result = self.browser.send("Runtime.evaluate", self.session, expression=expression,
                                   awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise RuntimeError("in the page: %s" % details.get("exception", {}).get(
                "description", details.get("text")))
        return result["result"].get("value")

    def requests(self):
        """The requests the page has made since the last call."""
        self.evaluate("1")  # lets events that came before it arrive
        made = [e["params"]["request"]["url"] for e in self.browser.events
                if e.get("method") == "Network.requestWillBeSent"]
        self.browser.events.clear()
        return made

    def screenshot(self, path):
        data = self.browser.send("Page.captureScreenshot", self.session, format="png",
                                 captureBeyondViewport=True)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))


# --- Scenes ---

FONTS = ["font_5x5", "font_7linedigital", "font_BMplain", "font_Blokus", "font_HISKYF21",
         "font_Minimum", "font_SUPERDIG", "font_acme_5_outlines", "font_aztech", "font_crackers",
         "font_haiku", "font_sloth", "font_zxpix"]
ICONS = ["icons/battery.pbm", "icons/bell.pbm", "icons/signal.pbm"]


def random_scene(rng):
    """A scene of random calls, many of them partly or wholly off a panel of random size."""
    width, height = rng.randint(1, 300), rng.randint(1, 200)
    coordinate = lambda: rng.randint(-40, max(width, height) + 40)
    extent = lambda: rng.randint(-5, max(width, height))
    colour = lambda: rng.choice(["", " on", " off"])
    pieces = list("AZaz09 .:-%#!?") + ["\\x00", "\\x80", "\\xff", "\\\"", "\\\\"]
    text = lambda: '"' + "".join(rng.choice(pieces) for _ in range(rng.randint(0, 12))) + '"'
    makers = [
        lambda: "set_pixel %d %d%s" % (coordinate(), coordinate(), colour()),
        lambda: "set_row_run %d %d %d%s" % (coordinate(), coordinate(), coordinate(), colour()),
        lambda: "set_column_run %d %d %d%s" % (coordinate(), coordinate(), coordinate(), colour()),
        lambda: "draw_corner_arc %d %d %d %d%s" % (coordinate(), coordinate(), rng.randint(-2, 40),
                                                   rng.randint(-1, 4), colour()),
        lambda: "fill_bottom_flat_triangle %d %d %d %d %d %d%s" % (
            tuple(coordinate() for _ in range(6)) + (colour(),)),
        lambda: "fill_top_flat_triangle %d %d %d %d %d %d%s" % (
            tuple(coordinate() for _ in range(6)) + (colour(),)),
        lambda: "draw_char_vcol %d %d %d" % (coordinate(), coordinate(), rng.randint(-128, 255)),
        lambda: "draw_line %d %d %d %d%s" % (coordinate(), coordinate(), coordinate(), coordinate(),
                                             colour()),
        lambda: "draw_rectangle %d %d %d %d%s" % (coordinate(), coordinate(), extent(), extent(),
                                                  colour()),
        lambda: "draw_filled_rectangle %d %d %d %d%s" % (coordinate(), coordinate(), extent(),
                                                         extent(), colour()),
        lambda: "draw_rounded_rectangle %d %d %d %d %d%s" % (
            coordinate(), coordinate(), extent(), extent(), rng.randint(-2, 20), colour()),
        lambda: "draw_circle %d %d %d%s" % (coordinate(), coordinate(), rng.randint(-2, 80),
                                            colour()),
        lambda: "draw_filled_circle %d %d %d%s" % (coordinate(), coordinate(), rng.randint(-2, 80),
                                                   colour()),
        lambda: "draw_ellipse %d %d %d %d%s" % (coordinate(), coordinate(), rng.randint(-2, 80),
                                                rng.randint(-2, 80), colour()),
        lambda: "draw_filled_ellipse %d %d %d %d%s" % (coordinate(), coordinate(),
                                                       rng.randint(-2, 80), rng.randint(-2, 80),
                                                       colour()),
        lambda: "draw_arc %d %d %d %d %d%s" % (coordinate(), coordinate(), rng.randint(0, 80),
                                               rng.randint(-400, 400), rng.randint(-400, 400),
                                               colour()),
        lambda: "draw_triangle %d %d %d %d %d %d%s" % (tuple(coordinate() for _ in range(6)) +
                                                       (colour(),)),
        lambda: "draw_filled_triangle %d %d %d %d %d %d%s" % (tuple(coordinate() for _ in range(6))
                                                              + (colour(),)),
        lambda: "draw_filled_polygon " + " ".join(
            "%d,%d" % (coordinate(), coordinate()) for _ in range(rng.randint(3, 9))) + colour(),
        lambda: "draw_polygon " + " ".join(
            "%d,%d" % (coordinate(), coordinate()) for _ in range(rng.randint(1, 9))) + colour(),
        lambda: "invert_rectangle %d %d %d %d" % (coordinate(), coordinate(), extent(), extent()),
        lambda: "set_font " + rng.choice(FONTS),
        lambda: "draw_string %d %d %s %d" % (coordinate(), coordinate(), text(), rng.randint(-1, 3)),
        lambda: "draw_string %d %d $command 1" % (coordinate(), coordinate()),
        lambda: "draw_string_scaled %d %d %s %d %d" % (coordinate(), coordinate(), text(),
                                                       rng.randint(0, 4), rng.randint(0, 3)),
        lambda: "draw_char_scaled %d %d %d %d" % (coordinate(), coordinate(), rng.randint(-128, 255),
                                                  rng.randint(0, 4)),
        lambda: 'draw_bitmap %d %d "%s"%s' % (coordinate(), coordinate(), rng.choice(ICONS),
                                              colour()),
        lambda: 'draw_bitmap_opaque %d %d "%s"%s' % (coordinate(), coordinate(), rng.choice(ICONS),
                                                     colour()),
    ]
    lines = ["# random scene", "size %d %d" % (width, height)]
    lines += [rng.choice(makers)() for _ in range(rng.randint(1, 40))]
    return "\n".join(lines) + "\n"


BAD_SCENE = """size 128 64
draw_circel 10 10 5
draw_line 0 0 10
set_font font_5x6
draw_string 1 1 "open 0
draw_bitmap 0 0 "icons/missing.pbm"
draw_rectangle 0 0 10 10 purple
"""


def native_frame(snapshot, scene_path):
    """display-snapshot's PBM file of the scene, or its diagnostics."""
    output = scene_path + ".pbm"
    run = subprocess.run([snapshot, "--scene", scene_path, output], capture_output=True, text=True)
    if run.returncode != 0:
        return None, run.stderr.splitlines()
    with open(output, "rb") as f:
        return f.read(), []


def pbm_pixels(pbm):
    """Width, height and the pixel bytes of a binary PBM file as display-snapshot writes it."""
    parts = pbm.split(b"\n", 2)
    width, height = map(int, parts[1].split())
    return width, height, parts[2]


def rows_of_buffer(bits, width, height):
    """The page's packed bit buffer with each row padded to whole bytes, as a PBM holds it."""
    row_bytes = (width + 7) // 8
    rows = bytearray(row_bytes * height)
    for y in range(height):
        for x in range(width):
            i = y * width + x
            if bits[i // 8] >> (7 - i % 8) & 1:
                rows[y * row_bytes + x // 8] |= 0x80 >> (x % 8)
    return bytes(rows)


def compare_scene(page, tools, folder, name, text, failures):
    path = os.path.join(folder, name + ".scene")
    with open(path, "w") as f:
        f.write(text)
    expected, problems = native_frame(tools.snapshot, path)
    shown = page.evaluate("scenePage.show(%s)" % json.dumps(text))
    source = page.evaluate("scenePage.scene.cpp(%s, %s)" % (json.dumps("draw_" + name.replace(
        "-", "_")), json.dumps(path)))
    native_source = subprocess.run([tools.scene_to_cpp, "--name", "draw_" + name.replace("-", "_"),
                                    path], capture_output=True, text=True).stdout
    if source != native_source:
        failures.append("%s: the page's C++ differs from scene-to-cpp's" % name)
    if expected is None:
        failures.append("%s: display-snapshot refused it: %s" % (name, problems[:3]))
        return
    width, height, pixels = pbm_pixels(expected)
    bits = base64.b64decode(shown["bits"])
    if shown["diagnostics"]:
        failures.append("%s: the page lists problems: %s" % (name, shown["diagnostics"][:3]))
    elif (shown["width"], shown["height"]) != (width, height):
        failures.append("%s: the page drew %d x %d, display-snapshot %d x %d" % (
            name, shown["width"], shown["height"], width, height))
    elif len(bits) != (width * height + 7) // 8 or rows_of_buffer(bits, width, height) != pixels:
        differing = sum(bin(a ^ b).count("1")
                        for a, b in zip(rows_of_buffer(bits, width, height), pixels))
        failures.append("%s: %d pixels differ from display-snapshot --scene %s" % (
            name, differing, path))
    elif base64.b64decode(shown["pbm"]) != expected:
        failures.append("%s: the page's PBM file differs from display-snapshot's" % name)


def check_errors(page, tools, folder, failures):
    path = os.path.join(folder, "bad.scene")
    with open(path, "w") as f:
        f.write(BAD_SCENE)
    _, native = native_frame(tools.snapshot, path)
    expected = [line[len(path) + 1:] for line in native if line.startswith(path + ":")]
    shown = page.evaluate("scenePage.show(%s)" % json.dumps(BAD_SCENE))
    # The native reader names a missing file with the system's words; the page names the icon.
    same = lambda a, b: a == b or (a.split(":")[:2] == b.split(":")[:2] and "missing" in a)
    if len(expected) < 6 or len(shown["shownProblems"]) != len(expected) or not all(
            same(s, e) for s, e in zip(shown["shownProblems"], expected)):
        failures.append("bad scene: the page shows %s, display-snapshot says %s" % (
            shown["shownProblems"], expected))


ICON_FILES = r"""(async () => {
    const canvas = document.createElement("canvas");
    canvas.width = 3;
    canvas.height = 2;
    const context = canvas.getContext("2d");
    context.fillStyle = "#fff";
    context.fillRect(0, 0, 3, 2);
    context.fillStyle = "#000";
    context.fillRect(0, 0, 1, 1);
    context.fillRect(2, 1, 1, 1);
    const png = await new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
    const dropped = new DataTransfer();
    dropped.items.add(new File([png], "dot.png", {type: "image/png"}));
    document.dispatchEvent(new DragEvent("drop", {dataTransfer: dropped, cancelable: true}));
    const chosen = new DataTransfer();
    chosen.items.add(new File(["P1\n2 1\n0 1\n"], "pair.pbm"));
    const input = document.getElementById("icon-files");
    input.files = chosen.files;
    input.dispatchEvent(new Event("change"));
    while (!scenePage.userFiles.has("dot.png") || !scenePage.userFiles.has("pair.pbm")) {
        await new Promise((resolve) => setTimeout(resolve, 10));
    }
    return scenePage.show('size 3 3\ndraw_bitmap 0 0 "icons/dot.png"\ndraw_bitmap 0 2 "pair.pbm"');
})()"""


# The page as the README shows it: the icons example on an LCD's colours, zoomed, with the grid.
SCREENSHOT_LOOK = """
    document.querySelector("#examples button[aria-label$=' icons']").click();
    for (const [id, value] of [["theme", "4"], ["zoom", "5"], ["grid", true]]) {
        const control = document.getElementById(id);
        control[id === "grid" ? "checked" : "value"] = value;
        control.dispatchEvent(new Event("input"));
    }
    document.activeElement.blur();
"""


def check_icon_files(page, failures):
    """A PNG dropped on the page and a PBM chosen in its file field serve the scene's names."""
    shown = page.evaluate(ICON_FILES)
    # dot.png lights (0,0) and (2,1); pair.pbm (1,2): pixels 0, 5 and 7 of the buffer.
    if shown["diagnostics"] or base64.b64decode(shown["bits"]) != bytes([0b10000101, 0]):
        failures.append("icon files: the page shows %s, bits %s" % (
            shown["diagnostics"], base64.b64decode(shown["bits"]).hex()))


LOOKS = [("white", 1, False), ("oled-blue", 3, True), ("lcd-green", 4, False), ("e-paper", 5, True),
         ("inverted", 2, True)]


def check_looks(page, tools, folder, failures):
    """The panel as the page shows it, in each of a few themes, zooms and grids, is
    display-snapshot's PNG picture of the same scene, pixel for pixel (the browser decodes
    that picture)."""
    scene = os.path.join(folder, "status.scene")
    themes = page.evaluate("scenePage.scene.themes().map((t) => t.name)")
    page.evaluate("scenePage.show(%s)" % json.dumps(open(scene).read()))
    for theme, zoom, grid in LOOKS:
        picture = os.path.join(folder, "look.png")
        subprocess.run([tools.snapshot, "--scene", scene, "--scale", str(zoom), "--theme", theme]
                       + (["--grid"] if grid else []) + [picture], check=True)
        with open(picture, "rb") as f:
            png = base64.b64encode(f.read()).decode()
        same = page.evaluate("""(async () => {
            for (const [id, value] of [["theme", "%d"], ["zoom", "%d"], ["grid", %s]]) {
                const control = document.getElementById(id);
                control[id === "grid" ? "checked" : "value"] = value;
                control.dispatchEvent(new Event("input"));
            }
            const shown = document.getElementById("panel");
            const drawn = shown.getContext("2d").getImageData(0, 0, shown.width, shown.height);
            const bytes = SceneText.bytesOfBase64("%s");
            const picture = await createImageBitmap(new Blob([bytes]),
                {colorSpaceConversion: "none", premultiplyAlpha: "none"});
            const canvas = document.createElement("canvas");
            canvas.width = picture.width;
            canvas.height = picture.height;
            canvas.getContext("2d").drawImage(picture, 0, 0);
            const expected = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
            return drawn.width === expected.width && drawn.height === expected.height &&
                drawn.data.every((byte, i) => byte === expected.data[i]);
        })()""" % (themes.index(theme), zoom, "true" if grid else "false", png))
        if not same:
            failures.append("the page's panel in %s at zoom %d%s is not display-snapshot's PNG" % (
                theme, zoom, " with the grid" if grid else ""))


def check_link(browser, url, failures):
    """A scene in the address opens the page with it; an edited scene goes to the address."""
    text = 'size 16 8\ndraw_string 0 0 "A#%&?" 0\n'
    page = Page(browser, url + "#scene=" + urllib.parse.quote(text))
    if page.evaluate("document.getElementById('scene').value") != text:
        failures.append("link: the page did not open the scene in its address")
    edited = text + "draw_line 0 7 15 7\n"
    address = page.evaluate("""new Promise((resolve) => {
        const editor = document.getElementById("scene");
        editor.value = %s;
        editor.dispatchEvent(new Event("input"));
        setTimeout(() => resolve(location.hash), 1000);
    })""" % json.dumps(edited))
    if urllib.parse.unquote(address) != "#scene=" + edited:
        failures.append("link: after an edit the address holds %r" % address)


def check_accessible_names(page, failures):
    """Every control the keyboard reaches has a name a screen reader reads out."""
    nodes = page.browser.send("Accessibility.getFullAXTree", page.session)["nodes"]
    roles = {"button", "textbox", "checkbox", "combobox", "spinbutton", "link", "image"}
    for node in nodes:
        role = node.get("role", {}).get("value")
        if role in roles and not node.get("ignored") and not node.get("name", {}).get("value"):
            failures.append("a %s without an accessible name" % role)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--page", required=True, help="the folder make web fills")
    parser.add_argument("--tools", required=True,
                        help="the folder of display-snapshot and scene-to-cpp")
    parser.add_argument("--scenes", required=True, help="the example scenes' folder")
    parser.add_argument("--random", type=int, default=40, help="random scenes (default 40)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--screenshot", help="save a picture of the page (the README's)")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    args = parser.parse_args()
    tools = argparse.Namespace(snapshot=os.path.join(args.tools, "display-snapshot"),
                               scene_to_cpp=os.path.join(args.tools, "scene-to-cpp"))
    for path, what in ((os.path.join(args.page, "index.html"), "the page (run make web)"),
                       (tools.snapshot, "display-snapshot"), (tools.scene_to_cpp, "scene-to-cpp"),
                       (args.chromium, "chromium")):
        if not os.path.exists(path):
            print("browser_test: %s not found: %s" % (what, path), file=sys.stderr)
            return 1
    server = serve(args.page)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        browser = Browser(args.chromium, os.path.join(work, "profile"))
        try:
            folder = os.path.join(work, "scenes")
            shutil.copytree(args.scenes, folder)
            page = Page(browser, url)
            with open(TESTS_JS) as f:
                unit = page.evaluate(f.read() + "\nrunPageTests(scenePage)")
            failures += ["page test: " + line for line in unit["failures"]]
            examples = sorted(n[:-len(".scene")] for n in os.listdir(args.scenes)
                              if n.endswith(".scene"))
            for name in examples:
                with open(os.path.join(args.scenes, name + ".scene")) as f:
                    compare_scene(page, tools, folder, name, f.read(), failures)
            rng = random.Random(args.seed)
            for i in range(args.random):
                compare_scene(page, tools, folder, "random-%d" % i, random_scene(rng),
                              failures)
            check_errors(page, tools, folder, failures)
            if args.screenshot:
                page.evaluate(SCREENSHOT_LOOK)
                page.screenshot(args.screenshot)
            check_icon_files(page, failures)
            check_looks(page, tools, folder, failures)
            check_accessible_names(page, failures)
            with open(os.path.join(args.scenes, "demo.scene")) as f:
                page.evaluate("scenePage.show(%s)" % json.dumps(f.read()))
            drawing = page.evaluate("scenePage.scene.drawingTime(15, 200)")
            requests = page.requests()
            if requests:
                failures.append("the page asked for %s after it had loaded" % requests)
            check_link(browser, url, failures)
            if failures:
                kept = tempfile.mkdtemp(prefix="browser_test-")
                shutil.copytree(folder, kept, dirs_exist_ok=True)
                failures.append("the scenes and display-snapshot's pictures are kept in " + kept)
        finally:
            browser.close()
            server.shutdown()
    for failure in failures:
        print("browser_test: " + failure, file=sys.stderr)
    print("browser_test: %d page tests, %d example and %d random scenes; the demo scene drawn "
          "in %.4f ms in the page (median)" % (unit["passed"] + len(unit["failures"]),
                                               len(examples), args.random, drawing))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
