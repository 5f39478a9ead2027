// Whether a shape can reach the buffer at all. set_pixel drops every pixel outside the buffer,
// so a shape whose bounding box misses it changes nothing, and its walk can be left out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "ellipse_steps.h"

#include "../low_level_renderer.h"

// Sets or clears the pixel at (x0 + dx, y0 + dy), the sums taken in 64 bits and dropped where
// they miss the buffer, as set_pixel at offset_coordinate would. One copy serves the images of
// every outline that crosses the buffer's edges, where the bound tests dominate a pixel's cost.
void set_offset_pixel(LowLevelRenderer& renderer, int64_t x0, int64_t dx, int64_t y0, int64_t dy,
                      bool on);

// Whether the run from a to b (either order, both included) misses 0 .. extent - 1.
inline bool run_misses_extent(int64_t extent, int64_t a, int64_t b) {
    return std::max(a, b) < 0 || std::min(a, b) >= extent;
}

// The box spanned by two corners, in either order and both included, on a width x height
// buffer (an empty buffer is missed by every box): the box test of lines, outlines and discs.
inline bool corners_miss_buffer(int64_t width, int64_t height, int64_t x0, int64_t y0, int64_t x1,
                                int64_t y1) {
    return width <= 0 || height <= 0 || run_misses_extent(width, x0, x1) ||
           run_misses_extent(height, y0, y1);
}

// The box from (left, top) to (right, bottom), both corners included.
inline bool box_misses_buffer(const LowLevelRenderer& renderer, int64_t left, int64_t top,
                              int64_t right, int64_t bottom) {
    return corners_miss_buffer(renderer.width, renderer.height, left, top, right, bottom);
}

// Whether the box from (left, top) to (right, bottom) lies wholly on the buffer.
inline bool box_inside_buffer(const LowLevelRenderer& renderer, int64_t left, int64_t top,
                              int64_t right, int64_t bottom) {
    return left >= 0 && top >= 0 && right < renderer.width && bottom < renderer.height &&
           left <= right && top <= bottom;
}

// Every step of the circle stepping has 0 <= y <= x <= r, so no point of the circle, of a
// quarter of it or of an arc of it lies further than r from the centre along either axis.
inline bool circle_misses_buffer(const LowLevelRenderer& renderer, int64_t cx, int64_t cy,
                                 int64_t r) {
    return box_misses_buffer(renderer, cx - r, cy - r, cx + r, cy + r);
}

// The offsets k in 0 .. reach with origin + k or origin - k in 0 .. extent - 1: the steps of a
// walk along that axis whose mirror images can fall on the buffer.
ellipse_steps::StepSpans steps_on_axis(int64_t origin, int64_t extent, int64_t reach);
