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

void release_x_display() {
    if (held_display != nullptr) {
        XCloseDisplay(held_display);
        held_display = nullptr;
    }
}
