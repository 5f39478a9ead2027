// PNG files read back through libpng, for tests of the programs that write them.
#pragma once

#include "png_file.h"

bool operator==(const Rgb& a, const Rgb& b);
