// The circle stepping: the integer midpoint walk over one eighth of a circle,
// shared unchanged by circles, the corners of rounded rectangles and arcs.
#pragma once

#include <cstdint>

// Calls visit(x, y) for each step, from (r, 0) while x >= y: x is the offset along
// the radius, y the offset along the axis. A negative radius makes no step.
// The error term is kept in 64 bits so that 2 * x + 1 cannot overflow for radii
// near the 32-bit limit; for every other radius it equals the 32-bit walk.
template <typename Visit>
void for_each_circle_step(int32_t r, Visit&& visit) {
    int32_t x = r;
    int32_t y = 0;
    int64_t err = 0;
    while (x >= y) {
        visit(x, y);
        // Two tests in a row, not alternatives: when stepping along the axis pushes
        // the error above zero, the radius steps inwards in the same pass.
        if (err <= 0) {
            ++y;
            err += 2 * static_cast<int64_t>(y) + 1;
        }
        if (err > 0) {
            --x;
            err -= 2 * static_cast<int64_t>(x) + 1;
        }
    }
}

// Calls visit(dx, dy) for the eight mirror images of each step, in the order the
// circle outline writes them. Coinciding images (on the axes and the diagonals)
// are visited all the same.
template <typename Visit>
void for_each_circle_offset(int32_t r, Visit&& visit) {
    for_each_circle_step(r, [&visit](int32_t x, int32_t y) {
        visit(x, y);
        visit(y, x);
        visit(-y, x);
        visit(-x, y);
        visit(-x, -y);
        visit(-y, -x);
        visit(y, -x);
        visit(x, -y);
    });
}

// Calls visit(dx, dy) twice per step for one quarter of the circle: first the eighth
// next to the horizontal axis, then the eighth next to the vertical one. Quadrants
// (y grows downwards): 0 bottom-right, 1 top-right, 2 top-left, 3 bottom-left; any
// other code visits nothing.
template <typename Visit>
void for_each_corner_offset(int32_t r, int32_t quadrant, Visit&& visit) {
    if (quadrant < 0 || quadrant > 3) {
        return;
    }
    const int32_t sx = quadrant == 0 || quadrant == 1 ? 1 : -1;
    const int32_t sy = quadrant == 0 || quadrant == 3 ? 1 : -1;
    for_each_circle_step(r, [&visit, sx, sy](int32_t x, int32_t y) {
        visit(sx * x, sy * y);
        visit(sx * y, sy * x);
    });
}
