// What a renderer call costs, in pixel steps, so that the renderer fuzzer can keep every input
// quick while still handing the library arguments from the whole 32-bit range.
//
// Each estimate is an upper bound of the walk the library makes for the call: a line steps over
// every pixel between its ends wherever they lie, so a line 2^31 pixels long costs 2^31 however
// far off the buffer it runs. Where the library provably skips work that cannot change a pixel
// (rows of a fill outside the buffer's rows, runs cut to the buffer's columns, circles whose
// bounding box misses the buffer, glyph blocks cut to the buffer) the estimate counts only what
// is left, so those calls stay in the fuzzed set with their extreme arguments. A call whose
// estimate exceeds what is left of the input's budget is skipped; if the library walked more
// than its estimate says, the fuzzer's time-out reports it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace work_budget {

using Cost = double;

inline Cost magnitude(int64_t v) {
    return static_cast<Cost>(v < 0 ? -v : v);
}

inline int64_t pinned(int64_t v) {
    return std::clamp<int64_t>(v, INT32_MIN, INT32_MAX);
}

struct Area {
    int32_t width;
    int32_t height;

    Cost columns() const { return std::max(width, 0) + 2.0; }
    Cost rows() const { return std::max(height, 0) + 2.0; }

    // Whether the box [x0, x1] x [y0, y1] (any order of the ends) misses the buffer.
    bool misses(int64_t x0, int64_t x1, int64_t y0, int64_t y1) const {
        return std::max(x0, x1) < 0 || std::min(x0, x1) >= width || std::max(y0, y1) < 0 ||
               std::min(y0, y1) >= height;
    }
};

inline Cost line(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    return std::max(magnitude(x1 - x0), magnitude(y1 - y0)) + 1;
}

inline Cost rectangle(int64_t x, int64_t y, int64_t w, int64_t h) {
    const int64_t x2 = pinned(x + w - 1);
    const int64_t y2 = pinned(y + h - 1);
    return 2 * line(x, y, x2, y) + 2 * line(x, y, x, y2);
}

inline Cost filled_rectangle(int64_t x, int64_t w, int64_t h) {
    const int64_t x2 = pinned(x + w - 1);
    return h <= 0 ? 1 : static_cast<Cost>(h) * (line(x, 0, x2, 0) + 1);
}

// Steps of the circle stepping: about r / sqrt(2), counted as r.
inline Cost circle_steps(int64_t r) {
    return r < 0 ? 1 : static_cast<Cost>(r) + 1;
}

inline Cost circle(const Area& area, int64_t cx, int64_t cy, int64_t r, Cost per_step) {
    if (r >= 0 && area.misses(cx - r, cx + r, cy - r, cy + r)) {
        return 1;
    }
    return per_step * circle_steps(r);
}

inline Cost filled_circle(const Area& area, int64_t r) {
    if (r < 0) {
        return 1;
    }
    const Cost side = 2 * static_cast<Cost>(r) + 1;
    return std::min(side, area.rows()) * std::min(side, area.columns()) + 1;
}

inline Cost rounded_rectangle(int64_t w, int64_t h, int64_t r) {
    const int64_t half = std::min(w, h) / 2;
    const int64_t radius = std::max<int64_t>(std::min(r, half), 0);
    return 2 * (magnitude(w) + 1) + 2 * (magnitude(h) + 1) + 8 * circle_steps(radius);
}

// The outline reaches at most max(|rx|, rx^2 / |ry|) from the centre across and likewise down;
// one whose reach misses the buffer is not walked.
inline int64_t ellipse_reach(int64_t ru, int64_t rv) {
    const int64_t u = ru < 0 ? -ru : ru;
    const int64_t v = rv < 0 ? -rv : rv;
    return v == 0 ? u : std::max(u, u * u / v);
}

inline Cost ellipse(const Area& area, int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
    const int64_t reach_x = ellipse_reach(rx, ry);
    const int64_t reach_y = ellipse_reach(ry, rx);
    if (area.misses(cx - reach_x, cx + reach_x, cy - reach_y, cy + reach_y)) {
        return 1;
    }
    return 8 * (magnitude(rx) + magnitude(ry) + 2);
}

