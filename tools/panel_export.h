// What the tools write for a panel: the picture's bytes in a controller's layout
// (renderer/panel_layout.h), raw or as a C header, and the options that choose the layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pbm.h"
#include "renderer/panel_layout.h"

// The layouts by their names in options and files: rows, rows-lsb, pages, pages-msb.
bool panel_format_from_name(const std::string& name, PanelFormat& format);
const char* panel_format_name(PanelFormat format);

// Takes the value of --format, --rotate (0, 90, 180, 270) or --mirror (x, y) into the layout;
// gives "" or the problem in one line.
std::string take_layout_option(const std::string& option, const std::string& value,
                               PanelLayout& layout);

// The picture's bytes in the layout.
std::vector<uint8_t> panel_export_bytes(const BitPicture& picture, const PanelLayout& layout);

// The picture turned and mirrored as the layout says, as a picture.
BitPicture turned_picture(const BitPicture& picture, const PanelLayout& layout);

// The layout in words, for a comment: "pages (vertical bytes, bit 0 the top row of a page of
// eight rows), turned 90 degrees clockwise, ...".
std::string layout_description(const PanelLayout& layout);

// A C header (C and C++ alike) with the bytes as `static const uint8_t NAME[]` and NAME_width,
// NAME_height and NAME_bytes as constants (the sides after the rotation), the layout as
// NAME_LAYOUT; origin says where the picture comes from, for the first comment line.
std::string panel_c_header(const std::string& name, const std::string& origin,
                           const BitPicture& picture, const PanelLayout& layout);
