#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "internal/buffer_bounds.h"
#include "internal/row_span.h"
#include "internal/triangle_fan.h"
#include "low_level_renderer.h"

namespace {

struct Vertex {
    int32_t x;
    int32_t y;
};

// v as a float, rounded to nearest as the conversion of a 64-bit integer rounds it, but from a
// 32-bit one: compilers for cores without a floating-point unit convert 64-bit integers through
// double-precision routines. A value beyond 32 bits is halved until it fits, the halvings undone
// exactly afterwards; the bits it drops lie below the rounding bit of the float's 24, and whether
// any of them was set is kept in the lowest bit, which is all that the rounding reads of them.
float to_float(int64_t v) {
    if (v >= INT32_MIN && v <= INT32_MAX) {
        return static_cast<float>(static_cast<int32_t>(v));
    }
    uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    uint64_t dropped = 0;
    int32_t halvings = 0;
    for (; magnitude >= (uint64_t{1} << 31); magnitude >>= 1, ++halvings) {
        dropped |= magnitude & 1u;
    }
    float x = static_cast<float>(static_cast<int32_t>(magnitude | dropped));
    for (; halvings > 0; --halvings) {
        x *= 2.0f;
    }
    return v < 0 ? -x : x;
}

// The fills step their span ends by these single-precision slopes, computed once per half and
// added up row by row: the pixels depend on that accumulated rounding (an end meant to land on
// a whole column can fall just short of it), so neither double precision nor recomputing each
// end from its row gives the same picture. An edge of no height divides by zero; the fills never
// use its slope for a drawn row, so it counts as 0.
float inverse_slope(int64_t run, int64_t rise) {
    if (rise == 0) {
        return 0.0f;
    }
    return to_float(run) / to_float(rise);
}

// Truncates a span end toward zero. Ends beyond the 32-bit range only arise far outside any
// buffer; they are pinned to the 32-bit limits, since converting them would be undefined.
int64_t span_end(float x) {
    constexpr float two_to_31 = 2147483648.0f;
    if (!(x < two_to_31)) {
        return INT32_MAX;
    }
    if (x < -two_to_31) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(x);
}

// x of the long edge from a to c on row b.y: the product first, then the division truncating
// toward zero. The product can need 33 bits per factor, so its magnitude is taken unsigned.
int32_t split_x(Vertex a, Vertex b, Vertex c) {
    const uint64_t rise = static_cast<uint64_t>(int64_t{b.y} - a.y);
    const uint64_t height = static_cast<uint64_t>(int64_t{c.y} - a.y);
    const int64_t run = int64_t{c.x} - a.x;
    const int64_t offset =
        static_cast<int64_t>(rise * static_cast<uint64_t>(std::abs(run)) / height);
    return static_cast<int32_t>(a.x + (run < 0 ? -offset : offset));
}

// The biased exponent and sign of a float, the bits that name its binade.
uint32_t binade_bits(float x) {
    uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits >> 23;
}

// Whether a and b lie in one binade of the same sign, both normal.
bool same_binade(float a, float b) {
    const uint32_t exponent = binade_bits(a) & 0xFFu;
    return binade_bits(a) == binade_bits(b) && exponent != 0 && exponent != 0xFFu;
}

// The magnitude of a float as its bits without the sign: within one binade they count units in
// the last place, so the magnitude moves by whole units as these bits move by whole numbers.
uint32_t magnitude_bits(float x) {
    uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits & 0x7FFFFFFFu;
}

float with_magnitude_bits(float sign_of, uint32_t magnitude) {
    uint32_t bits = 0;
    std::memcpy(&bits, &sign_of, sizeof bits);
    bits = (bits & 0x80000000u) | magnitude;
    float x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// |step| in the units in the last place of the binade whose biased exponent is `exponent`
// (2^(exponent - 150)), rounded up; anything above `limit` as limit + 1.
int64_t units_of(float step, uint32_t exponent, int64_t limit) {
    const uint32_t bits = magnitude_bits(step);
    if (bits == 0) {
        return 0;
    }
    const uint32_t step_exponent = bits >> 23;
    if (step_exponent == 0xFFu) {
        return limit + 1;
    }
    // |step| = mantissa * 2^(step_exponent - 150), the subnormals with the exponent of 1.
    const uint32_t mantissa = step_exponent == 0 ? bits : (bits & 0x7FFFFFu) | 0x800000u;
    const int32_t shift = static_cast<int32_t>(step_exponent == 0 ? 1u : step_exponent) -
                          static_cast<int32_t>(exponent);
    if (shift >= 0) {
        const int64_t units = shift > 32 ? limit + 1 : int64_t{mantissa} << shift;
        return units > limit ? limit + 1 : units;
    }
    if (shift <= -32) {
        return 1;
    }
    const uint64_t below = (uint64_t{1} << -shift) - 1;
    return static_cast<int64_t>((mantissa + below) >> -shift);
}

// x after `count` single-precision additions of step, each rounded as the row loop rounds it.
// Within one binade the sum of x and the same step rounds to a multiple of the binade's unit in
// the last place, and it moves by the same number of units every time: the remainder of the step
// below that unit decides the rounding the same way each time, and when it is exactly half a
// unit, ties to even leave an even multiple after the first addition, so from the second one on
// every tie goes the same way. So once two additions in a row stayed in one binade, the next ones
// are the same increment again, exactly, for as long as the sums keep clear of its edges (by
// twice the increment and the step, the step rounded up to whole units): those are counted off in
// whole units of the magnitude's bits, with no wider arithmetic.
float add_repeatedly(float x, float step, int64_t count) {
    while (count > 0) {
        const float before = x;
        const float middle = x + step;
        --count;
        x = middle;
        if (count == 0 || x == before) {
            return x;
        }
        const float after = x + step;
        --count;
        x = after;
        if (!same_binade(before, middle) || !same_binade(middle, after)) {
            continue;
        }
        const uint32_t after_bits = magnitude_bits(after);
        const int64_t increment = int64_t{after_bits} - int64_t{magnitude_bits(middle)};
        if (increment == 0) {
            return x;  // the sum no longer moves, so it stays
        }
        // The binade holds the magnitudes from exponent << 23 up to, not including, the next one.
        const uint32_t exponent = after_bits >> 23;
        const int64_t to_edge = increment > 0 ? (int64_t{exponent + 1} << 23) - after_bits
                                              : int64_t{after_bits} - (int64_t{exponent} << 23);
        const int64_t unit_increment = increment > 0 ? increment : -increment;
        const int64_t room = to_edge - 2 * unit_increment - units_of(step, exponent, to_edge);
        if (room <= 0) {
            continue;
        }
        const int64_t jump = std::min(count, room / unit_increment);
        x = with_magnitude_bits(after, static_cast<uint32_t>(after_bits + jump * increment));
        count -= jump;
    }
    return x;
}

// Fills `rows` rows from row y on, moving by `direction`, each between the two span ends, which
// start at x and then move by step1 and step2 per row. A fill with no row on the buffer draws
// nothing, and one that has passed the buffer's last row in its direction can draw nothing more,
// so both stop early. Each span end is the sum of all the steps before it, rounded step by step;
// the rows before the buffer are passed over by add_repeatedly, which gives that sum exactly.
void fill_rows(LowLevelRenderer& renderer, int64_t y, int64_t rows, int64_t direction, float x,
               float step1, float step2, bool on) {
    if (rows <= 0) {
        return;
    }
    const int64_t last = y + (rows - 1) * direction;
    // The span ends are clipped to the columns row by row.
    if (run_misses_extent(renderer.height, y, last)) {
        return;
    }
    float c1 = x;
    float c2 = x;
    const int64_t before_buffer = direction > 0 ? -y : y - (renderer.height - 1);
    if (before_buffer > 0) {
        c1 = add_repeatedly(c1, step1, before_buffer);
        c2 = add_repeatedly(c2, step2, before_buffer);
        y += before_buffer * direction;
        rows -= before_buffer;
    }
    for (; rows > 0; --rows, y += direction) {
        if (direction > 0 ? y >= renderer.height : y < 0) {
            return;
        }
        draw_row(renderer, span_end(c1), span_end(c2), y, on);
        c1 += step1;
        c2 += step2;
    }
}

void exchange_if_lower(Vertex& upper, Vertex& lower) {
    if (upper.y > lower.y) {
        std::swap(upper, lower);
    }
}

// The rows of one half of a triangle: `rows` rows from row y on, moving by `direction`, between
// two span ends that start at x and move by step1 and step2 per row.
struct Half {
    int64_t y;
    int64_t rows;
    int64_t direction;
    float x;
    float step1;
    float step2;
};

// The apex above the flat bottom edge from end1 to end2: rows apex.y to end1.y. Both halves are
// declared inline: since the slopes convert through to_float the compiler would otherwise call
// them, which cost the star of the demo scene 5 % more instructions.
inline Half bottom_flat_half(Vertex apex, Vertex end1, Vertex end2) {
    return {apex.y,
            int64_t{end1.y} - apex.y + 1,
            1,
            static_cast<float>(apex.x),
            inverse_slope(int64_t{end1.x} - apex.x, int64_t{end1.y} - apex.y),
            inverse_slope(int64_t{end2.x} - apex.x, int64_t{end2.y} - apex.y)};
}

// The flat top edge from end1 to end2 above the apex: rows apex.y up to end1.y + 1. Subtracting
// a slope is adding its negation, exactly, in floating point.
inline Half top_flat_half(Vertex end1, Vertex end2, Vertex apex) {
    return {apex.y,
            int64_t{apex.y} - end1.y,
            -1,
            static_cast<float>(apex.x),
            -inverse_slope(int64_t{apex.x} - end1.x, int64_t{apex.y} - end1.y),
            -inverse_slope(int64_t{apex.x} - end2.x, int64_t{apex.y} - end2.y)};
}

void fill_half(LowLevelRenderer& renderer, const Half& half, bool on) {
    fill_rows(renderer, half.y, half.rows, half.direction, half.x, half.step1, half.step2, on);
}

// The rows of a half from the row whose first bit is row_start on, down or up the buffer. Both
// span ends start at the same x, so the one with the smaller step stays left of the other on
// every row: each sum rounds monotonically, and so does the truncation. The rows all lie on the
// buffer with their columns, and fit windows that lie in it (box_fills_on_buffer). The arguments
// come in registers, not as a Half in memory.
template <bool on>
void fill_half_on_buffer(uint8_t* buffer, uint32_t width, uint32_t row_start, int32_t rows,
                         bool down, float x, float step1, float step2) {
    const uint32_t stride = down ? width : 0u - width;
    float left = x;
    float right = x;
    const float left_step = std::min(step1, step2);
    const float right_step = std::max(step1, step2);
    for (; rows > 0; --rows, row_start += stride) {
        const auto first = static_cast<int32_t>(left);
        const auto later = static_cast<uint32_t>(static_cast<int32_t>(right) - first);
        const uint32_t start = row_start + static_cast<uint32_t>(first);
        write_run_with_window<on>(buffer, start, later);
        left += left_step;
        right += right_step;
    }
}

// The box of a shape's vertices, its far corner included.
struct Box {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Whether the triangles within `box` lie on the buffer so that fill_half_on_buffer may write their
// rows. Each span end then stays within one column of the exact edge, which lies between the
// vertices: its n-th sum is off the edge by the n roundings of the additions, each at most 2^-24
// of a value below the width plus one, and by n times the slope's own rounding, at most 2^-24 of
// the edge's run in all. On a buffer of fewer than 2^22 pixels that is well below one column, and
// a truncated end lies between the leftmost vertex's column less one (a column of its own only at
// 1 and up) and the rightmost vertex's.
bool box_fills_on_buffer(const LowLevelRenderer& renderer, Box box) {
    constexpr int64_t small_buffer = int64_t{1} << 22;
    return box.left >= 0 && box.right < renderer.width && box.top >= 0 &&
           box.bottom < renderer.height &&
           (int64_t{renderer.width} + 1) * (int64_t{renderer.height} + 1) < small_buffer &&
           window_on_buffer(renderer, uint64_t{static_cast<uint32_t>(box.bottom)} *
                                              static_cast<uint32_t>(renderer.width) +
                                          static_cast<uint32_t>(box.right));
}

// Calls visit(half) for the one or two halves of a triangle. Sorted by y, a triangle is a
// flat-bottom half above the middle vertex's row and a flat-top half below it. Three equal y take
// the flat-bottom branch, whose single row is the first vertex alone. In the split case the
// flat-top half stops short of the middle vertex's row, which the flat-bottom half has already
// filled.
template <typename Visit>
void for_each_half(Vertex a, Vertex b, Vertex c, Visit&& visit) {
    exchange_if_lower(a, b);
    exchange_if_lower(a, c);
    exchange_if_lower(b, c);
    if (b.y == c.y) {
        visit(bottom_flat_half(a, b, c));
    } else if (a.y == b.y) {
        visit(top_flat_half(a, b, c));
    } else {
        const Vertex d{split_x(a, b, c), b.y};
        visit(bottom_flat_half(a, b, d));
        visit(top_flat_half(b, d, c));
    }
}

template <bool on>
void fill_triangle_on_buffer(LowLevelRenderer& renderer, Vertex a, Vertex b, Vertex c) {
    for_each_half(a, b, c, [&](const Half& half) {
        const auto width = static_cast<uint32_t>(renderer.width);
        fill_half_on_buffer<on>(renderer.buffer, width, static_cast<uint32_t>(half.y) * width,
                                static_cast<int32_t>(half.rows), half.direction > 0, half.x,
                                half.step1, half.step2);
    });
}

}  // namespace

bool fill_fan_on_buffer(LowLevelRenderer& renderer, const std::pair<int32_t, int32_t>* points,
                        size_t count, bool on) {
    Box box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (size_t i = 0; i < count; ++i) {
        const auto& point = points[i];
        box.left = std::min(box.left, point.first);
        box.right = std::max(box.right, point.first);
        box.top = std::min(box.top, point.second);
        box.bottom = std::max(box.bottom, point.second);
    }
    if (!fast_paths || !box_fills_on_buffer(renderer, box)) {
        return false;
    }
    with_colour(on, [&](auto colour) {
        const Vertex apex{points[0].first, points[0].second};
        for (size_t i = 1; i + 1 < count; ++i) {
            fill_triangle_on_buffer<decltype(colour)::value>(
                renderer, apex, {points[i].first, points[i].second},
                {points[i + 1].first, points[i + 1].second});
        }
    });
    return true;
}

void LowLevelRenderer::draw_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                                     int32_t y3, bool on) {
    draw_line(x1, y1, x2, y2, on);
    draw_line(x2, y2, x3, y3, on);
    draw_line(x3, y3, x1, y1, on);
}

void LowLevelRenderer::draw_filled_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                            int32_t x3, int32_t y3, bool on) {
    const Vertex a{x1, y1};
    const Vertex b{x2, y2};
    const Vertex c{x3, y3};
    const Box box{std::min({x1, x2, x3}), std::min({y1, y2, y3}), std::max({x1, x2, x3}),
                  std::max({y1, y2, y3})};
    if (fast_paths && box_fills_on_buffer(*this, box)) {
        with_colour(on, [&](auto colour) {
            fill_triangle_on_buffer<decltype(colour)::value>(*this, a, b, c);
        });
        return;
    }
    for_each_half(a, b, c, [&](const Half& half) { fill_half(*this, half, on); });
}

void LowLevelRenderer::fill_bottom_flat_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                                 int32_t x3, int32_t y3, bool on) {
    fill_half(*this, bottom_flat_half({x1, y1}, {x2, y2}, {x3, y3}), on);
}

// Walks up from the apex and stops short of row y1. A triangle that is flat-topped from the
// start therefore leaves its top edge unfilled.
void LowLevelRenderer::fill_top_flat_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                              int32_t x3, int32_t y3, bool on) {
    fill_half(*this, top_flat_half({x1, y1}, {x2, y2}, {x3, y3}), on);
}
