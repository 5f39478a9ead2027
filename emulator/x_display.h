#pragma once

#include <cstdint>

// Connects to the X server named by DISPLAY until release_x_display(): one that resets
// when its last client leaves (Xvfb) would otherwise reset under the window library, which
// aborts when it cannot connect. False when no X server answers.
bool hold_x_display();

// Closes the connection that hold_x_display opened, if any.
void release_x_display();

// Whether the held display offers GLX, the OpenGL the window library draws with; without it
// the window library crashes. True while no display is held.
bool x_display_has_glx();
// The part of the screen that windows may take (the desktop's work area, without its
// panels), or the whole screen where the desktop names none; false without a held display.
bool usable_screen_area(int64_t& width, int64_t& height);
