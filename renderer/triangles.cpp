#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "internal/row_span.h"
#include "internal/triangle_fan.h"
#include "low_level_renderer.h"

namespace {

struct Vertex {
    int32_t x;
    int32_t y;
};

// |b - a| as a float, rounded to nearest as the conversion of a 64-bit integer rounds it. The
// difference of two 32-bit coordinates is below 2^32 and converts as an unsigned 32-bit integer:
// compilers for cores without a floating-point unit convert 64-bit integers through
// double-precision routines.
float distance_as_float(int32_t a, int32_t b) {
    return static_cast<float>(a < b ? static_cast<uint32_t>(b) - static_cast<uint32_t>(a)
                                    : static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The fills step their span ends by these single-precision slopes of the edge from `from` to
// `to`, computed once per half and added up row by row: the pixels depend on that accumulated
// rounding (an end meant to land on a whole column can fall just short of it), so neither double
// precision nor recomputing each end from its row gives the same picture. An edge of no height
// divides by zero; the fills never use its slope for a drawn row, so it counts as 0. Rounding to
// nearest is symmetric, so the quotient of the distances takes its sign afterwards, exactly as
// the quotient of the signed differences would have it. On a `small` buffer (box_fills_on_buffer)
// the differences are below 2^22 and convert exactly from 32 bits with their signs, which gives
// the same quotient.
template <bool small>
float inverse_slope(Vertex from, Vertex to) {
    if (to.y == from.y) {
        return 0.0f;
    }
    if (small) {
        return static_cast<float>(to.x - from.x) / static_cast<float>(to.y - from.y);
    }
    const float quotient = distance_as_float(from.x, to.x) / distance_as_float(from.y, to.y);
    return (to.x < from.x) != (to.y < from.y) ? -quotient : quotient;
}

// Truncates a span end toward zero. Ends beyond the 32-bit range only arise far outside any
// buffer; they are pinned to the 32-bit limits, since converting them would be undefined.
int32_t span_end(float x) {
    constexpr float two_to_31 = 2147483648.0f;
    if (!(x < two_to_31)) {
        return INT32_MAX;
    }
    if (x < -two_to_31) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(x);
}

// x of the long edge from a to c on row b.y, a.y <= b.y < c.y: the product first, then the
// division truncating toward zero. The rise, the height and the run's magnitude are distances
// below 2^32, so their product needs 64 bits and the offset, at most the run, 32; x lies between
// a.x and c.x, so it is a.x moved by the offset modulo 2^32.
int32_t split_x(Vertex a, Vertex b, Vertex c) {
    const uint32_t rise = static_cast<uint32_t>(b.y) - static_cast<uint32_t>(a.y);
    const uint32_t height = static_cast<uint32_t>(c.y) - static_cast<uint32_t>(a.y);
    const bool leftwards = c.x < a.x;
    const uint32_t run = leftwards ? static_cast<uint32_t>(a.x) - static_cast<uint32_t>(c.x)
                                   : static_cast<uint32_t>(c.x) - static_cast<uint32_t>(a.x);
    const auto offset = static_cast<uint32_t>(uint64_t{rise} * run / height);
    const auto from = static_cast<uint32_t>(a.x);
    return static_cast<int32_t>(leftwards ? from - offset : from + offset);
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
// (2^(exponent - 150)), rounded up; anything above `limit` (at most 2^23, the units of a binade)
// as limit + 1.
uint32_t units_of(float step, uint32_t exponent, uint32_t limit) {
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
        // A step of a higher binade is normal, at least 2^24 units of this one: above any limit.
        return shift > 0 || mantissa > limit ? limit + 1 : mantissa;
    }
    if (shift <= -32) {
        return 1;
    }
    const uint32_t below = (uint32_t{1} << -shift) - 1;
    return (mantissa + below) >> -shift;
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
float add_repeatedly(float x, float step, uint32_t count) {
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
        // Magnitudes of one binade differ by less than its 2^23 units, so every term below stays
        // within 32 bits.
        const uint32_t after_bits = magnitude_bits(after);
        const uint32_t middle_bits = magnitude_bits(middle);
        if (after_bits == middle_bits) {
            return x;  // the sum no longer moves, so it stays
        }
        const bool growing = after_bits > middle_bits;
        const uint32_t unit_increment =
            growing ? after_bits - middle_bits : middle_bits - after_bits;
        // The binade holds the magnitudes from exponent << 23 up to, not including, the next one.
        const uint32_t exponent = after_bits >> 23;
        const uint32_t to_edge =
            growing ? ((exponent + 1) << 23) - after_bits : after_bits - (exponent << 23);
        const uint32_t margin = 2 * unit_increment + units_of(step, exponent, to_edge);
        if (to_edge <= margin) {
            continue;
        }
        const uint32_t jump = std::min(count, (to_edge - margin) / unit_increment);
        const uint32_t moved = jump * unit_increment;
        x = with_magnitude_bits(after, growing ? after_bits + moved : after_bits - moved);
        count -= jump;
    }
    return x;
}

void exchange_if_lower(Vertex& upper, Vertex& lower) {
    if (upper.y > lower.y) {
        std::swap(upper, lower);
    }
}

// The rows of one half of a triangle, from row y to row `last` (both included), down the buffer
// or up it, none when `empty`, between two span ends that start at x and move by step1 and step2
// per row.
struct Half {
    int32_t y;
    int32_t last;
    bool down;
    bool empty;
    float x;
    float step1;
    float step2;
};

// The half of a triangle from the apex to its flat edge from end1 to end2: below the apex
// (`down`), rows apex.y to end1.y; above it, rows apex.y up to end1.y + 1. Up the buffer the
// slopes are negated, which is exact in floating point: the slope of an edge is the same from
// either end (but for the sign of a zero slope, which no sum of it tells apart). Declared inline:
// the compiler would otherwise call it for its slopes, which cost the star of the demo scene 5 %
// more instructions.
template <bool small>
inline Half half_towards(Vertex apex, Vertex end1, Vertex end2, bool down) {
    const bool empty = down ? end1.y < apex.y : end1.y >= apex.y;
    const float step1 = inverse_slope<small>(apex, end1);
    const float step2 = inverse_slope<small>(apex, end2);
    return {apex.y,
            down || empty ? (down ? end1.y : apex.y) : end1.y + 1,
            down,
            empty,
            static_cast<float>(apex.x),
            down ? step1 : -step1,
            down ? step2 : -step2};
}

// The rows of a half on the buffer, each between its two span ends; the span ends are clipped to
// the columns row by row. Each span end is the sum of all the steps before it, rounded step by
// step: the rows before the buffer (fewer than 2^32, the rows being 32-bit) are passed over by
// add_repeatedly, which gives that sum exactly.
void fill_half(LowLevelRenderer& renderer, const Half& half, bool on) {
    Interval rows{};
    if (half.empty || !clip_run(half.y, half.last, renderer.height, rows)) {
        return;
    }
    int32_t row = half.down ? rows.first : rows.last;
    const uint32_t before_buffer = half.down
                                       ? static_cast<uint32_t>(row) - static_cast<uint32_t>(half.y)
                                       : static_cast<uint32_t>(half.y) - static_cast<uint32_t>(row);
    float c1 = add_repeatedly(half.x, half.step1, before_buffer);
    float c2 = add_repeatedly(half.x, half.step2, before_buffer);
    for (int32_t n = rows.last - rows.first + 1; n > 0; --n, row += half.down ? 1 : -1) {
        renderer.set_row_run(span_end(c1), span_end(c2), row, on);
        c1 += half.step1;
        c2 += half.step2;
    }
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
           window_on_buffer(
               renderer, static_cast<uint32_t>(box.bottom) * static_cast<uint32_t>(renderer.width) +
                             static_cast<uint32_t>(box.right));
}

// Calls visit(half) for the one or two halves of a triangle. Sorted by y, a triangle is a
// flat-bottom half above the middle vertex's row and a flat-top half below it. Three equal y take
// the flat-bottom branch, whose single row is the first vertex alone. In the split case the
// flat-top half stops short of the middle vertex's row, which the flat-bottom half has already
// filled.
template <bool small, typename Visit>
void for_each_half(Vertex a, Vertex b, Vertex c, Visit&& visit) {
    exchange_if_lower(a, b);
    exchange_if_lower(a, c);
    exchange_if_lower(b, c);
    if (b.y == c.y) {
        visit(half_towards<small>(a, b, c, true));
    } else if (a.y == b.y) {
        visit(half_towards<small>(c, a, b, false));
    } else {
        const Vertex d{split_x(a, b, c), b.y};
        visit(half_towards<small>(a, b, d, true));
        visit(half_towards<small>(c, b, d, false));
    }
}

template <bool on>
void fill_triangle_on_buffer(LowLevelRenderer& renderer, Vertex a, Vertex b, Vertex c) {
    for_each_half<true>(a, b, c, [&](const Half& half) {
        const auto width = static_cast<uint32_t>(renderer.width);
        const int32_t rows = (half.down ? half.last - half.y : half.y - half.last) + 1;
        fill_half_on_buffer<on>(renderer.buffer, width, static_cast<uint32_t>(half.y) * width, rows,
                                half.down, half.x, half.step1, half.step2);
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
    // A triangle wholly on the buffer is the fan of its three vertices.
    const std::pair<int32_t, int32_t> vertices[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    if (fill_fan_on_buffer(*this, vertices, 3, on)) {
        return;
    }
    for_each_half<false>({x1, y1}, {x2, y2}, {x3, y3},
                         [&](const Half& half) { fill_half(*this, half, on); });
}

void LowLevelRenderer::fill_bottom_flat_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                                 int32_t x3, int32_t y3, bool on) {
    fill_half(*this, half_towards<false>({x1, y1}, {x2, y2}, {x3, y3}, true), on);
}

// Walks up from the apex and stops short of row y1. A triangle that is flat-topped from the
// start therefore leaves its top edge unfilled.
void LowLevelRenderer::fill_top_flat_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                              int32_t x3, int32_t y3, bool on) {
    fill_half(*this, half_towards<false>({x3, y3}, {x1, y1}, {x2, y2}, false), on);
}
