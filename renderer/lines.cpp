#include <algorithm>
#include <cstdlib>

#include "internal/buffer_bounds.h"
#include "internal/row_span.h"
#include "low_level_renderer.h"

namespace {

uint64_t ceiling_quotient(uint64_t n, uint64_t d) {
    return n / d + (n % d != 0 ? 1 : 0);
}

// The offsets along a line's major axis (0 at its start, `major` at its end) whose pixel can lie
// on the buffer: those whose major coordinate is on it and whose minor coordinate is too.
struct StepRange {
    int64_t first;
    int64_t last;
};

// The steps s with origin + direction * s in 0 .. extent - 1, within 0 .. steps.
StepRange steps_within(int64_t origin, int32_t direction, int64_t extent, int64_t steps) {
    const int64_t first = direction > 0 ? -origin : origin - (extent - 1);
    const int64_t last = direction > 0 ? extent - 1 - origin : origin;
    return {std::max<int64_t>(first, 0), std::min(last, steps)};
}

// The passes of a line's walk that all lie on the buffer, from its first pixel's bit index on:
// the index moves by one for a step in x and by the width for a step in y (steps back wrap round
// in unsigned arithmetic, which ends on the same index). The colour is a template argument so
// that each pixel is a single OR or AND.
struct LineWalk {
    int64_t passes;
    int64_t err;
    int64_t dx;
    int64_t dy;
    uint32_t x_step;
    uint32_t y_step;
    uint32_t index;

    template <bool on>
    void write(uint8_t* buffer) const {
        int64_t e = err;
        uint32_t i = index;
        for (int64_t left = passes;; --left) {
            write_bits(buffer[i / 8], static_cast<uint8_t>(0x80u >> (i % 8)), on);
            if (left == 0) {
                return;
            }
            const int64_t e2 = 2 * e;
            if (e2 >= dy) {
                e += dy;
                i += x_step;
            }
            if (e2 <= dx) {
                e += dx;
                i += y_step;
            }
        }
    }
};

}  // namespace

// One error term for both axes serves all eight directions. A tie (e2 equal to dy
// or dx) takes the step, which rounds exact halves towards the end point: the
// pixels of a line therefore depend on the direction it is drawn in.
// The differences and the error term are 64-bit so that end points far apart
// cannot overflow them; the point itself only moves towards the end and stays
// within 32 bits.
//
// Each pass of that walk steps along the major axis (the longer difference; x when they are
// equal), and after s passes the minor axis has moved floor((minor * s + major / 2) / major)
// times, with the error term following from the remainder of that division. So the walk can
// start at the first pass whose pixel is on the buffer and stop after the last one: a line
// costs the pixels it crosses on the buffer, at most the buffer's longer side, however long it
// is.
void LowLevelRenderer::draw_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool on) {
    // A row or a column is the walk's own pixel set, written a byte (or a row) at a time; every
    // fill of the library is made of such rows.
    if (y0 == y1) {
        set_row_run(x0, x1, y0, on);
        return;
    }
    if (x0 == x1) {
        set_column_run(x0, y0, y1, on);
        return;
    }
    // Every pixel of the walk lies in the box spanned by the end points.
    if (corners_miss_buffer(width, height, x0, y0, x1, y1)) {
        return;
    }
    const int64_t dx = std::llabs(static_cast<int64_t>(x1) - x0);
    const int32_t sx = x0 < x1 ? 1 : -1;
    const int64_t dy = -std::llabs(static_cast<int64_t>(y1) - y0);
    const int32_t sy = y0 < y1 ? 1 : -1;
    const bool x_major = dx >= -dy;
    const int64_t major = x_major ? dx : -dy;
    const int64_t minor = x_major ? -dy : dx;
    StepRange along =
        x_major ? steps_within(x0, sx, width, major) : steps_within(y0, sy, height, major);
    const StepRange across =
        x_major ? steps_within(y0, sy, height, minor) : steps_within(x0, sx, width, minor);
    if (across.first > across.last) {
        return;
    }
    // Below 2^64: both differences are below 2^32.
    const auto major_u = static_cast<uint64_t>(major);
    const auto minor_u = static_cast<uint64_t>(minor);
    const uint64_t half = major_u / 2;
    if (across.first > 0) {
        const uint64_t reach = static_cast<uint64_t>(across.first) * major_u - half;
        along.first = std::max(along.first, static_cast<int64_t>(ceiling_quotient(reach, minor_u)));
    }
    if (across.last < minor) {
        const uint64_t beyond = static_cast<uint64_t>(across.last + 1) * major_u - half;
        along.last =
            std::min(along.last, static_cast<int64_t>(ceiling_quotient(beyond, minor_u)) - 1);
    }
    if (along.first > along.last) {
        return;
    }
    const uint64_t moved = minor_u * static_cast<uint64_t>(along.first) + half;
    const auto minor_steps = static_cast<int64_t>(moved / major_u);
    const auto remainder = static_cast<int64_t>(moved % major_u);
    const int64_t offset = remainder - static_cast<int64_t>(half);
    const int64_t err = dx + dy + (x_major ? -offset : offset);
    const int64_t x_steps = x_major ? along.first : minor_steps;
    const int64_t y_steps = x_major ? minor_steps : along.first;
    const auto x = static_cast<uint32_t>(x0 + sx * x_steps);
    const auto y = static_cast<uint32_t>(y0 + sy * y_steps);
    // Every pass from the first to the last lies on the buffer in both coordinates.
    const auto row_step = static_cast<uint32_t>(width);
    const LineWalk walk{
        along.last - along.first, err, dx, dy, sx > 0 ? 1u : ~0u, sy > 0 ? row_step : 0u - row_step,
        y * row_step + x};
    if (on) {
        walk.write<true>(buffer);
    } else {
        walk.write<false>(buffer);
    }
}
