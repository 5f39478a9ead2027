// A frame as a file: NAME.png the panel picture as the window shows it (panel_image.h),
// NAME.pbm the bit buffer itself. Shared by the headless dump and display-snapshot.
#pragma once

#include <string>

#include "panel_image.h"
#include "pbm.h"

// Through replace_file; false and a one-line reason when the file cannot be written.
bool write_panel_file(const std::string& path, const BitPicture& frame, const PanelLook& look,
                      std::string& error);
