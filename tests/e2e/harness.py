"""Runs the real display-emulator in a private X server, the way a user would.

Each test gets its own Xvfb on a display number that Xvfb picks itself, starts the
program with standard input on a pseudo-terminal that the test owns (or on /dev/null),
looks at the window through Xlib (ctypes, no extra packages) and closes it with the
WM_DELETE_WINDOW message a window manager sends. Everything started is stopped again,
also when a test fails.

Paths come from the environment that CTest sets:
  DISPLAY_EMULATOR  the display-emulator executable
  DISPLAY_SNAPSHOT  display-snapshot, which writes the library's own rendering of the
                    demo picture (--text TEXT OUT.pbm) as a binary PBM
  FONT_SPECIMEN     font-specimen, which writes a PNG of the built-in fonts
  EVENT_APP         event-app (tests/e2e/event_app.cpp), a program on the emulator
                    library that prints every window event; it also gives its own
                    picture (--pbm) and the themes' colours (--themes)

Pointer and keys reach the window through xdotool, as real input from the X server.
"""

import collections
import ctypes
import ctypes.util
import fcntl
import os
import resource
import select
import signal
import socket
import struct
import subprocess
import tempfile
import termios
import threading
import time
import unittest
import zlib

WINDOW_TITLE = b"0.5Vo Vurudu Vuvozuvo"
DISPLAY_WIDTH = 400
DISPLAY_HEIGHT = 300
TICK_SECONDS = 0.5

# Pixel values of a Picture: what the window may show, and anything else.
DARK, LIT, NOT_BLACK_OR_WHITE = 0, 1, 2
# Grey levels for saving a Picture: lit white, dark black, anything else mid-grey.
_SHADES = bytes([0, 255, 128]).ljust(256, b"\x80")


def emulator_path():
    return os.environ["DISPLAY_EMULATOR"]


def snapshot_path():
    return os.environ["DISPLAY_SNAPSHOT"]


def font_specimen_path():
    return os.environ["FONT_SPECIMEN"]


def event_app_path():
    return os.environ["EVENT_APP"]


EVENT_APP_TITLE = b"event app"
EVENT_APP_WIDTH = 61
EVENT_APP_HEIGHT = 37
# The grid needs room for a gap and a visible pixel beside it (emulator/panel_image.h).
SMALLEST_GRID_ZOOM = 3


