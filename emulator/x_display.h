#pragma once

// True when an X server answers on the display named by DISPLAY.
bool x_display_reachable();
