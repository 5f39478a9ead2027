// The fan of filled triangles a filled polygon is, drawn at once when it lies on the buffer.
#pragma once

#include "../low_level_renderer.h"

// Fills the triangles around points[0] (count >= 3 of them) as draw_filled_triangle would, one
// after another, when all the points and the rows between them lie on the buffer, and returns true;
// otherwise returns false and draws nothing. The vertex box, the colour and the row writer are then
// chosen once for the whole fan instead of once per triangle.
bool fill_fan_on_buffer(LowLevelRenderer& renderer, const std::pair<int32_t, int32_t>* points,
                        size_t count, bool on);
