// Coordinate arithmetic that cannot overflow.
//
// Offsets from a centre or a corner are added in 64 bits. A result beyond the
// 32-bit range lies outside every buffer, so it is pinned to the nearest 32-bit
// value, which set_pixel drops just the same; results within the range are
// exactly the 32-bit sums.
#pragma once

#include <cstdint>
#include <limits>

inline int32_t pin_to_int32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

inline int32_t offset_coordinate(int64_t origin, int64_t offset) {
    return pin_to_int32(origin + offset);
}
