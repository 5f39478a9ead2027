// The header that bdf-to-font and ttf-to-font write for a font of any size: the font converted to
// the library's format (text/font.h), what was left out named on standard error and in the header.
#pragma once

#include <string>

#include "import/bitmap_font.h"
#include "tool_arguments.h"

// The font's name unless --name gives one: font_ and the file's name as an identifier.
std::string default_font_name(const std::string& path);

// Converts the font and writes it as the source of a Font called arguments.name; `origin` says in
// the header's first comment where it came from. Returns the exit status: 0, or 1 with the problem
// reported (a font with nothing to draw, an output that cannot be written).
int write_font_header(const BitmapFont& font, const SourceToolArguments& arguments,
                      const std::string& origin, const ProblemReport& report);
