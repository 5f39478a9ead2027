// The circle stepping: the integer midpoint walk over one eighth of a circle,
// shared unchanged by circles, the corners of rounded rectangles and arcs.
#pragma once

#include <cstdint>

// The largest w >= 0 with w * w <= n, for 0 <= n < 2^63.
inline int64_t integer_square_root(int64_t n) {
    int64_t low = 0;
    int64_t high = 3037000499;  // the square root of 2^63 - 1, rounded down
    while (low < high) {
        const int64_t middle = low + (high - low + 1) / 2;
        if (middle * middle <= n) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

// The walk below steps y by one on every pass, and its error term is always
// x^2 + y^2 + 2y - r^2, which is <= 0 at the start of each pass; x only steps when that
// would leave it positive. So the pass that starts with y = k has the largest x with
// x^2 <= r^2 - k^2 - 2k, and the walk can begin there instead of at (r, 0).
// Calls visit(x, y) for the steps with y from `first` to `last` that the walk makes. The error
// term is an Err: 64 bits hold it for every radius, 32 bits for radii below 32768.
template <typename Err = int64_t, typename Visit>
void for_each_circle_step_between(int32_t r, int64_t first, int64_t last, Visit&& visit) {
    if (r < 0 || first > last || first > r) {
        return;
    }
    int32_t x = r;
    int32_t y = 0;
    Err err = 0;
    if (first > 0) {
        const int64_t k = first;
        const int64_t room = int64_t{r} * r - k * k - 2 * k;
        if (room < 0) {
            return;
        }
        x = static_cast<int32_t>(integer_square_root(room));
        y = static_cast<int32_t>(k);
        err = static_cast<Err>(int64_t{x} * x - room);
    }
    while (x >= y && y <= last) {
        visit(x, y);
        // Two tests in a row, not alternatives: when stepping along the axis pushes
        // the error above zero, the radius steps inwards in the same pass.
        if (err <= 0) {
            ++y;
            err += 2 * static_cast<Err>(y) + 1;
        }
        if (err > 0) {
            --x;
            err -= 2 * static_cast<Err>(x) + 1;
        }
    }
}

// Calls visit(x, y) for each step, from (r, 0) while x >= y: x is the offset along
// the radius, y the offset along the axis. A negative radius makes no step.
// The error term is kept in 64 bits so that 2 * x + 1 cannot overflow for radii
// near the 32-bit limit; for every other radius it equals the 32-bit walk.
template <typename Visit>
void for_each_circle_step(int32_t r, Visit&& visit) {
    for_each_circle_step_between(r, 0, INT64_MAX, visit);
}

// The same steps for a radius below 32768, as of every outline wholly on a buffer (whose pixels
// are counted in 32 bits): the error term, below 2^17 in size, walks in 32 bits.
template <typename Visit>
void for_each_small_circle_step(int32_t r, Visit&& visit) {
    for_each_circle_step_between<int32_t>(r, 0, INT64_MAX, visit);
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
