// Horizontal runs for the fills, handed to draw_line.
#pragma once

#include <algorithm>
#include <cstdint>

#include "low_level_renderer.h"

// Draws the run of row y from x0 to x1, both included. A run whose ends lie beyond the 32-bit
// range, or that is too long for draw_line's error term (2^29), is first cut to the columns -1 to
// width: set_pixel would drop everything outside them anyway, and the walk stays short and exact.
// A row beyond the 32-bit range cannot be on the buffer and is skipped.
inline void draw_row(LowLevelRenderer& renderer, int64_t x0, int64_t x1, int64_t y, bool on) {
    if (y < INT32_MIN || y > INT32_MAX) {
        return;
    }
    const int64_t line_limit = int64_t{1} << 29;
    const bool fits = x0 >= INT32_MIN && x0 <= INT32_MAX && x1 >= INT32_MIN && x1 <= INT32_MAX &&
                      x1 - x0 < line_limit && x0 - x1 < line_limit;
    if (!fits) {
        const int64_t last = std::max<int64_t>(renderer.width, -1);
        x0 = std::clamp<int64_t>(x0, -1, last);
        x1 = std::clamp<int64_t>(x1, -1, last);
    }
    renderer.draw_line(static_cast<int32_t>(x0), static_cast<int32_t>(y), static_cast<int32_t>(x1),
                       static_cast<int32_t>(y), on);
}
