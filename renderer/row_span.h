// Horizontal runs for the fills, handed to draw_line.
#pragma once

#include <algorithm>
#include <cstdint>

#include "low_level_renderer.h"

// Draws the run of row y from x0 to x1, both included. set_pixel would drop every pixel of a
// row outside the buffer's rows, and every pixel of a run left of column 0 or right of the last
// column, so such a row is skipped and the run's ends are cut to the columns -1 to width first:
// the same pixels change, the walk is never longer than the buffer is wide, and ends beyond the
// 32-bit range or too far apart for draw_line's error term never reach it.
inline void draw_row(LowLevelRenderer& renderer, int64_t x0, int64_t x1, int64_t y, bool on) {
    if (y < 0 || y >= renderer.height) {
        return;
    }
    const int64_t last = std::max<int64_t>(renderer.width, -1);
    x0 = std::clamp<int64_t>(x0, -1, last);
    x1 = std::clamp<int64_t>(x1, -1, last);
    renderer.draw_line(static_cast<int32_t>(x0), static_cast<int32_t>(y), static_cast<int32_t>(x1),
                       static_cast<int32_t>(y), on);
}