def wait_until(condition, timeout, interval=0.01):
    """Returns the first true value of condition(), or None after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


# ---------------------------------------------------------------------------------------
# Pictures: one byte per pixel, DARK, LIT or NOT_BLACK_OR_WHITE, row-major.


class Picture:
    def __init__(self, width, height, pixels):
        assert len(pixels) == width * height
        self.width, self.height, self.pixels = width, height, bytes(pixels)

    def __eq__(self, other):
        return (self.width, self.height, self.pixels) == (other.width, other.height, other.pixels)

    def row(self, y):
        return self.pixels[y * self.width:(y + 1) * self.width]

    def count(self, value):
        return self.pixels.count(value)

    def stretched(self, width, height):
        """Nearest-texel sampling at pixel centres, as an unsmoothed texture is drawn."""
        columns = [(2 * x + 1) * self.width // (2 * width) for x in range(width)]
        rows = [(2 * y + 1) * self.height // (2 * height) for y in range(height)]
        pixels = bytearray()
        for y in rows:
            source = self.row(y)
            pixels += bytes(source[x] for x in columns)
        return Picture(width, height, pixels)

    def differences(self, other):
        """Coordinates where two pictures of the same size differ."""
        return [(i % self.width, i // self.width)
                for i, (a, b) in enumerate(zip(self.pixels, other.pixels)) if a != b]

    def save_pgm(self, path):
        with open(path, "wb") as out:
            out.write(b"P5\n%d %d\n255\n" % (self.width, self.height))
            out.write(self.pixels.translate(_SHADES))

    def save(self, stem):
        self.save_pgm(stem + ".pgm")


class RgbPicture:
    """Real colours: three bytes per pixel, red green blue, row-major."""

    def __init__(self, width, height, pixels):
        assert len(pixels) == 3 * width * height
        self.width, self.height, self.pixels = width, height, bytes(pixels)

    def __eq__(self, other):
        return (self.width, self.height, self.pixels) == (other.width, other.height, other.pixels)

    def row(self, y):
        return self.pixels[3 * y * self.width:3 * (y + 1) * self.width]

    def colour(self, x, y):
        return self.pixels[3 * (y * self.width + x):3 * (y * self.width + x + 1)]

    def placed(self, width, height, left, top, background):
        """This picture at (left, top) of a width x height one of the background colour;
        what falls outside is cut off."""
        rows = []
        for y in range(height):
            source_y = y - top
            if not 0 <= source_y < self.height:
                rows.append(background * width)
                continue
            source = self.row(source_y)
            row = background * left + source[:3 * max(0, width - left)]
            rows.append(row + background * (width - len(row) // 3))
        return RgbPicture(width, height, b"".join(rows))

    def differences(self, other):
        return [(i % self.width, i // self.width) for i in range(self.width * self.height)
                if self.pixels[3 * i:3 * i + 3] != other.pixels[3 * i:3 * i + 3]]

    def save(self, stem):
        with open(stem + ".ppm", "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.pixels)


# A theme's colours as three bytes each, red green blue (emulator/themes.cpp).
# top_rows rows at the top of a two-colour panel light in top_lit (0 rows: one colour).
PanelColours = collections.namedtuple("PanelColours", "lit dark gap top_rows top_lit",
                                      defaults=(0, None))

_themes = {}


def themes():
    """Theme name -> PanelColours, in the library's order, as event-app reports them."""
    if not _themes:
        listing = subprocess.run([event_app_path(), "--themes"], check=True, timeout=30,
                                 stdout=subprocess.PIPE).stdout.decode()
        for line in listing.splitlines():
            name, *numbers = line.split()
            channels = bytes(int(n) for n in numbers[:9])
            top = (int(numbers[9]), bytes(int(n) for n in numbers[10:13])) if numbers[9:] else ()
            _themes[name] = PanelColours(channels[0:3], channels[3:6], channels[6:9], *top)
    return _themes


def panel_picture(picture, colours, zoom, grid=False):
    """A DARK/LIT picture as the window shows it: every pixel a zoom x zoom block of its
    colour, at zoom 3 or more with grid the block's last column and row the gap."""
    gridded = grid and zoom >= SMALLEST_GRID_ZOOM
    blocks = {}
    for value, colour in ((LIT, colours.lit), (DARK, colours.dark)):
        blocks[value] = colour * (zoom - 1) + colours.gap if gridded else colour * zoom
    top_blocks = dict(blocks)
    if colours.top_rows:
        lit = colours.top_lit
        top_blocks[LIT] = lit * (zoom - 1) + colours.gap if gridded else lit * zoom
    gap_row = colours.gap * (picture.width * zoom)
    rows = []
    for y in range(picture.height):
        shown = top_blocks if y < colours.top_rows else blocks
        row = b"".join(shown[value] for value in picture.row(y))
        rows += [row] * (zoom - 1) + [gap_row if gridded else row]
    return RgbPicture(picture.width * zoom, picture.height * zoom, b"".join(rows))


_BITS_OF_BYTE = [bytes((byte >> (7 - i)) & 1 for i in range(8)) for byte in range(256)]


def picture_from_pbm(data):
    """A binary PBM whose packed rows are the bit buffer's layout: 1 = lit."""
    fields, position = [], 0
    while len(fields) < 3:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        end = position
        while end < len(data) and not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    magic, width, height = fields[0], int(fields[1]), int(fields[2])
    assert magic == b"P4", magic
    row_bytes = (width + 7) // 8
    raster = data[position + 1:]  # one whitespace byte ends the header
    assert len(raster) == row_bytes * height, "PBM raster of %d bytes" % len(raster)
    pixels = bytearray()
    for y in range(height):
        row = b"".join(_BITS_OF_BYTE[b] for b in raster[y * row_bytes:(y + 1) * row_bytes])
        pixels += row[:width]
    return Picture(width, height, pixels)


