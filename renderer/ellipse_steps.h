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

namespace ellipse_steps {

constexpr int64_t largest_32_bit_square_root = 46340;  // 46340^2 < 2^31 <= 46341^2

// One midpoint region: the offset u grows by one each step while v, starting at the half-axis
// rv, falls by one whenever the decision value says the curve has passed below the next row.
// The region ends where the curve's slope passes one (vv * u > uu * v); equality continues it.
template <typename Wide, typename Visit>
void walk_ellipse_region(int64_t ru, int64_t rv, Visit&& visit) {
    const Wide uu = Wide{ru} * ru;
    const Wide vv = Wide{rv} * rv;
    Wide sigma = 2 * vv + uu * (1 - 2 * Wide{rv});
    int64_t u = 0;
    int64_t v = rv;
    while (vv * u <= uu * v) {
        visit(u, v);
        if (sigma >= 0) {
            sigma += 4 * uu * (1 - Wide{v});
            --v;
        }
        sigma += vv * (4 * Wide{u} + 6);
        ++u;
    }
}

// Both regions in order, as offsets (x, y) from the centre: the flat parts from (0, ry) outwards,
// then the steep parts from (rx, 0) outwards.
template <typename Wide, typename Visit>
void walk_ellipse_outline(int32_t rx, int32_t ry, Visit&& visit) {
    walk_ellipse_region<Wide>(rx, ry, [&](int64_t u, int64_t v) { visit(u, v); });
    walk_ellipse_region<Wide>(ry, rx, [&](int64_t u, int64_t v) { visit(v, u); });
}

// visit(x, y) for every step of the outline. With rx = ry = 0 both regions would compare 0 with
// 0 for ever; the one step that matters, the centre, is visited once instead.
template <typename Visit>
void for_each_ellipse_step(int32_t rx, int32_t ry, Visit&& visit) {
    if (rx == 0 && ry == 0) {
        visit(int64_t{0}, int64_t{0});
        return;
    }
    if (std::abs(int64_t{rx}) <= largest_32_bit_square_root &&
        std::abs(int64_t{ry}) <= largest_32_bit_square_root) {
        walk_ellipse_outline<int64_t>(rx, ry, visit);
    } else {
        walk_ellipse_outline<Int128>(rx, ry, visit);
    }
}

// The largest c in 0 .. rx with c^2 * hh + y^2 * ww <= hhww, for rx >= 0 and 1 <= y <= ry.
template <typename Wide>
int64_t widest_half_width(int64_t rx, int64_t y, Wide hh, Wide ww, Wide hhww) {
    int64_t low = 0;
    int64_t high = rx;
    while (low < high) {
        const int64_t middle = low + (high - low + 1) / 2;
        if (Wide{middle} * middle * hh + Wide{y} * y * ww > hhww) {
            high = middle - 1;
        } else {
            low = middle;
        }
    }
    return low;
}

// The half-widths of rows 0 to ry. Each search starts one above the previous half-width less the
// previous decrease, which follows the curve's slope, and counts down to the first c with
// c^2 * ry^2 + y^2 * rx^2 <= rx^2 * ry^2. Every c above |rx| fails that test on rows 1 to ry,
// so starting no higher than |rx| + 1 finds the same c and bounds the products. Rows after
// last_row are left out, and so are the rows before first_row when rx >= 0: with rx >= 0 every
// search ends at the widest c that passes the test (checked over all rx and ry up to 400 and
// thousands of larger ones), so the walk can start from the two rows before first_row.
template <typename Wide, typename Visit>
void walk_filled_ellipse_rows(int32_t rx, int32_t ry, Visit&& visit, int64_t last_row = INT64_MAX,
                              int64_t first_row = 0) {
    const Wide hh = Wide{ry} * ry;
    const Wide ww = Wide{rx} * rx;
    const Wide hhww = hh * ww;
    const int64_t highest_start = std::abs(int64_t{rx}) + 1;
    int64_t hw = rx;
    int64_t dec = 0;
    int64_t y = 1;
    if (first_row >= 2 && rx >= 0 && first_row <= ry) {
        const int64_t before = widest_half_width(rx, first_row - 1, hh, ww, hhww);
        const int64_t two_before =
            first_row == 2 ? rx : widest_half_width(rx, first_row - 2, hh, ww, hhww);
        hw = before;
        dec = two_before - before;
        y = first_row;
    } else {
        visit(int64_t{0}, hw);
    }
    for (; y <= ry && y <= last_row; ++y) {
        int64_t c = std::min(hw - (dec - 1), highest_start);
        while (c > 0 && Wide{c} * c * hh + Wide{y} * y * ww > hhww) {
            --c;
        }
        dec = hw - c;
        hw = c;
        visit(y, hw);
    }
}

// visit(y, half_width) for the rows y = 0 to ry (just row 0 when ry <= 0), or up to last_row
// if that comes first; rows before first_row may be left out. 64 bits hold every product of the
// search while (|rx| + 1) * |ry| stays below 2^31.
template <typename Visit>
void for_each_filled_ellipse_row(int32_t rx, int32_t ry, Visit&& visit,
                                 int64_t last_row = INT64_MAX, int64_t first_row = 0) {
    if ((std::abs(int64_t{rx}) + 1) * std::abs(int64_t{ry}) < (int64_t{1} << 31)) {
        walk_filled_ellipse_rows<int64_t>(rx, ry, visit, last_row, first_row);
    } else {
        walk_filled_ellipse_rows<Int128>(rx, ry, visit, last_row, first_row);
    }
}

}  // namespace ellipse_steps
