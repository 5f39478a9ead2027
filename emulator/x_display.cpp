#include "x_display.h"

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
        held_display = nullptr;
    }
}
