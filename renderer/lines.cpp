#include <algorithm>
#include <cstdlib>
#include <utility>

#include "internal/pixel_cursor.h"
#include "internal/row_span.h"
#include "low_level_renderer.h"

namespace {

// |b - a|, below 2^32: the difference modulo 2^32 is exact.
uint32_t distance(int32_t a, int32_t b) {
    return a < b ? static_cast<uint32_t>(b) - static_cast<uint32_t>(a)
                 : static_cast<uint32_t>(a) - static_cast<uint32_t>(b);
}

uint32_t ceiling_quotient(uint64_t n, uint32_t d) {
    return static_cast<uint32_t>(n / d + (n % d != 0 ? 1 : 0));
}

// The offsets along a line's major axis (0 at its start, `major` at its end) whose pixel can lie
// on the buffer: those whose major coordinate is on it and whose minor coordinate is too. Being
// offsets within one line, they fit 32 bits.
struct StepRange {
    uint32_t first;
    uint32_t last;
};

// The steps s in 0 .. steps with origin + s (forwards) or origin - s in 0 .. extent - 1, where
// the run from origin to its far end meets that range (the line's box meets the buffer): the
// differences are then worked out modulo 2^32 and are exact.
StepRange steps_within(int32_t origin, bool forwards, int32_t extent, uint32_t steps) {
    const auto from = static_cast<uint32_t>(origin);
    const auto last_on = static_cast<uint32_t>(extent - 1);
    if (forwards) {
        return {origin < 0 ? 0u - from : 0u, std::min(last_on - from, steps)};
    }
    return {origin > extent - 1 ? from - last_on : 0u, std::min(from, steps)};
}

// The steps of a line's walk over pixels that all lie on the buffer. Every pass steps along the
// major axis. After s passes the minor axis has moved floor((minor * s + major / 2) / major)
// times; the remainder of that division, below major, decides the next pass: the minor axis
// steps too when the remainder reaches `threshold` = major - minor, which it then loses, and
// otherwise the remainder gains `minor`. That is the error-term walk exactly, in 32 bits for
// differences of any size. On rows of whole bytes a row step moves the byte by `row_bytes` only.
struct LineWalk {
    uint32_t threshold;
    uint32_t minor;
    ptrdiff_t row_bytes;
};

// The walk's state between pixels on rows of whole bytes, its direction in x fixed when
// compiling.
template <bool x_major, bool rightwards>
struct LineCursor {
    PixelCursor at;
    uint32_t remainder;
    uint32_t pixels_left;

    // The steps from one pixel to the next.
    void pass(const LineWalk& walk) {
        if (x_major) {
            step_column<rightwards>(at);
        } else {
            at.byte += walk.row_bytes;
        }
        if (remainder >= walk.threshold) {
            remainder -= walk.threshold;
            if (x_major) {
                at.byte += walk.row_bytes;
            } else {
                step_column<rightwards>(at);
            }
        } else {
            remainder += walk.minor;
        }
    }

