// The points of an arc: the circle outline's offsets, in its order, kept when
// their angle lies between two bounds.
#pragma once

#include <cmath>
#include <cstdint>

#include "../low_level_renderer.h"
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

// Where the angles of one octant, 45 k to 45 (k + 1) degrees, lie against the bounds. The bounds
// and the octant edges are all whole degrees, and degrees_to_radians keeps whole degrees apart
// and in order (they lie pi / 180 apart, far more than a rounding), so comparing the degrees
// compares the doubles the angles are tested against.
enum class OctantPlace { inside, outside, split };

inline OctantPlace octant_place(int32_t k, int32_t lower_degrees, int32_t upper_degrees) {
    const int32_t low = 45 * k;
    const int32_t high = 45 * (k + 1);
    if (upper_degrees <= low || lower_degrees >= high) {
        return OctantPlace::outside;
    }
    return lower_degrees <= low && high <= upper_degrees ? OctantPlace::inside : OctantPlace::split;
}

// The angles, in whole degrees, of the k-th images of a step on the axis (y = 0), on the diagonal
// (x = y) and of the centre (the radius 0 step): atan2 gives these points exactly the bounds
// degrees_to_radians gives those degrees (0 rather than 360 on the axis, and 0 for the centre),
// and the bounds are in the order of their degrees, so comparing degrees keeps the same images.
constexpr int32_t axis_degrees[8] = {0, 90, 90, 180, 180, 270, 270, 0};
constexpr int32_t diagonal_degrees[8] = {45, 45, 135, 135, 225, 225, 315, 315};

// The images, as bits, whose angle is 45 m degrees: on the axis for even m, on the diagonal for
// odd m. All eight images of the centre have the angle 0.
struct ImagesAtMultiples {
    uint32_t bits[8];
};

constexpr ImagesAtMultiples images_at_multiples() {
    ImagesAtMultiples images{};
    for (int32_t m = 0; m < 8; ++m) {
        for (int32_t k = 0; k < 8; ++k) {
            const int32_t degrees = m % 2 == 0 ? axis_degrees[k] : diagonal_degrees[k];
            if (degrees == 45 * m) {
                images.bits[m] |= 1u << k;
            }
        }
    }
    return images;
}

constexpr ImagesAtMultiples images_at_multiple = images_at_multiples();
constexpr uint32_t every_image = 0xFF;

// The offsets of the images of a step (x, y) in the circle's order: image k is (dx(k), dy(k)).
class StepImages {
  public:
    StepImages(int32_t x, int32_t y)
        : offsets_{{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}} {}

    int32_t dx(int32_t k) const { return offsets_[k][0]; }
    int32_t dy(int32_t k) const { return offsets_[k][1]; }

  private:
    int32_t offsets_[8][2];
};

// The images of a step kept by the pieces of an arc added to it, as bits: bit k for the k-th
// image in the circle's order. A piece runs from lower to upper degrees, both included.
//
// Each step (x, y) has 0 <= y <= x, so its k-th image lies in octant k. A step off the axis and
// off the diagonal (0 < y < x) has images strictly inside their octants: at least about
// 1 / (2 x) radians, far more than atan2's rounding, from either edge. So only the octants that
// hold a bound, and the steps on the axis or the diagonal (whose angles are the octant edges, and
// 0 rather than 360 for the last octant's image on the axis), need the angle itself, and those
// have it from the tables above; the other images are kept or dropped by their octant.
class ArcImages {
  public:
    ArcImages() = default;

    // The same images of every step, with no angle to test: those of a whole circle (every
    // image) or of a corner (the two of its quarter).
    explicit ArcImages(uint32_t images)
        : inside_(images), at_centre_(images), on_axis_(images), on_diagonal_(images) {}

    void add_piece(int32_t lower_degrees, int32_t upper_degrees) {
        const double lower = degrees_to_radians(lower_degrees);
        const double upper = degrees_to_radians(upper_degrees);
        for (int32_t k = 0; k < 8; ++k) {
            const OctantPlace place = octant_place(k, lower_degrees, upper_degrees);
            if (place == OctantPlace::inside) {
                inside_ |= 1u << k;
            } else if (place == OctantPlace::split) {
                split_[split_count_++] = {k, lower, upper};
            }
        }
        // The images on the axis and the diagonal whose angles lie in the piece: those of the
        // multiples 45 m of 45 degrees from lower to upper (360, m = 8, is no image's angle).
        for (int32_t m = (lower_degrees + 44) / 45; m <= upper_degrees / 45 && m < 8; ++m) {
            (m % 2 == 0 ? on_axis_ : on_diagonal_) |= images_at_multiple.bits[m];
        }
        if (lower_degrees <= 0 && 0 <= upper_degrees) {
            at_centre_ = every_image;
        }
    }