// The half-width search counts down at most |rx| + 1 plus one per row in all, and stops at the
// first pair of rows that both lie beyond the buffer; each row on the buffer is a run cut to the
// buffer's columns. An ellipse whose rows all miss the buffer costs nothing.
inline Cost filled_ellipse(const Area& area, int64_t cy, int64_t rx, int64_t ry) {
    const int64_t reach = std::max<int64_t>(ry, 0);
    if (area.misses(0, 0, cy - reach, cy + reach) && area.width > 0) {
        return 1;
    }
    const int64_t last_row = std::max<int64_t>(cy, int64_t{area.height} - 1 - cy);
    const Cost rows = static_cast<Cost>(std::max<int64_t>(std::min(reach, last_row), 0)) + 1;
    return 2 * (magnitude(rx) + 2 * rows + 2) + std::min(2 * rows, area.rows()) * area.columns();
}

// Eight atan2 calls per step, and an arc through 0 degrees walks the stepping twice.
inline Cost arc(const Area& area, int64_t cx, int64_t cy, int64_t r) {
    return circle(area, cx, cy, r, 2 * 8 * 8);
}

// A fill walks its rows from `start` towards `end`, both included: none of them when no row
// of that range is on the buffer, otherwise every row up to the last one on the buffer, the
// rows on the buffer drawn as runs cut to its columns.
inline Cost fill_rows(const Area& area, int64_t start, int64_t end) {
    const int64_t low = std::min(start, end);
    const int64_t high = std::max(start, end);
    if (high < 0 || low >= area.height) {
        return 1;
    }
    const int64_t far_end =
        start <= end ? std::min<int64_t>(end, area.height - 1) : std::max<int64_t>(end, 0);
    const Cost rows = magnitude(far_end - start) + 1;
    return rows + std::min(rows, area.rows()) * area.columns();
}

// The flat-bottom half walks down from the top vertex to the middle one, the flat-top half up
// from the bottom vertex to the row below the middle one; an empty half costs next to nothing.
inline Cost filled_triangle(const Area& area, int64_t y1, int64_t y2, int64_t y3) {
    const int64_t top = std::min({y1, y2, y3});
    const int64_t bottom = std::max({y1, y2, y3});
    const int64_t middle = y1 + y2 + y3 - top - bottom;
    return fill_rows(area, top, middle) + fill_rows(area, bottom, middle + 1);
}

inline Cost triangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3) {
    return line(x1, y1, x2, y2) + line(x2, y2, x3, y3) + line(x3, y3, x1, y1);
}

// Rows y1 to y2; none when the bottom edge lies above the apex.
inline Cost bottom_flat_fill(const Area& area, int64_t y1, int64_t y2) {
    return y2 < y1 ? 1 : fill_rows(area, y1, y2);
}

// Rows y3 up to y1 + 1; none when the apex lies on or above the top edge.
inline Cost top_flat_fill(const Area& area, int64_t y1, int64_t y3) {
    return y3 <= y1 ? 1 : fill_rows(area, y3, y1 + 1);
}

// The closed outline of a list of (x, y) pairs; fewer than three draw nothing.
template <typename Points>
Cost polygon(const Points& points) {
    const size_t n = points.size();
    Cost cost = 1;
    for (size_t i = 0; n >= 3 && i < n; ++i) {
        const auto& p = points[i];
        const auto& q = points[(i + 1) % n];
        cost += line(p.first, p.second, q.first, q.second);
    }
    return cost;
}

// The fan of filled triangles around vertex 0.
template <typename Points>
Cost filled_polygon(const Area& area, const Points& points) {
    Cost cost = 1;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        cost += filled_triangle(area, points[0].second, points[i].second, points[i + 1].second);
    }
    return cost;
}

// Every set bit of a glyph is a block of scale x scale pixels; the blocks of one glyph do not
// overlap, and each is cut to the buffer, so a glyph never costs more than the buffer's area.
inline Cost glyph(const Area& area, int64_t scale) {
    const Cost s = static_cast<Cost>(std::max<int64_t>(scale, 1));
    return 48 + std::min(48 * s * s, area.rows() * area.columns());
}

}  // namespace work_budget
