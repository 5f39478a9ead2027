// What a renderer call costs, in pixel steps, so that a caller that draws untrusted calls (the
// fuzzers) can keep every input quick while still handing the library arguments from the whole
// 32-bit range. Each row of the operation table (scene_operations.h) gives its call's estimate.
//
// Each estimate is an upper bound of the work the library does for the call, and the library
// bounds that work by the buffer, not by the shape's size: a walk starts at its first step that
// can reach the buffer and stops after its last one, rows and runs are cut to the buffer, and a
// shape whose box misses the buffer, or whose ring passes around it, is not walked. So every
// estimate here is bounded by the buffer's sides (or, for a fill, its area), plus a few hundred
// steps of set-up, whatever the arguments; calls with extreme arguments are therefore fuzzed in
// full. A call whose estimate exceeds what is left of the input's budget is skipped; if the
// library walked more than its estimate says, the fuzzer's time-out reports it.
#pragma once

#include <algorithm>
#include <cmath>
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
    // The most steps a walk along either axis can take on the buffer.
    Cost side() const { return std::max(columns(), rows()); }
    bool empty() const { return width <= 0 || height <= 0; }

    // Whether the box [x0, x1] x [y0, y1] (any order of the ends) misses the buffer, so that
    // the library walks none of it. Written here from the buffer's sides rather than taken from
    // the library: were the library to walk a box this calls missed, the time-out would say so.
    bool misses(int64_t x0, int64_t x1, int64_t y0, int64_t y1) const {
        return empty() || std::max(x0, x1) < 0 || std::min(x0, x1) >= width ||
               std::max(y0, y1) < 0 || std::min(y0, y1) >= height;
    }
};

// The steps of a walk on the buffer and the set-up of its jumps to the first one.
constexpr Cost jump_set_up = 64;

// Walks only the pixels it crosses on the buffer; rows and columns are runs cut to it.
inline Cost line(const Area& area, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    if (area.empty() || area.misses(x0, x1, y0, y1)) {
        return 1;
    }
    const Cost steps = std::max(magnitude(x1 - x0), magnitude(y1 - y0)) + 1;
    return std::min(steps, area.side()) + jump_set_up;
}

inline Cost rectangle(const Area& area, int64_t x, int64_t y, int64_t w, int64_t h) {
    const int64_t x2 = pinned(x + w - 1);
    const int64_t y2 = pinned(y + h - 1);
    return line(area, x, y, x2, y) + line(area, x, y2, x2, y2) + line(area, x, y, x, y2) +
           line(area, x2, y, x2, y2);
}

// Only the rows on the buffer are drawn, each a run cut to its columns.
inline Cost filled_rectangle(const Area& area, int64_t h) {
    return h <= 0 ? 1 : std::min(static_cast<Cost>(h), area.rows()) * (area.columns() + 1) + 1;
}

// Steps of the circle stepping that can reach the buffer: about r / sqrt(2), counted as r, and
// at most those whose rows or columns cross the buffer, each of which is one of four offsets.
inline Cost circle_steps(const Area& area, int64_t r) {
    if (r < 0) {
        return 1;
    }
    return std::min(static_cast<Cost>(r) + 1, 2 * (area.columns() + area.rows()));
}

inline Cost circle(const Area& area, int64_t cx, int64_t cy, int64_t r, Cost per_step) {
    if (r >= 0 && area.misses(cx - r, cx + r, cy - r, cy + r)) {
        return 1;
    }
    return per_step * circle_steps(area, r) + 4 * jump_set_up;
}

// Each row on the buffer is a run cut to it; its half-width takes a few steps or a square root.
inline Cost filled_circle(const Area& area, int64_t r) {
    if (r < 0) {
        return 1;
    }
    const Cost side = 2 * static_cast<Cost>(r) + 1;
    return std::min(side, area.rows()) * (std::min(side, area.columns()) + jump_set_up) +
           jump_set_up;
}

