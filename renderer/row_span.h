// The rows of the fills: discs, filled ellipses and triangle halves.
#pragma once

#include <algorithm>
#include <cstdint>

#include "low_level_renderer.h"

// Writes the run of row y from x0 to x1, both included. The ends are worked out in 64 bits and
// may lie beyond the 32-bit range; a row outside the buffer's rows changes nothing, and cutting
// the ends to the columns -1 to width changes no pixel either, since set_row_run drops every
// pixel left of column 0 or right of the last column. Only then do they fit its 32-bit ends.
inline void draw_row(LowLevelRenderer& renderer, int64_t x0, int64_t x1, int64_t y, bool on) {
    if (y < 0 || y >= renderer.height) {
        return;
    }
    const int64_t last = std::max<int64_t>(renderer.width, -1);
    x0 = std::clamp<int64_t>(x0, -1, last);
    x1 = std::clamp<int64_t>(x1, -1, last);
    renderer.set_row_run(static_cast<int32_t>(x0), static_cast<int32_t>(x1),
                         static_cast<int32_t>(y), on);
}
