#include "renderer/internal/int128.h"

#include <gtest/gtest.h>

#include <random>

namespace {

__extension__ using Native = __int128;

// The walks only ever compare their 128-bit values, so the comparisons of sums,
// differences and products of random operands must agree with a native type.
TEST(Int128, ArithmeticOrdersLikeANative128BitInteger) {
    std::mt19937_64 random(12345);
    std::uniform_int_distribution<int64_t> any;
    std::uniform_int_distribution<int64_t> small(-3, 3);
    for (int i = 0; i < 200000; ++i) {
        const int64_t v[6] = {i % 3 == 0 ? small(random) : any(random),
                              any(random),
                              i % 5 == 0 ? small(random) : any(random),
                              any(random),
                              small(random),
                              any(random) >> 20};
        const Int128 a = Int128(v[0]) * v[1] + v[4];
        const Int128 b = Int128(v[2]) * v[3] - Int128(v[5]) * v[5];
        const Native native_a = Native{v[0]} * v[1] + v[4];
        const Native native_b = Native{v[2]} * v[3] - Native{v[5]} * v[5];
        ASSERT_EQ(a < b, native_a < native_b) << i;
        ASSERT_EQ(b < a, native_b < native_a) << i;
        ASSERT_EQ(a >= Int128(0), native_a >= 0) << i;
        ASSERT_EQ(b <= Int128(0), native_b <= 0) << i;
        Int128 sum = a;
        sum += b;
        ASSERT_EQ(sum > Int128(v[4]), native_a + native_b > v[4]) << i;
        // Products of three factors, as the ellipse walks form them, reach past 2^64 in the
        // product's upper half too.
        const int64_t third = v[5] >> 10;
        const Int128 c = Int128(v[1] >> 33) * (v[3] >> 2) * third - b;
        const Native native_c = Native{v[1] >> 33} * (v[3] >> 2) * third - native_b;
        ASSERT_EQ(c < a, native_c < native_a) << i;
        ASSERT_EQ(c > Int128(v[0]) * third, native_c > Native{v[0]} * third) << i;
    }
}

}  // namespace
