/*
 * Expands packed pixels, highest bit first, into opaque black or white RGBA: pixel 10 is bit 5 of
 * byte 1.
 */
#include "frame_expansion.h"

void expand_bits_to_rgba(const uint8_t* bits, uint8_t* rgba) {
    for (int32_t i = 0; i < display_pixels; ++i) {
        const bool lit = (bits[i / 8] >> (7 - i % 8)) & 1;
        const uint8_t v = lit ? 255 : 0;
        rgba[4 * i + 0] = v;
        rgba[4 * i + 1] = v;
        rgba[4 * i + 2] = v;
        rgba[4 * i + 3] = 255;
    }
}
