/*
 * Two's complement arithmetic on a high and a low 64-bit half, wrapping modulo 2^128; subtraction
 * runs through addition, and multiplication through full_product.
 */
#include "internal/int128.h"

Int128::Int128(int64_t value)
    : high_(value < 0 ? ~uint64_t{0} : 0), low_(static_cast<uint64_t>(value)) {}

Int128 operator+(const Int128& a, const Int128& b) {
    const uint64_t low = a.low_ + b.low_;
    // The low sum is below a.low_ exactly when it wrapped: 2^64 - 1 plus 1 gives 0, which carries
    // 1.
    return Int128(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
}

Int128& Int128::operator+=(const Int128& b) {
    return *this = *this + b;
}

Int128 operator-(const Int128& a, const Int128& b) {
    return a + (Int128(~b.high_, ~b.low_) + Int128(1));
}

Int128 operator*(const Int128& a, const Int128& b) {
    Int128 product = Int128::full_product(a.low_, b.low_);
    // Cross products weigh 2^64, so only their low 64 bits count; a.high_ * b.high_ would start at
    // bit 128 and drops out, for negative operands too.
    product.high_ += a.high_ * b.low_ + a.low_ * b.high_;
    return product;
}

bool operator<(const Int128& a, const Int128& b) {
    const auto a_high = static_cast<int64_t>(a.high_);
    const auto b_high = static_cast<int64_t>(b.high_);
    return a_high != b_high ? a_high < b_high : a.low_ < b.low_;
}

// The exact 128-bit product of two unsigned 64-bit values, from 32-bit halves.
Int128 Int128::full_product(uint64_t a, uint64_t b) {
    const uint64_t a_low = a & 0xFFFFFFFFu;
    const uint64_t a_high = a >> 32;
    const uint64_t b_low = b & 0xFFFFFFFFu;
    const uint64_t b_high = b >> 32;
    const uint64_t low_low = a_low * b_low;
    const uint64_t high_low = a_high * b_low;
    const uint64_t low_high = a_low * b_high;
    // Three terms below 2^32 cannot overflow here; the bits above the low 32 carry into high.
    const uint64_t middle = (low_low >> 32) + (high_low & 0xFFFFFFFFu) + (low_high & 0xFFFFFFFFu);
    const uint64_t low = (middle << 32) | (low_low & 0xFFFFFFFFu);
    const uint64_t high = a_high * b_high + (high_low >> 32) + (low_high >> 32) + (middle >> 32);
    return Int128(high, low);
}
