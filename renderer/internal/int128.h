// A signed 128-bit integer built from two 64-bit halves, for the few walks whose
// products outgrow 64 bits at extreme sizes. Portable C++: firmware compilers for
// 32-bit targets have no native 128-bit type. Two's complement, wrapping like the
// unsigned halves it is made of; the callers keep every value far inside the range.
#pragma once

#include <cstdint>

class Int128 {
  public:
    constexpr Int128(int64_t value)  // NOLINT: converts implicitly, like a built-in integer
        : high_(value < 0 ? ~uint64_t{0} : 0), low_(static_cast<uint64_t>(value)) {}

    friend constexpr Int128 operator+(Int128 a, Int128 b) {
        const uint64_t low = a.low_ + b.low_;
        return Int128(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr Int128 operator-(Int128 a, Int128 b) { return a + negated(b); }
    friend constexpr Int128 operator*(Int128 a, Int128 b) {
        Int128 product = full_product(a.low_, b.low_);
        product.high_ += a.high_ * b.low_ + a.low_ * b.high_;
        return product;
    }
    constexpr Int128& operator+=(Int128 b) { return *this = *this + b; }

    friend constexpr bool operator<(Int128 a, Int128 b) {
        const auto a_high = static_cast<int64_t>(a.high_);
        const auto b_high = static_cast<int64_t>(b.high_);
        return a_high != b_high ? a_high < b_high : a.low_ < b.low_;
    }
    // The low 64 bits, exact for every value within the 64-bit range.
    explicit constexpr operator int64_t() const { return static_cast<int64_t>(low_); }

    friend constexpr bool operator>(Int128 a, Int128 b) { return b < a; }
    friend constexpr bool operator<=(Int128 a, Int128 b) { return !(b < a); }
    friend constexpr bool operator>=(Int128 a, Int128 b) { return !(a < b); }

  private:
    constexpr Int128(uint64_t high, uint64_t low) : high_(high), low_(low) {}

    static constexpr Int128 negated(Int128 a) { return Int128(~a.high_, ~a.low_) + Int128(1); }

    // The exact 128-bit product of two unsigned 64-bit values, from 32-bit halves.
    static constexpr Int128 full_product(uint64_t a, uint64_t b) {
        const uint64_t a_low = a & 0xFFFFFFFFu;
        const uint64_t a_high = a >> 32;
        const uint64_t b_low = b & 0xFFFFFFFFu;
        const uint64_t b_high = b >> 32;
        const uint64_t low_low = a_low * b_low;
        const uint64_t high_low = a_high * b_low;
        const uint64_t low_high = a_low * b_high;
        const uint64_t middle =
            (low_low >> 32) + (high_low & 0xFFFFFFFFu) + (low_high & 0xFFFFFFFFu);
        const uint64_t low = (middle << 32) | (low_low & 0xFFFFFFFFu);
        const uint64_t high =
            a_high * b_high + (high_low >> 32) + (low_high >> 32) + (middle >> 32);
        return Int128(high, low);
    }

    uint64_t high_;
    uint64_t low_;
};
