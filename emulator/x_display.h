#pragma once

// Opens a connection to the X server named by DISPLAY and keeps it until
// release_x_display(). An X server that resets when its last client leaves (Xvfb does
// by default) would otherwise be resetting just as the window library connects after a
// probe, and the window library aborts when it cannot connect. False when no X server
// answers.
bool hold_x_display();

// Closes the connection that hold_x_display opened, if any.
void release_x_display();
