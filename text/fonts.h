// The built-in fonts. They are declared beside FontTable in the renderer's font_table.h, so
// that the renderer needs nothing from this folder; fonts.cpp builds them from the sheets here.
#pragma once

#include "../renderer/font_table.h"
