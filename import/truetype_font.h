// TrueType and OpenType fonts rendered at a pixel size by FreeType's monochrome rasteriser, the
// baseline at the font's ascender.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bitmap_font.h"

// Renders the code points of `ranges` (first and last, both included) that the font maps to a
// glyph; the others are left out. The ascent and descent are the size's rounded ascender and
// descender, each glyph placed by its bitmap's left and top bearings and moved on by its
// rounded advance. Refuses data FreeType cannot open, a size outside 1 to largest_pixel_size,
// and a glyph that does not render, with a one-line reason.
bool render_truetype(const std::string& bytes, int32_t pixel_size,
                     const std::vector<std::pair<uint32_t, uint32_t>>& ranges, BitmapFont& font,
                     std::string& error);
