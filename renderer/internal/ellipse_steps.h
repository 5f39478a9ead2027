// The integer stepping of the ellipse outline and of the filled ellipse's rows, kept apart from
// the drawing so that the steps themselves can be checked.
//
// Within the sizes the walks were designed for, the arithmetic runs in 64 bits. Beyond them the
// same walks run in 128 bits, so large half-axes give the exact shape instead of an overflow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "int128.h"
#include "row_span.h"
#include "step_visitor.h"

namespace ellipse_steps {

constexpr int64_t largest_32_bit_square_root = 46340;  // 46340^2 < 2^31 <= 46341^2

// Steps of a walk by their offset u (of an ellipse region) or y (of the circle stepping): up to
// four ranges, none overlapping or touching another, in any order. A walk writes the same
// pixels in any order, so the ranges are walked as they come.
struct StepSpans {
    int count;
    int64_t first[4];
    int64_t last[4];
};

constexpr StepSpans every_step{1, {0, 0, 0, 0}, {INT64_MAX, 0, 0, 0}};

using ::StepVisitor;

// The decision value of the region below at the step (u, v): 2 vv (u + 1)^2 + uu (2 v^2 - 2 v + 1)
// - 2 uu vv, the sum of its updates from (0, rv). Worked out in 128 bits, wrapping; the value
// itself fits the walk's type, to which the caller converts it.
inline Int128 region_decision(Int128 uu, Int128 vv, int64_t u, int64_t v) {
    const Int128 next = Int128{u} + 1;
    const Int128 value =
        2 * vv * next * next + uu * (2 * Int128{v} * v - 2 * Int128{v} + 1) - 2 * uu * vv;
    return value;
}

// The v of the region's step at offset u >= 1: the largest v in 0 .. rv whose decision value at
// (u - 1, v) is negative, or -1 when there is none (the region has ended before u). The walk
// keeps v there on every step (checked over all half-axes up to 600 and thousands of larger
// ones), since each step moves v by at most one.
inline int64_t region_v_at(int64_t ru, int64_t rv, int64_t u) {
    const Int128 uu = Int128{ru} * ru;
    const Int128 vv = Int128{rv} * rv;
    const auto negative = [&](int64_t v) { return region_decision(uu, vv, u - 1, v) < Int128{0}; };
    if (!negative(0)) {
        return -1;
    }
    int64_t low = 0;
    int64_t high = rv;
    while (low < high) {
        const int64_t middle = low + (high - low + 1) / 2;
        if (negative(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

// One midpoint region: the offset u grows by one each step while v, starting at the half-axis
// rv, falls by one whenever the decision value says the curve has passed below the next row.
// The region ends where the curve's slope passes one (vv * u > uu * v); equality continues it.
// Only the steps with u from first to last are visited, the walk starting at u = first.
template <typename Wide, typename Visit>
void walk_ellipse_region(int64_t ru, int64_t rv, Visit&& visit, int64_t first = 0,
                         int64_t last = INT64_MAX) {
    const Wide uu = Wide{ru} * ru;
    const Wide vv = Wide{rv} * rv;
    Wide sigma = 2 * vv + uu * (1 - 2 * Wide{rv});
    int64_t u = 0;
    int64_t v = rv;
    if (first > 0) {
        // A region with ru = 0 or rv <= 0 has a step or two, all near u = 0.
        if (ru == 0 || rv <= 0) {
            return;
        }
        v = region_v_at(ru, rv, first);
        if (v < 0) {
            return;
        }
        u = first;
        sigma = static_cast<Wide>(region_decision(Int128{ru} * ru, Int128{rv} * rv, u, v));
    }
    // The products of the end test and of the updates follow u and v by additions: four_vv_u is
    // 4 vv u and four_uu_v is 4 uu v, so the test vv u <= uu v compares them.
    const Wide four_uu = 4 * uu;
    const Wide four_vv = 4 * vv;
    const Wide six_vv = 6 * vv;
    Wide four_vv_u = four_vv * u;
    Wide four_uu_v = four_uu * v;
    while (u <= last && four_vv_u <= four_uu_v) {
        visit(u, v);
        if (sigma >= 0) {
            sigma += four_uu - four_uu_v;
            four_uu_v = four_uu_v - four_uu;
            --v;
        }
        sigma += four_vv_u + six_vv;
        four_vv_u += four_vv;
        ++u;
    }
}

template <typename Wide, typename Visit>
void walk_region_spans(int64_t ru, int64_t rv, const StepSpans& spans, Visit&& visit) {
    for (int i = 0; i < spans.count; ++i) {
        walk_ellipse_region<Wide>(ru, rv, visit, spans.first[i], spans.last[i]);
    }
}

// Both regions in order, as offsets (x, y) from the centre: the flat parts from (0, ry) outwards,
// then the steep parts from (rx, 0) outwards. The first region's u is the offset x, the second's
// the offset y; only the steps within `columns` and `rows` of them are visited.
template <typename Wide, typename Visit>
void walk_ellipse_outline(int32_t rx, int32_t ry, Visit&& visit,
                          const StepSpans& columns = every_step,
                          const StepSpans& rows = every_step) {
    walk_region_spans<Wide>(rx, ry, columns, [&](int64_t u, int64_t v) { visit(u, v); });
    walk_region_spans<Wide>(ry, rx, rows, [&](int64_t u, int64_t v) { visit(v, u); });
}

// Whether the outline of half-axes rx and ry, not both 0, walks in 64 bits.
inline bool fits_64_bit_walk(int32_t rx, int32_t ry) {
    return std::abs(int64_t{rx}) <= largest_32_bit_square_root &&
           std::abs(int64_t{ry}) <= largest_32_bit_square_root && (rx != 0 || ry != 0);
}

// visit(x, y) for every step of the outline, through one copy of the walk called with a visitor
// by reference: this walk serves the outlines that cross the buffer's edges or need the wide
// products, in 128 bits: the 128-bit operations make an outline across an edge about twice as
// costly as a 64-bit copy of the walk would, which costs 650 bytes on a Cortex-M0+. With rx = ry =
// 0 both regions would compare 0 with 0 for ever; the one step that matters, the centre, is visited
// once instead. Only the steps whose offset x lies within `columns` in the first region, and whose
// offset y lies within `rows` in the second, are visited.
template <typename Visit>
void for_each_ellipse_step(int32_t rx, int32_t ry, Visit&& visit,
                           const StepSpans& columns = every_step,
                           const StepSpans& rows = every_step) {
    if (rx == 0 && ry == 0) {
        visit(int64_t{0}, int64_t{0});
        return;
    }
    auto swapped = [&visit](int64_t u, int64_t v) { visit(v, u); };
    walk_region_spans<Int128>(rx, ry, columns, StepVisitor(visit));
    walk_region_spans<Int128>(ry, rx, rows, StepVisitor(swapped));
}

// The largest c in 0 .. rx with c^2 * hh + y^2 * ww <= hhww, for rx >= 0 and 1 <= y <= ry. The
// first few c tried are rx and the ones just below it, then the search bisects.
template <typename Wide>
int64_t widest_half_width(int64_t rx, int64_t y, Wide hh, Wide ww, Wide hhww) {
    int64_t low = 0;
    int64_t high = rx;
    for (int tries = 0; low < high; ++tries) {
        const int64_t middle = tries < 4 ? high : low + (high - low + 1) / 2;
        if (Wide{middle} * middle * hh + Wide{y} * y * ww > hhww) {
            high = middle - 1;
        } else {
            low = middle;
        }
    }
    return low;
}

// The half-widths of rows 0 to ry, as the filled ellipse's search finds them: each search starts
// one above the previous half-width less the previous decrease, which follows the curve's slope,
// and counts down to the first c with c^2 * ry^2 + y^2 * rx^2 <= rx^2 * ry^2. Every c above |rx|
// fails that test on rows 1 to ry, so starting no higher than |rx| + 1 finds the same c and
// bounds the products. The walk of the filled ellipses wholly on the buffer.
template <typename Wide, typename Visit>
void walk_filled_ellipse_rows(int32_t rx, int32_t ry, Visit&& visit) {
    const Wide hh = Wide{ry} * ry;
    const Wide ww = Wide{rx} * rx;
    const Wide hhww = hh * ww;
    const int64_t highest_start = std::abs(int64_t{rx}) + 1;
    int64_t hw = rx;
    int64_t dec = 0;
    visit(int64_t{0}, hw);
    for (int64_t y = 1; y <= ry; ++y) {
        const int64_t start = std::min(hw - (dec - 1), highest_start);
        int64_t c = start;
        // The test passes for every c up to the widest one and fails above it, so a search that
        // is still stepping down after a few steps ends at the widest c, which bisection finds
        // in a bounded number of steps.
        for (int tries = 0; c > 0 && Wide{c} * c * hh + Wide{y} * y * ww > hhww; ++tries) {
            c = tries < 8 ? c - 1 : widest_half_width(c - 1, y, hh, ww, hhww);
        }
        dec = hw - c;
        hw = c;
        visit(y, hw);
    }
}

// The same rows, each worked out on its own: row 0 has rx, and row y from 1 to ry the smaller of
// rx + y (y + 1) / 2 and the widest c. Why they agree: the widest c of the rows are the whole
// parts of a concave curve, so their fall from one row to the next never shrinks by more than one
// column a row, and a search that starts one above the last half-width less the last fall starts
// at or above the widest c and ends there. With rx >= 0 the first search starts at rx + 1, above
// every widest c, and so every row has its widest c. With rx < 0 the searches first pass where
// they start, each one column further up than the last one did (row y at rx + y (y + 1) / 2),
// while that lies at or below the widest c; from the first row where it lies above, every row
// ends at its widest c. Only the rows from first_row to last_row are visited, each at the cost
// of a bisection.
template <typename Wide, typename Visit>
void walk_filled_ellipse_rows_directly(int32_t rx, int32_t ry, Visit&& visit,
                                       int64_t last_row = INT64_MAX, int64_t first_row = 0) {
    const Wide hh = Wide{ry} * ry;
    const Wide ww = Wide{rx} * rx;
    const Wide hhww = hh * ww;
    if (first_row <= 0) {
        visit(int64_t{0}, int64_t{rx});
    }
    const int64_t last = std::min<int64_t>(ry, last_row);
    // The widest c only shrinks as y grows, so each row's bisection looks no higher than the last
    // row's.
    int64_t widest = std::abs(int64_t{rx});
    for (int64_t y = std::max<int64_t>(first_row, 1); y <= last; ++y) {
        widest = widest_half_width(widest, y, hh, ww, hhww);
        visit(y, std::min(rx + y * (y + 1) / 2, widest));
    }
}

// visit(y, half_width) for the rows y = 0 to ry (just row 0 when ry <= 0), or up to last_row
// if that comes first; rows before first_row are left out. The rows of the filled ellipses that
// cross the buffer's edges, worked out on their own through one copy of the search: in 64 bits
// while they hold every product ((|rx| + 1) * |ry| below 2^31), in 128 bits beyond them, and in
// 128 bits alone in the compact build.
template <typename Visit>
void for_each_filled_ellipse_row(int32_t rx, int32_t ry, Visit&& visit,
                                 int64_t last_row = INT64_MAX, int64_t first_row = 0) {
    if (fast_paths && (std::abs(int64_t{rx}) + 1) * std::abs(int64_t{ry}) < (int64_t{1} << 31)) {
        walk_filled_ellipse_rows_directly<int64_t>(rx, ry, StepVisitor(visit), last_row, first_row);
    } else {
        walk_filled_ellipse_rows_directly<Int128>(rx, ry, StepVisitor(visit), last_row, first_row);
    }
}

}  // namespace ellipse_steps