    template <bool on>
    void write_rest(const LineWalk& walk) {
        for (;;) {
            write_pixel<on>(at);
            if (--pixels_left == 0) {
                return;
            }
            pass(walk);
        }
    }
};

// The first pixel of a line's walk on the buffer, the walk's remainder there, the longer and the
// shorter difference, and the number of pixels from it to the last one on the buffer.
struct LineStart {
    bool x_major;
    uint32_t remainder;
    uint32_t major;
    uint32_t minor;
    uint32_t index;
    uint32_t pixels;
};

// Rows of whole bytes: a row step moves the byte only, and the direction and colour are fixed
// when compiling, so a pixel costs a few instructions.
template <bool on, bool x_major, bool rightwards>
void write_line_on_byte_rows(uint8_t* buffer, int32_t width, bool downwards,
                             const LineStart& start) {
    const auto row_bytes = static_cast<ptrdiff_t>(static_cast<uint32_t>(width) / 8);
    const LineWalk walk{start.major - start.minor, start.minor, downwards ? row_bytes : -row_bytes};
    LineCursor<x_major, rightwards>{cursor_at(buffer, start.index), start.remainder, start.pixels}
        .template write_rest<on>(walk);
}

// Any width: the walk moves a bit index, by the major axis's step on every pass and by the minor
// axis's too when the remainder reaches the threshold. Every pixel lies on the buffer, so the
// index never leaves it.
void write_line_by_index(uint8_t* buffer, int32_t width, bool rightwards, bool downwards,
                         const LineStart& start, bool on) {
    const uint32_t column_step = rightwards ? 1u : 0u - 1u;
    const uint32_t row_step =
        downwards ? static_cast<uint32_t>(width) : 0u - static_cast<uint32_t>(width);
    const uint32_t major_step = start.x_major ? column_step : row_step;
    const uint32_t minor_step = start.x_major ? row_step : column_step;
    const uint32_t threshold = start.major - start.minor;
    uint32_t remainder = start.remainder;
    uint32_t i = start.index;
    for (uint32_t left = start.pixels;;) {
        write_bits(buffer[i / 8], static_cast<uint8_t>(0x80u >> (i % 8)), on);
        if (--left == 0) {
            return;
        }
        i += major_step;
        if (remainder >= threshold) {
            remainder -= threshold;
            i += minor_step;
        } else {
            remainder += start.minor;
        }
    }
}

// Whether both (x0, y0) and (x1, y1) lie on the buffer.
bool ends_on_buffer(const LowLevelRenderer& renderer, int32_t x0, int32_t y0, int32_t x1,
                    int32_t y1) {
    return (x0 | y0 | x1 | y1) >= 0 && std::max(x0, x1) < renderer.width &&
           std::max(y0, y1) < renderer.height;
}

// The start of the walk of a line with an end off the buffer at its first pixel on the buffer,
// false when none of its pixels lies on it.
bool start_across_edges(int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t x1,
                        int32_t y1, LineStart& start) {
    // Every pixel of the walk lies in the box spanned by the end points, which misses the buffer
    // when either of its sides does.
    Interval columns{};
    Interval rows{};
    if (!clip_run(x0, x1, width, columns) || !clip_run(y0, y1, height, rows)) {
        return false;
    }
    // The differences are below 2^32, and so is every product of one with a step count over
    // the other below.
    const uint32_t dx = distance(x0, x1);
    const uint32_t dy = distance(y0, y1);
    const bool rightwards = x0 < x1;
    const bool downwards = y0 < y1;
    const bool x_major = dx >= dy;
    const uint32_t major = x_major ? dx : dy;
    const uint32_t minor = x_major ? dy : dx;
    StepRange along = x_major ? steps_within(x0, rightwards, width, major)
                              : steps_within(y0, downwards, height, major);
    const StepRange across = x_major ? steps_within(y0, downwards, height, minor)
                                     : steps_within(x0, rightwards, width, minor);
    const uint32_t half = major / 2;
    if (across.first > 0) {
        const uint64_t reach = uint64_t{across.first} * major - half;
        along.first = std::max(along.first, ceiling_quotient(reach, minor));
    }
    if (across.last < minor) {
        const uint64_t beyond = (uint64_t{across.last} + 1) * major - half;
        along.last = std::min(along.last, ceiling_quotient(beyond, minor) - 1);
    }
    if (along.first > along.last) {
        return false;
    }
    const uint64_t moved = uint64_t{minor} * along.first + half;
    const auto minor_steps = static_cast<uint32_t>(moved / major);
    const uint32_t x_steps = x_major ? along.first : minor_steps;
    const uint32_t y_steps = x_major ? minor_steps : along.first;
    const uint32_t x = static_cast<uint32_t>(x0) + (rightwards ? x_steps : 0u - x_steps);
    const uint32_t y = static_cast<uint32_t>(y0) + (downwards ? y_steps : 0u - y_steps);
    start = {x_major, static_cast<uint32_t>(moved % major), major,
             minor,   y * static_cast<uint32_t>(width) + x, along.last - along.first + 1};
    return true;
}

}  // namespace

// One error term for both axes serves all eight directions. A tie (e2 equal to dy
// or dx) takes the step, which rounds exact halves towards the end point: the
// pixels of a line therefore depend on the direction it is drawn in.
//
// Each pass of that walk steps along the major axis (the longer difference; x when they are
// equal), and after s passes the minor axis has moved floor((minor * s + major / 2) / major)
// times; the walk follows the remainder of that division (LineWalk). So the walk can start at
// the first pass whose pixel is on the buffer and stop after the last one: a line costs the
// pixels it crosses on the buffer, at most the buffer's longer side, however long it is. The
// point itself only moves towards the end and stays within 32 bits.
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
    // A line with both ends on the buffer starts its walk at its first end without the search;
    // the compact build finds that start by the search as for every other line.
    LineStart start;
    if (fast_paths && ends_on_buffer(*this, x0, y0, x1, y1)) {
        // The whole walk from the first end; the differences are below 2^31.
        const auto dx = static_cast<uint32_t>(std::abs(x1 - x0));
        const auto dy = static_cast<uint32_t>(std::abs(y1 - y0));
        const auto row = static_cast<uint32_t>(width);
        const uint32_t major = std::max(dx, dy);
        start = {dx >= dy,
                 major / 2,
                 major,
                 std::min(dx, dy),
                 static_cast<uint32_t>(y0) * row + static_cast<uint32_t>(x0),
                 major + 1};
    } else if (!start_across_edges(width, height, x0, y0, x1, y1, start)) {
        return;
    }
    // Every pass from the first to the last lies on the buffer in both coordinates.
    const bool downwards = y0 < y1;
    if (!fast_paths || !rows_byte_aligned(width)) {
        write_line_by_index(buffer, width, x0 < x1, downwards, start, on);
        return;
    }
    with_colour(on, [&](auto colour) {
        constexpr bool lit = decltype(colour)::value;
        if (start.x_major) {
            x0 < x1 ? write_line_on_byte_rows<lit, true, true>(buffer, width, downwards, start)
                    : write_line_on_byte_rows<lit, true, false>(buffer, width, downwards, start);
        } else {
            x0 < x1 ? write_line_on_byte_rows<lit, false, true>(buffer, width, downwards, start)
                    : write_line_on_byte_rows<lit, false, false>(buffer, width, downwards, start);
        }
    });
}
