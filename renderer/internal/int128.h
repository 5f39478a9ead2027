// A signed 128-bit integer built from two 64-bit halves, for the few walks whose
// products outgrow 64 bits at extreme sizes. Portable C++: firmware compilers for
// 32-bit targets have no native 128-bit type. Two's complement, wrapping like the
// unsigned halves it is made of; the callers keep every value far inside the range.
// The operations are out of line in int128.cpp: the walks that use them serve only sizes beyond
// the 64-bit ones, where a call per operation costs little and an inlined copy in each walk
// would cost its bytes.
#pragma once

#include <cstdint>

class Int128 {
  public:
    Int128(int64_t value);  // NOLINT: converts implicitly, like a built-in integer

    // By reference: on 32-bit processors a call then passes two addresses instead of copying
    // both values into registers and onto the stack.
    friend Int128 operator+(const Int128& a, const Int128& b);
    friend Int128 operator-(const Int128& a, const Int128& b);
    friend Int128 operator*(const Int128& a, const Int128& b);
    Int128& operator+=(const Int128& b);

    friend bool operator<(const Int128& a, const Int128& b);
    // The low 64 bits, exact for every value within the 64-bit range.
    explicit constexpr operator int64_t() const { return static_cast<int64_t>(low_); }

    friend bool operator>(const Int128& a, const Int128& b) { return b < a; }
    friend bool operator<=(const Int128& a, const Int128& b) { return !(b < a); }
    friend bool operator>=(const Int128& a, const Int128& b) { return !(a < b); }

  private:
    constexpr Int128(uint64_t high, uint64_t low) : high_(high), low_(low) {}

    static Int128 full_product(uint64_t a, uint64_t b);

    uint64_t high_;
    uint64_t low_;
};