// Four edges, each a run cut to the buffer, and four corners.
inline Cost rounded_rectangle(const Area& area, int64_t w, int64_t h, int64_t r) {
    const int64_t half = std::min(w, h) / 2;
    const int64_t radius = std::max<int64_t>(std::min(r, half), 0);
    const Cost edges = 2 * (std::min(magnitude(w), area.columns()) + 1) +
                       2 * (std::min(magnitude(h), area.rows()) + 1);
    return edges + 4 * (2 * circle_steps(area, radius) + 4 * jump_set_up);
}

// The outline reaches at most max(|rx|, rx^2 / |ry|) from the centre across and likewise down;
// one whose reach misses the buffer is not walked.
inline int64_t ellipse_reach(int64_t ru, int64_t rv) {
    const int64_t u = ru < 0 ? -ru : ru;
    const int64_t v = rv < 0 ? -rv : rv;
    return v == 0 ? u : std::max(u, u * u / v);
}

// Each region walks only the steps whose columns (the flat one) or rows (the steep one) cross the
// buffer, after a bisection for its first step; four pixels a step.
inline Cost ellipse(const Area& area, int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
    const int64_t reach_x = ellipse_reach(rx, ry);
    const int64_t reach_y = ellipse_reach(ry, rx);
    if (area.empty() || area.misses(cx - reach_x, cx + reach_x, cy - reach_y, cy + reach_y)) {
        return 1;
    }
    const Cost steps =
        std::min(magnitude(rx) + magnitude(ry) + 2, 2 * (area.columns() + area.rows()));
    return 4 * steps + 8 * jump_set_up;
}

// The rows from the first pair with a row on the buffer to the last pair with one, each a run cut
// to the buffer's columns after a search of a few steps or a bisection; with rx < 0 the rows
// before the buffer are walked while their half-widths climb, about sqrt(8 |rx|) of them.
inline Cost filled_ellipse(const Area& area, int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
    const int64_t reach = std::max<int64_t>(ry, 0);
    const int64_t widest = magnitude(rx) + 1;
    if (area.empty() || area.misses(cx - widest, cx + widest, cy - reach, cy + reach)) {
        return 1;
    }
    const Cost rows = std::min(static_cast<Cost>(reach) + 1, 2 * area.rows());
    const Cost climb = rx < 0 ? std::sqrt(8 * magnitude(rx)) + 8 : 0;
    return rows * (area.columns() + 2 * jump_set_up) + 4 * climb + 4 * jump_set_up;
}

// Eight atan2 calls per step, and an arc through 0 degrees walks the stepping twice.
inline Cost arc(const Area& area, int64_t cx, int64_t cy, int64_t r) {
    return circle(area, cx, cy, r, 2 * 8 * 8);
}

// A fill walks its rows from `start` towards `end`, both included: none of them when no row
// of that range is on the buffer, otherwise the rows on the buffer, drawn as runs cut to its
// columns, after passing over the rows before it a binade of the span ends at a time.
inline Cost fill_rows(const Area& area, int64_t start, int64_t end) {
    const int64_t low = std::min(start, end);
    const int64_t high = std::max(start, end);
    if (high < 0 || low >= area.height) {
        return 1;
    }
    const Cost rows = std::min(magnitude(high - low) + 1, area.rows());
    return rows * (area.columns() + 1) + 8 * jump_set_up;
}

// The flat-bottom half walks down from the top vertex to the middle one, the flat-top half up
// from the bottom vertex to the row below the middle one; an empty half costs next to nothing.
inline Cost filled_triangle(const Area& area, int64_t y1, int64_t y2, int64_t y3) {
    const int64_t top = std::min({y1, y2, y3});
    const int64_t bottom = std::max({y1, y2, y3});
    const int64_t middle = y1 + y2 + y3 - top - bottom;
    return fill_rows(area, top, middle) + fill_rows(area, bottom, middle + 1);
}

inline Cost triangle(const Area& area, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                     int64_t y3) {
    return line(area, x1, y1, x2, y2) + line(area, x2, y2, x3, y3) + line(area, x3, y3, x1, y1);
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
Cost polygon(const Area& area, const Points& points) {
    const size_t n = points.size();
    Cost cost = 1;
    for (size_t i = 0; n >= 3 && i < n; ++i) {
        const auto& p = points[i];
        const auto& q = points[(i + 1) % n];
        cost += line(area, p.first, p.second, q.first, q.second);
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
