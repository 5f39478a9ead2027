// The screenshot key: the display as the window shows it, and its bit buffer.
#pragma once

#include "panel_image.h"
#include "pbm.h"

#include <string>
#include <vector>

// Writes display-<date>-<time>.png (the picture as the window shows it) and .pbm (the
// bits) in the current folder, under names that no file has yet, and prints the path on
// standard error; a failure is one line there too.
void write_screenshot(const BitPicture& frame, const PanelLook& look);

// display-<date>-<time> of now, with -2, -3, ... after it where a file of that name with
// one of the extensions exists already.
std::string unused_display_stem(const std::vector<std::string>& extensions);