def _picture_written_by(command):
    """Runs command with OUT replaced by a file name and reads the PBM it writes there."""
    with tempfile.TemporaryDirectory(prefix="display-emulator-e2e-") as folder:
        path = os.path.join(folder, "expected.pbm")
        subprocess.run([path if part == "OUT" else part for part in command], check=True,
                       timeout=30)
        with open(path, "rb") as pbm:
            return picture_from_pbm(pbm.read())


def expected_picture(text=""):
    """The library's own rendering of the demo picture with text on the command line."""
    return _picture_written_by([snapshot_path(), "--text", text, "OUT"])


def scene_picture(path, text=""):
    """The library's own rendering of a scene file with text on the command line."""
    return _picture_written_by([snapshot_path(), "--scene", path, "--text", text, "OUT"])


def event_app_picture():
    """The picture event-app draws, from the program itself."""
    return _picture_written_by([event_app_path(), "--pbm", "OUT"])


def _unfilter_png(raw, width, height, channels):
    """The pixel bytes of 8-bit PNG scanlines, each row undoing its own filter."""
    stride = width * channels
    out = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                corner = previous[i - channels] if i >= channels else 0
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - corner), 2, corner))
                row[i] = (row[i] + near[2]) & 0xFF
            elif kind != 0:
                raise AssertionError("PNG row %d has filter %d" % (y, kind))
        out += row
        previous = row
    return bytes(out)


