#pragma once

#include <cstdint>

#include "display.h"

// Expands the display's bits to RGBA: lit pixels opaque white, dark pixels opaque
// black, row-major from the top-left pixel, 4 bytes (R, G, B, A) per pixel.
// bits holds bit_buffer_size bytes, rgba receives rgba_frame_size bytes.
void expand_bits_to_rgba(const uint8_t* bits, uint8_t* rgba);