    uint32_t kept_images(int32_t x, int32_t y) const {
        const uint32_t kept = kept_by_octant(x, y);
        if (y == 0 || x == y) {
            return kept;
        }
        uint32_t split_kept = 0;
        for (int32_t i = 0; i < split_count_; ++i) {
            const Split& split = split_[i];
            const StepImages step(x, y);
            const double angle = offset_angle(step.dx(split.octant), step.dy(split.octant));
            if (split.lower <= angle && angle <= split.upper) {
                split_kept |= 1u << split.octant;
            }
        }
        return kept | split_kept;
    }

    // Whether some octant holds a bound, whose images need their angles.
    bool tests_angles() const { return split_count_ > 0; }

    // The images kept without testing an angle: all of them where no octant holds a bound.
    uint32_t kept_by_octant(int32_t x, int32_t y) const {
        if (y == 0) {
            return x == 0 ? at_centre_ : on_axis_;
        }
        return x == y ? on_diagonal_ : inside_;
    }

  private:
    // An octant that holds a bound of a piece, with that piece's bounds: it has one of them
    // strictly inside, so a piece has at most two.
    struct Split {
        int32_t octant;
        double lower;
        double upper;
    };

    uint32_t inside_ = 0;
    Split split_[4] = {};
    int32_t split_count_ = 0;
    uint32_t at_centre_ = 0;
    uint32_t on_axis_ = 0;
    uint32_t on_diagonal_ = 0;
};

// The pieces of an arc from start to end degrees, in whole degrees in 0 .. 360: one, or two for
// an arc through 0 degrees (from start up to the full turn, then from 0 to end).
struct ArcPieces {
    int count;
    int32_t lower[2];
    int32_t upper[2];
};

inline ArcPieces arc_pieces(int32_t start, int32_t end) {
    const int32_t from = normalised_degrees(start);
    const int32_t to = normalised_degrees(end);
    if (from > to) {
        return {2, {from, 0}, {360, to}};
    }
    return {1, {from, 0}, {to, 0}};
}

// The images that any piece of the arc from start to end degrees keeps.
inline ArcImages arc_images(int32_t start, int32_t end) {
    const ArcPieces pieces = arc_pieces(start, end);
    ArcImages images;
    for (int i = 0; i < pieces.count; ++i) {
        images.add_piece(pieces.lower[i], pieces.upper[i]);
    }
    return images;
}

// Calls visit(dx, dy) for the images of each step that one piece keeps, in the circle's order.
template <typename Visit>
void for_each_offset_of_piece(int32_t r, int32_t lower_degrees, int32_t upper_degrees,
                              Visit& visit) {
    ArcImages piece;
    piece.add_piece(lower_degrees, upper_degrees);
    for_each_circle_step(r, [&](int32_t x, int32_t y) {
        const uint32_t kept = piece.kept_images(x, y);
        const StepImages step(x, y);
        for (int32_t k = 0; k < 8; ++k) {
            if ((kept >> k & 1u) != 0) {
                visit(step.dx(k), step.dy(k));
            }
        }
    });
}

}  // namespace arc_walk

// Calls visit(dx, dy) for each offset of the arc of radius r from start to end degrees,
// clockwise on screen, both ends included, piece by piece and each in the circle's order: an arc
// through 0 degrees is walked twice. The drawing writes the same pixels, in its own order.
template <typename Visit>
void for_each_arc_offset(int32_t r, int32_t start, int32_t end, Visit&& visit) {
    const arc_walk::ArcPieces pieces = arc_walk::arc_pieces(start, end);
    for (int i = 0; i < pieces.count; ++i) {
        arc_walk::for_each_offset_of_piece(r, pieces.lower[i], pieces.upper[i], visit);
    }
}

// The same images, out of line in arcs.cpp, the one object that tests angles in double precision.
uint32_t kept_images_of(const arc_walk::ArcImages& images, int32_t x, int32_t y);

// Writes the images that `images` keeps of each step of the circle stepping of radius r around
// (cx, cy), the centre taken in 64 bits, walking only the steps whose images can fall on the
// buffer: the one walk of the circle outlines, corners and arcs that are not wholly on the buffer,
// whose pixels cost their bound tests anyway (buffer_bounds.cpp).
void draw_circle_images(LowLevelRenderer& renderer, int64_t cx, int64_t cy, int32_t r,
                        const arc_walk::ArcImages& images, bool on);
