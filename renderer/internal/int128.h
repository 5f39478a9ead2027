// A signed 128-bit integer built from four 32-bit limbs, for the few walks whose
// products outgrow 64 bits at extreme sizes. Portable C++: firmware compilers for
// 32-bit targets have no native 128-bit type. Two's complement, wrapping like the
// unsigned limbs it is made of; the callers keep every value far inside the range.
// The operations are out of line in int128.cpp, each a loop over the limbs: the walks that use
// them serve only sizes beyond the 64-bit ones (and every filled ellipse and outline across the
// buffer's edges in the compact build), where a call per operation costs little and an inlined
// copy in each walk would cost its bytes.
#pragma once

#include <cstdint>

class Int128 {
  public:
    Int128(int64_t value);  // NOLINT: converts implicitly, like a built-in integer

    // By reference: on 32-bit processors a call then passes two addresses instead of copying
    // both values into registers and onto the stack.
    friend Int128 operator+(const Int128& a, const Int128& b) { return sum(a, b, 0); }
    friend Int128 operator-(const Int128& a, const Int128& b) { return sum(a, b, ~uint32_t{0}); }
    friend Int128 operator*(const Int128& a, const Int128& b);
    Int128& operator+=(const Int128& b) { return *this = sum(*this, b, 0); }

    friend bool operator<(const Int128& a, const Int128& b);
    // The low 64 bits, exact for every value within the 64-bit range.
    explicit operator int64_t() const {
        return static_cast<int64_t>(uint64_t{limbs_[1]} << 32 | limbs_[0]);
    }

    friend bool operator>(const Int128& a, const Int128& b) { return b < a; }
    friend bool operator<=(const Int128& a, const Int128& b) { return !(b < a); }
    friend bool operator>=(const Int128& a, const Int128& b) { return !(a < b); }

  private:
    // a + b, or with flip all ones a + ~b + 1 = a - b.
    static Int128 sum(const Int128& a, const Int128& b, uint32_t flip);

    uint32_t limbs_[4];  // the least significant first
};
