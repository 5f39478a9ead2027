#pragma once

// Connects to the X server named by DISPLAY until release_x_display(): one that resets
// when its last client leaves (Xvfb) would otherwise reset under the window library, which
// aborts when it cannot connect. False when no X server answers.
bool hold_x_display();

// Closes the connection that hold_x_display opened, if any.
void release_x_display();

// Whether the held display offers GLX, the OpenGL the window library draws with; without it
// the window library crashes. True while no display is held.
bool x_display_has_glx();
