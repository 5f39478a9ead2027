// The screenshot key: the display as the window shows it, and its bit buffer.
#pragma once

#include "panel_image.h"
#include "pbm.h"

// Writes display-<date>-<time>.png (the picture as the window shows it) and .pbm (the
// bits) in the current folder, under names that no file has yet, and prints the path on
// standard error; a failure is one line there too.
void write_screenshot(const BitPicture& frame, const PanelLook& look);
