// Whether a shape can reach the buffer at all. set_pixel drops every pixel outside the buffer,
// so a shape whose bounding box misses it changes nothing, and its walk can be left out.
#pragma once

#include <cstdint>

#include "low_level_renderer.h"

// The box from (left, top) to (right, bottom), both corners included.
inline bool box_misses_buffer(const LowLevelRenderer& renderer, int64_t left, int64_t top,
                              int64_t right, int64_t bottom) {
    return right < 0 || left >= renderer.width || bottom < 0 || top >= renderer.height;
}

// Every step of the circle stepping has 0 <= y <= x <= r, so no point of the circle, of a
// quarter of it or of an arc of it lies further than r from the centre along either axis.
inline bool circle_misses_buffer(const LowLevelRenderer& renderer, int64_t cx, int64_t cy,
                                 int64_t r) {
    return box_misses_buffer(renderer, cx - r, cy - r, cx + r, cy + r);
}
