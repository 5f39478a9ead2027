#include "internal/triangle_fan.h"
#include "low_level_renderer.h"

void LowLevelRenderer::draw_polygon(const std::pair<int32_t, int32_t>* points, size_t count,
                                    bool on) {
    if (count < 3) {
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const auto& from = points[i];
        const auto& to = points[i + 1 < count ? i + 1 : 0];
        draw_line(from.first, from.second, to.first, to.second, on);
    }
}

// A fan around vertex 0 covers the inside only where every point sees vertex 0 along a straight
// segment inside the polygon; other shapes get the union of the fan's triangles.
void LowLevelRenderer::draw_filled_polygon(const std::pair<int32_t, int32_t>* points, size_t count,
                                           bool on) {
    if (count < 3) {
        return;
    }
    if (fill_fan_on_buffer(*this, points, count, on)) {
        return;
    }
    const auto& apex = points[0];
    for (size_t i = 1; i + 1 < count; ++i) {
        draw_filled_triangle(apex.first, apex.second, points[i].first, points[i].second,
                             points[i + 1].first, points[i + 1].second, on);
    }
}

#ifndef LLR_NO_CONTAINER_FORMS
void LowLevelRenderer::draw_polygon(const PointList& points, bool on) {
    draw_polygon(points.data(), points.size(), on);
}

void LowLevelRenderer::draw_filled_polygon(const PointList& points, bool on) {
    draw_filled_polygon(points.data(), points.size(), on);
}
#endif