def picture_from_png(data):
    """An 8-bit RGB or opaque RGBA PNG as an RgbPicture."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    position, header, compressed = 8, None, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour_type, _, _, interlace = header
    assert depth == 8 and colour_type in (2, 6) and interlace == 0, header
    channels = 4 if colour_type == 6 else 3
    pixels = _unfilter_png(zlib.decompress(compressed), width, height, channels)
    if channels == 4:
        assert pixels[3::4] == b"\xff" * (width * height), "the PNG is not opaque"
        rgb = bytearray(3 * width * height)
        for channel in range(3):
            rgb[channel::3] = pixels[channel::4]
        pixels = bytes(rgb)
    return RgbPicture(width, height, pixels)


def write_png(picture, path):
    """A PNG of the picture: an RgbPicture in its colours, a Picture in 8-bit grey with lit
    pixels white."""
    if isinstance(picture, RgbPicture):
        colour_type, rows = 2, [picture.row(y) for y in range(picture.height)]
    else:
        colour_type = 0
        rows = [picture.row(y).translate(_SHADES) for y in range(picture.height)]
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, colour_type, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------
# The X server.


def unserved_display_name():
    """A display that no X server answers. It lies far above the numbers that the tests' own
    servers take (Xvfb -displayfd picks the lowest free one), so that a server started by a
    test running beside this one cannot take it meanwhile."""
    for number in range(999, 899, -1):
        if not any(os.path.exists(path % number)
                   for path in ("/tmp/.X%d-lock", "/tmp/.X11-unix/X%d")):
            return ":%d" % number
    raise RuntimeError("every display from :900 to :999 is taken")


class XServer:
    """An Xvfb of its own; Xvfb picks a free display number and tells it through a pipe."""

    def __init__(self, screen=(1024, 768), arguments=()):
        ready_read, ready_write = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(ready_write), "-screen", "0",
                 "%dx%dx24" % screen, "-nolisten", "tcp"] + list(arguments),
                pass_fds=[ready_write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(ready_write)
            ready_write = None
            number = self._read_display_number(ready_read)
        finally:
            os.close(ready_read)
            if ready_write is not None:
                os.close(ready_write)
        self.name = ":" + number

    def _read_display_number(self, ready):
        text = b""
        deadline = time.monotonic() + 15
        while not text.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([ready], [], [], remaining)[0]:
                self.stop()
                raise RuntimeError("Xvfb did not start")
            chunk = os.read(ready, 16)
            if not chunk:
                self.stop()
                raise RuntimeError("Xvfb ended before it was ready")
            text += chunk
        return text.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class RefusingServer:
    """An X server on a TCP port of its own that lets the first client through to a real one
    and refuses every later connection, as a server at its client limit does."""

    def __init__(self, server):
        self._target = "/tmp/.X11-unix/X" + server.name.lstrip(":")
        self._listener = socket.socket()
        for number in range(150, 250):
            try:
                self._listener.bind(("127.0.0.1", 6000 + number))
                break
            except OSError:
                continue
        else:
            raise RuntimeError("no free X display port from 6150 to 6249")
        self._listener.listen(8)
        self.name = "127.0.0.1:%d" % number
        self._connections = [self._listener]
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        first = True
        while True:
            try:
                client, _ = self._listener.accept()
            except OSError:
                return
            self._connections.append(client)
            if first:
                first = False
                upstream = socket.socket(socket.AF_UNIX)
                upstream.connect(self._target)
                self._connections.append(upstream)
                for source, sink in ((client, upstream), (upstream, client)):
                    threading.Thread(target=self._pump, args=(source, sink), daemon=True).start()
            else:
                self._refuse(client)

    @staticmethod
    def _pump(source, sink):
        try:
            while True:
                data = source.recv(65536)
                if not data:
                    break
                sink.sendall(data)
        except OSError:
            pass
        for end in (source, sink):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    @staticmethod
    def _refuse(client):
        """The connection set-up's Failed reply, little-endian as the clients here ask."""
        try:
            client.recv(4096)
            reason = b"no more clients"
            padding = (-len(reason)) % 4
            client.sendall(struct.pack("<BBHHH", 0, len(reason), 11, 0,
                                       (len(reason) + padding) // 4) + reason + b"\0" * padding)
        except OSError:
            pass
        client.close()

    def stop(self):
        for connection in self._connections:
            try:
                connection.close()
            except OSError:
                pass


# ---------------------------------------------------------------------------------------
# Xlib through ctypes: only the handful of calls the tests need.

_Window = ctypes.c_ulong
_Atom = ctypes.c_ulong


class _XImage(ctypes.Structure):
    # Leading fields of XImage; the rest (function pointers) is only used by Xlib.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p), ("root", _Window),
                ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", _Window), ("message_type", _Atom), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("client_message", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_CLIENT_MESSAGE, _Z_PIXMAP, _IS_VIEWABLE, _LSB_FIRST = 33, 2, 2, 0


def _load_xlib():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    signatures = {
        "XOpenDisplay": ([ctypes.c_char_p], ctypes.c_void_p),
        "XCloseDisplay": ([ctypes.c_void_p], ctypes.c_int),
        "XDefaultRootWindow": ([ctypes.c_void_p], _Window),
        "XQueryTree": ([ctypes.c_void_p, _Window, ctypes.POINTER(_Window),
                        ctypes.POINTER(_Window), ctypes.POINTER(ctypes.POINTER(_Window)),
                        ctypes.POINTER(ctypes.c_uint)], ctypes.c_int),
        "XFetchName": ([ctypes.c_void_p, _Window, ctypes.POINTER(ctypes.c_void_p)],
                       ctypes.c_int),
        "XFree": ([ctypes.c_void_p], ctypes.c_int),
        "XGetWindowAttributes": ([ctypes.c_void_p, _Window,
                                  ctypes.POINTER(_XWindowAttributes)], ctypes.c_int),
        "XGetImage": ([ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int], ctypes.POINTER(_XImage)),
        "XDestroyImage": ([ctypes.POINTER(_XImage)], ctypes.c_int),
        "XInternAtom": ([ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int], _Atom),
        "XSendEvent": ([ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_long,
                        ctypes.POINTER(_XEvent)], ctypes.c_int),
        "XMoveWindow": ([ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_int], ctypes.c_int),
        "XMoveResizeWindow": ([ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint], ctypes.c_int),
        "XSync": ([ctypes.c_void_p, ctypes.c_int], ctypes.c_int),
        "XSetErrorHandler": ([_ERROR_HANDLER], ctypes.c_void_p),
    }
    for name, (arguments, result) in signatures.items():
        function = getattr(xlib, name)
        function.argtypes, function.restype = arguments, result
    return xlib


class XClient:
    """A connection to the test's X server, for looking at and handling the window."""

    _xlib = None
    _errors = []

    @staticmethod
    def _record_error(_display, _event):
        # A window that goes away between two requests is expected; record, don't exit.
        XClient._errors.append(True)
        return 0

    _error_handler = _ERROR_HANDLER(_record_error.__func__)

    def __init__(self, display_name):
        if XClient._xlib is None:
            XClient._xlib = _load_xlib()
            XClient._xlib.XSetErrorHandler(XClient._error_handler)
        self.x = XClient._xlib
        self.display_name = display_name
        self.display = self.x.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError("cannot open X display " + display_name)

    def close(self):
        if self.display:
            self.x.XCloseDisplay(self.display)
            self.display = None

    def _children(self, window):
        root, parent = _Window(), _Window()
        children, count = ctypes.POINTER(_Window)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        return found

    def _name(self, window):
        name = ctypes.c_void_p()
        if not self.x.XFetchName(self.display, window, ctypes.byref(name)) or not name:
            return None
        text = ctypes.string_at(name)
        self.x.XFree(name)
        return text

    def _attributes(self, window):
        attributes = _XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return None
        return attributes

    def title(self, window):
        return self._name(window)

    def windows_titled(self, title):
        found, pending = [], [self.x.XDefaultRootWindow(self.display)]
        while pending:
            window = pending.pop()
            if self._name(window) == title:
                found.append(window)
            pending.extend(self._children(window))
        return found

    def find_window(self, title=WINDOW_TITLE, timeout=10):
        """The window with this title, once it is viewable."""
        def viewable_window():
            for window in self.windows_titled(title):
                attributes = self._attributes(window)
                if attributes is not None and attributes.map_state == _IS_VIEWABLE:
                    return window
            return None
        window = wait_until(viewable_window, timeout)
        if window is None:
            raise AssertionError("no window titled %r appeared within %s s" % (title, timeout))
        return window

    def size(self, window):
        attributes = self._attributes(window)
        return (attributes.width, attributes.height)

    def picture(self, window):
        """What the window shows now, as DARK, LIT or NOT_BLACK_OR_WHITE pixels."""
        width, height, red, green, blue = self._channels(window)
        levels = bytes([DARK] + [NOT_BLACK_OR_WHITE] * 254 + [LIT])
        pixels = bytearray(red.translate(levels))
        if not red == green == blue:
            for i, (r, g, b) in enumerate(zip(red, green, blue)):
                if not r == g == b:
                    pixels[i] = NOT_BLACK_OR_WHITE
        return Picture(width, height, pixels)

    def rgb_picture(self, window):
        """What the window shows now, in its real colours."""
        width, height, red, green, blue = self._channels(window)
        pixels = bytearray(3 * width * height)
        pixels[0::3], pixels[1::3], pixels[2::3] = red, green, blue
        return RgbPicture(width, height, pixels)

    def _channels(self, window):
        """The window's size and its red, green and blue bytes, row-major."""
        width, height = self.size(window)
        image = self.x.XGetImage(self.display, window, 0, 0, width, height, ~0 & 0xFFFFFFFF,
                                 _Z_PIXMAP)
        if not image:
            raise AssertionError("the window's pixels could not be read")
        try:
            contents = image.contents
            assert contents.bits_per_pixel == 32 and contents.byte_order == _LSB_FIRST, \
                "expected a 24-bit screen read as 32-bit little-endian pixels"
            assert (contents.red_mask, contents.green_mask, contents.blue_mask) == \
                (0xFF0000, 0x00FF00, 0x0000FF)
            line = contents.bytes_per_line
            data = ctypes.string_at(contents.data, line * height)
        finally:
            self.x.XDestroyImage(image)
        rows = b"".join(data[y * line:y * line + 4 * width] for y in range(height))
        return width, height, rows[2::4], rows[1::4], rows[0::4]

    def _atom(self, name):
        return self.x.XInternAtom(self.display, name, 0)

    def close_window(self, window):
        """Asks the window to close, as a window manager does for the close button."""
        event = _XEvent()
        message = event.client_message
        message.type = _CLIENT_MESSAGE
        message.window = window
        message.message_type = self._atom(b"WM_PROTOCOLS")
        message.format = 32
        message.data[0] = self._atom(b"WM_DELETE_WINDOW")
        message.data[1] = 0  # CurrentTime
        self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.x.XSync(self.display, 0)

    # Both move the window to the corner: only a window wholly on the screen can have its
    # pixels read.
    def resize_window(self, window, width, height):
        self.x.XMoveResizeWindow(self.display, window, 0, 0, width, height)
        self.x.XSync(self.display, 0)

    def move_to_corner(self, window):
        self.x.XMoveWindow(self.display, window, 0, 0)
        self.x.XSync(self.display, 0)

    def xdotool(self, *arguments):
        subprocess.run(["xdotool"] + [str(a) for a in arguments], check=True, timeout=10,
                       env=dict(os.environ, DISPLAY=self.display_name))

    def move_pointer(self, window, x, y):
        """The pointer to (x, y) of the window, as a real mouse moves it."""
        # Not --sync: that waits for ever when the pointer is there already.
        self.xdotool("mousemove", "--window", window, x, y)

    def move_pointer_to_screen(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, button):
        """Presses and releases an X button: 1 left, 2 middle, 3 right, 4 and 5 the wheel."""
        self.xdotool("click", button)

    def press_keys(self, window, *keys):
        """Keys as xdotool names them ("a", "Up", "ctrl+s"), typed into the window after
        giving it the focus; with no window manager nothing else would."""
        self.xdotool("windowfocus", "--sync", window)
        self.xdotool("key", *keys)


# ---------------------------------------------------------------------------------------
# The program under test.


def _stat_fields(pid):
    """The fields of /proc/PID/stat after the command name: state first."""
    with open("/proc/%d/stat" % pid) as stat:
        return stat.read().rsplit(")", 1)[1].split()


def cpu_seconds(pid):
    """User plus system CPU time of the whole process so far."""
    fields = _stat_fields(pid)
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def _become_terminal_session():
    """In the child: make the pseudo-terminal on standard input the controlling terminal,
    so that its interrupt and quit keys signal the program as in a real terminal."""
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # the quit signal dumps no core


def _no_core_dump():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def _without_standard_input():
    _no_core_dump()
    os.close(0)


class Emulator:
    """display-emulator with standard output and standard error on pipes.

    stdin: "pty" (a pseudo-terminal owned by the test, the program's controlling
    terminal), "devnull", or "closed". restrict, if given, runs in the child before the
    program starts (limits, another user).
    """

    def __init__(self, display_name, stdin="pty", env_display=True, arguments=(),
                 program=None, cwd=None, restrict=None):
        env = dict(os.environ)
        if env_display:
            env["DISPLAY"] = display_name
        else:
            env.pop("DISPLAY", None)
        self.master = self.terminal = self.settings_at_start = None
        options = {}
        if stdin == "pty":
            self.master, self.terminal = os.openpty()
            # Read before the program starts: it switches the terminal within moments.
            self.settings_at_start = self.terminal_settings()
            options = dict(stdin=self.terminal, start_new_session=True,
                           preexec_fn=_become_terminal_session)
        elif stdin == "devnull":
            options = dict(stdin=subprocess.DEVNULL, start_new_session=True,
                           preexec_fn=_no_core_dump)
        elif stdin == "closed":
            # Closing descriptor 0 in the child leaves the program without a standard input.
            options = dict(stdin=subprocess.DEVNULL, start_new_session=True,
                           preexec_fn=_without_standard_input)
        else:
            raise ValueError(stdin)
        if restrict is not None:
            # In the child, after the standard input's own set-up.
            setup = options["preexec_fn"]
            options["preexec_fn"] = lambda: (setup(), restrict())
        self.started = time.monotonic()
        self.process = subprocess.Popen([program or emulator_path()] + list(arguments), env=env,
                                        cwd=cwd, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, **options)
        self._pending = {}

    @property
    def pid(self):
        return self.process.pid

    def terminal_settings(self):
        """The pseudo-terminal's attributes, control characters as numbers throughout
        (Python gives VMIN and VTIME as numbers only outside canonical mode)."""
        settings = termios.tcgetattr(self.terminal)
        settings[6] = [c if isinstance(c, int) else c[0] for c in settings[6]]
        return settings

    def type(self, text):
        """Bytes as the terminal sends them for keys typed or text pasted."""
        os.write(self.master, text if isinstance(text, bytes) else text.encode())

    def read_line(self, timeout=3):
        """The next line of standard output, or None if none is complete in time."""
        return self._read_line(self.process.stdout, timeout)

    def read_error_line(self, timeout=3):
        """The next line of standard error while the program runs, or None."""
        return self._read_line(self.process.stderr, timeout)

    def _read_line(self, stream, timeout):
        deadline = time.monotonic() + timeout
        descriptor = stream.fileno()
        pending = self._pending.get(descriptor, b"")
        while b"\n" not in pending:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([descriptor], [], [], remaining)[0]:
                break
            chunk = os.read(descriptor, 4096)
            if not chunk:
                break
            pending += chunk
        if b"\n" not in pending:
            self._pending[descriptor] = pending
            return None
        line, self._pending[descriptor] = pending.split(b"\n", 1)
        return line.decode()

    def close_output(self):
        """The reader of standard output goes away (as `| head -1` does)."""
        self.process.stdout.close()

    def cpu_seconds(self):
        return cpu_seconds(self.pid)

    def process_state(self):
        """One letter: R running, S sleeping, T stopped, ..."""
        return process_state(self.pid)

    def wait(self, timeout=5):
        """The exit status (negative: ended by that signal), or None if still running."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def error_output(self):
        """Standard error once the program has ended; it is ended if it still runs."""
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.process.stderr.closed:
            return ""
        already = self._pending.pop(self.process.stderr.fileno(), b"")
        return (already + self.process.stderr.read()).decode(errors="replace")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for stream in (self.process.stdout, self.process.stderr):
            if stream and not stream.closed:
                stream.close()
        for descriptor in (self.master, self.terminal):
            if descriptor is not None:
                os.close(descriptor)
        self.master = self.terminal = None


class Shell:
    """An interactive shell with job control on a pseudo-terminal that the test owns, for
    running the program as a job: Ctrl-Z, bg, fg and kill %1 as a user types them. The
    shell reads lines without its line editor, so the terminal keeps the settings that
    the test reads as the user's own."""

    SHELLS = {"bash": ["bash", "--norc", "--noprofile", "--noediting", "-i"],
              "dash": ["dash", "-i"]}

    def __init__(self, display_name, shell="bash"):
        self.master, self.terminal = os.openpty()
        self.settings_at_start = termios.tcgetattr(self.terminal)
        self.folder = tempfile.mkdtemp(prefix="display-emulator-job-")
        env = dict(os.environ, DISPLAY=display_name, PS1="$ ", ENV="")
        self.process = subprocess.Popen(
            self.SHELLS[shell], stdin=self.terminal, stdout=self.terminal,
            stderr=self.terminal, env=env, cwd=self.folder, start_new_session=True,
            preexec_fn=_become_terminal_session)
        self.output = b""
        self.pid_file = os.path.join(self.folder, "pid")
        self.jobs = []

    def type(self, text):
        os.write(self.master, text.encode() if isinstance(text, str) else text)

    def read_output(self, wait=0.0):
        while select.select([self.master], [], [], wait)[0]:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                break
            if not chunk:
                break
            self.output += chunk
            wait = 0.0
        return self.output.decode(errors="replace")

    def start_emulator(self, arguments=""):
        """Runs the program as the shell's foreground job; returns its process id. Its
        output goes to files in the shell's folder."""
        self.type("sh -c 'echo $$ > pid; exec \"$0\" \"$@\"' %s %s >out 2>err\n"
                  % (emulator_path(), arguments))
        pid = wait_until(lambda: self._read_pid(), timeout=5)
        if pid is None:
            raise AssertionError("the job did not start: " + self.read_output())
        os.unlink(self.pid_file)
        self.jobs.append(pid)
        return pid

    def _read_pid(self):
        self.read_output()
        try:
            with open(self.pid_file) as pid:
                text = pid.read()
        except FileNotFoundError:
            return None
        return int(text) if text.endswith("\n") else None

    def terminal_settings(self):
        settings = termios.tcgetattr(self.terminal)
        settings[6] = [c if isinstance(c, int) else c[0] for c in settings[6]]
        return settings

    def error_output(self):
        with open(os.path.join(self.folder, "err"), errors="replace") as err:
            return err.read()

    def stop(self):
        for pid in self.jobs:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for descriptor in (self.master, self.terminal):
            os.close(descriptor)
        subprocess.run(["rm", "-rf", self.folder], check=False)


def pending_input(terminal):
    """Bytes written to the terminal that no program has read yet."""
    return struct.unpack("i", fcntl.ioctl(terminal, termios.FIONREAD, b"\0\0\0\0"))[0]


def process_state(pid):
    """One letter: R running, S sleeping, T stopped, Z ended; None once reaped."""
    try:
        return _stat_fields(pid)[0]
    except (FileNotFoundError, ProcessLookupError):
        return None


# ---------------------------------------------------------------------------------------
# Test cases.


class EmulatorTestCase(unittest.TestCase):
    """Every run of the program gets an X server of its own (self.server) and a client
    connected to it (self.client); all are stopped when the test ends, pass or fail."""

    def start_x_server(self, screen=(1024, 768), arguments=()):
        self.server = XServer(screen, arguments)
        self.addCleanup(self.server.stop)
        self.client = XClient(self.server.name)
        self.addCleanup(self.client.close)
        return self.server

    def launch(self, stdin="pty", display=None, env_display=True, **program):
        """Starts the program on a new X server, or on the given display name; program
        takes Emulator's arguments, program, cwd and restrict."""
        if display is None:
            display = self.start_x_server().name
        emulator = Emulator(display, stdin=stdin, env_display=env_display, **program)
        self.addCleanup(emulator.stop)
        return emulator

    def start_shell(self, shell="bash"):
        """A job-control shell on its own terminal and X server (see Shell)."""
        shell = Shell(self.start_x_server().name, shell)
        self.addCleanup(shell.stop)
        return shell

    def launch_with_window(self, stdin="pty", title=WINDOW_TITLE, **launch):
        """Starts the program and finds its window, moved to the screen's corner; launch
        takes launch()'s arguments."""
        emulator = self.launch(stdin, **launch)
        try:
            window = self.client.find_window(title)
        except AssertionError:
            raise AssertionError("no window; the program said: " + emulator.error_output())
        self.client.move_to_corner(window)
        return emulator, window

    def close_and_expect_exit(self, emulator, window, timeout=5):
        closed_at = time.monotonic()
        self.client.close_window(window)
        status = emulator.wait(timeout)
        self.assertEqual(status, 0, "exit status after the window was closed")
        return time.monotonic() - closed_at

    def wait_for_picture(self, window, expected, timeout):
        """Seconds until the window shows expected exactly; fails with a diff otherwise.
        An RgbPicture is compared with the window's real colours."""
        started = time.monotonic()
        seen = []
        read = self.client.rgb_picture if isinstance(expected, RgbPicture) else self.client.picture

        def shows_expected():
            seen[:] = [read(window)]
            return seen[0] == expected

        if wait_until(shows_expected, timeout, interval=0.02):
            return time.monotonic() - started
        self.fail_with_pictures(seen[0], expected, "within %.1f s" % timeout)

    def fail_with_pictures(self, actual, expected, when):
        folder = tempfile.mkdtemp(prefix="display-emulator-e2e-")
        actual.save(os.path.join(folder, "actual"))
        expected.save(os.path.join(folder, "expected"))
        if (actual.width, actual.height) != (expected.width, expected.height):
            detail = "size %dx%d, expected %dx%d" % (actual.width, actual.height,
                                                     expected.width, expected.height)
        else:
            wrong = actual.differences(expected)
            detail = "%d pixels differ, first at %s" % (len(wrong), wrong[:5])
        self.fail("the window did not show the expected picture %s: %s (pictures in %s)"
                  % (when, detail, folder))


def signal_name(status):
    if status is None or status >= 0:
        return str(status)
    try:
        return signal.Signals(-status).name
    except ValueError:  # a real-time signal without a name of its own
        return "signal %d" % -status
