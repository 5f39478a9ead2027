/*
 * Keeps one X connection in a file-wide pointer and asks about the screen through it. Until
 * hold_x_display succeeds, the queries answer without a server. The usable size comes from a
 * property on the root window, with the default screen's full size as the fallback.
 */
#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

Display* held_display = nullptr;

}  // namespace

bool hold_x_display() {
    if (held_display == nullptr) {
        held_display = XOpenDisplay(nullptr);
    }
    return held_display != nullptr;
}

bool x_display_has_glx() {
    int opcode = 0;
    int first_event = 0;
    int first_error = 0;
    return held_display == nullptr ||
           XQueryExtension(held_display, "GLX", &opcode, &first_event, &first_error) != 0;
}

void release_x_display() {
    if (held_display != nullptr) {
        XCloseDisplay(held_display);
        // Null again, so that a second release does nothing and a later hold_x_display connects
        // anew.
        held_display = nullptr;
    }
}

namespace {

// The first desktop's work area: x, y, width and height.
bool work_area(int64_t& width, int64_t& height) {
    // True looks the atom up without creating it: None means no client has named it yet.
    const Atom name = XInternAtom(held_display, "_NET_WORKAREA", True);
    if (name == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool read =
        XGetWindowProperty(held_display, DefaultRootWindow(held_display), name, 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success;
    // Success alone is not enough: a missing property also reads as Success, with type None and no
    // items.
    const bool usable =
        read && data != nullptr && type == XA_CARDINAL && format == 32 && count >= 4;
    if (usable) {
        // Format 32 comes as longs, whatever their width.
        const long* values = reinterpret_cast<const long*>(data);
        width = values[2];
        height = values[3];
    }
    if (data != nullptr) {
        XFree(data);
    }
    return usable && width > 0 && height > 0;
}

}  // namespace

bool usable_screen_area(int64_t& width, int64_t& height) {
    if (held_display == nullptr) {
        return false;
    }
    // work_area can fail after storing a zero or negative size, so both values are set again here.
    if (!work_area(width, height)) {
        const int screen = DefaultScreen(held_display);
        width = DisplayWidth(held_display, screen);
        height = DisplayHeight(held_display, screen);
    }
    return true;
}
