// The points of an arc: the circle outline's offsets, in its order, kept when
// their angle lies between two bounds.
#pragma once

#include <cmath>
#include <cstdint>

#include "circle_stepping.h"

namespace arc_walk {

constexpr double pi = 3.141592653589793;
constexpr double full_turn = 6.283185307179586;

// Any 32-bit angle to 0 .. 359; the truncating remainder keeps the angle's sign.
inline int32_t normalised_degrees(int32_t degrees) {
    const int32_t remainder = degrees % 360;
    return remainder < 0 ? remainder + 360 : remainder;
}

// Multiplying before dividing makes the axis and diagonal bounds the very doubles
// atan2 returns for points on those lines, so such points are kept at either end.
inline double degrees_to_radians(int32_t degrees) {
    return static_cast<double>(degrees) * pi / 180;
}

// In [0, 2 pi). A zero dy is +0.0, so a point straight left of the centre gets +pi.
inline double offset_angle(int32_t dx, int32_t dy) {
    const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    return angle < 0 ? angle + full_turn : angle;
}

// Where the angles of one octant, 45 k to 45 (k + 1) degrees, lie against the bounds.
enum class OctantPlace { inside, outside, split };

inline OctantPlace octant_place(int32_t k, double lower, double upper) {
    const double low = degrees_to_radians(45 * k);
    const double high = degrees_to_radians(45 * (k + 1));
    if (upper <= low || lower >= high) {
        return OctantPlace::outside;
    }
    return lower <= low && high <= upper ? OctantPlace::inside : OctantPlace::split;
}

// The angles, in whole degrees, of the k-th images of a step on the axis (y = 0), on the diagonal
// (x = y) and of the centre (the radius 0 step): atan2 gives these points exactly the bounds
// degrees_to_radians gives those degrees (0 rather than 360 on the axis, and 0 for the centre),
// and the bounds are in the order of their degrees, so comparing degrees keeps the same images.
constexpr int32_t axis_degrees[8] = {0, 90, 90, 180, 180, 270, 270, 0};
constexpr int32_t diagonal_degrees[8] = {45, 45, 135, 135, 225, 225, 315, 315};
constexpr int32_t centre_degrees[8] = {};

// Each step (x, y) has 0 <= y <= x, so its k-th image in the circle's order lies in octant k.
// A step off the axis and off the diagonal (0 < y < x) has images strictly inside their
// octants: at least about 1 / (2 x) radians, far more than atan2's rounding, from either edge. So
// only the octants that hold a bound, and the steps on the axis or the diagonal (whose angles are
// the octant edges, and 0 rather than 360 for the last octant's image on the axis), need the
// angle itself, and those have it from the tables above; the other images are kept or dropped by
// their octant.
template <typename Steps, typename Visit>
void for_each_offset_between(const Steps& steps, int32_t lower_degrees, int32_t upper_degrees,
                             Visit& visit) {
    const double lower = degrees_to_radians(lower_degrees);
    const double upper = degrees_to_radians(upper_degrees);
    // The octants wholly inside the bounds and those that hold a bound, by their indices.
    int32_t inside[8];
    int32_t split[8];
    int32_t inside_count = 0;
    int32_t split_count = 0;
    for (int32_t k = 0; k < 8; ++k) {
        const OctantPlace place = octant_place(k, lower, upper);
        if (place == OctantPlace::inside) {
            inside[inside_count++] = k;
        } else if (place == OctantPlace::split) {
            split[split_count++] = k;
        }
    }
    for_each_circle_step(steps, [&](int32_t x, int32_t y) {
        const int32_t images[8][2] = {{x, y},   {y, x},   {-y, x}, {-x, y},
                                      {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        const int32_t* edge_degrees = x == 0   ? centre_degrees
                                      : y == 0 ? axis_degrees
                                      : x == y ? diagonal_degrees
                                               : nullptr;
        if (edge_degrees != nullptr) {
            for (int32_t k = 0; k < 8; ++k) {
                if (lower_degrees <= edge_degrees[k] && edge_degrees[k] <= upper_degrees) {
                    visit(images[k][0], images[k][1]);
                }
            }
            return;
        }
        for (int32_t i = 0; i < inside_count; ++i) {
            visit(images[inside[i]][0], images[inside[i]][1]);
        }
        for (int32_t i = 0; i < split_count; ++i) {
            const int32_t dx = images[split[i]][0];
            const int32_t dy = images[split[i]][1];
            const double angle = offset_angle(dx, dy);
            if (lower <= angle && angle <= upper) {
                visit(dx, dy);
            }
        }
    });
}

}  // namespace arc_walk

// Calls visit(dx, dy) for each offset of the arc of radius r from start to end
// degrees, clockwise on screen, both ends included. An arc through 0 degrees is
// walked twice: from start up to the full turn, then from 0 to end.
template <typename Steps, typename Visit>
void for_each_arc_offset(const Steps& steps, int32_t start, int32_t end, Visit&& visit) {
    const int32_t from = arc_walk::normalised_degrees(start);
    const int32_t to = arc_walk::normalised_degrees(end);
    if (from > to) {
        arc_walk::for_each_offset_between(steps, from, 360, visit);
        arc_walk::for_each_offset_between(steps, 0, to, visit);
    } else {
        arc_walk::for_each_offset_between(steps, from, to, visit);
    }
}
