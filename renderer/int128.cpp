#include "internal/int128.h"

Int128::Int128(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    const uint32_t sign_fill = value < 0 ? ~uint32_t{0} : 0;
    limbs_[0] = static_cast<uint32_t>(bits);
    limbs_[1] = static_cast<uint32_t>(bits >> 32);
    limbs_[2] = sign_fill;
    limbs_[3] = sign_fill;
}

Int128 Int128::sum(const Int128& a, const Int128& b, uint32_t flip) {
    Int128 result(0);
    uint64_t carry = flip & 1u;
    for (int i = 0; i < 4; ++i) {
        carry += uint64_t{a.limbs_[i]} + (b.limbs_[i] ^ flip);
        result.limbs_[i] = static_cast<uint32_t>(carry);
        carry >>= 32;
    }
    return result;
}

// The low 128 bits of the product, limb by limb: each 32 x 32-bit product, with the limb it adds
// to and the carry in, stays below 2^64.
Int128 operator*(const Int128& a, const Int128& b) {
    Int128 product(0);
    for (int i = 0; i < 4; ++i) {
        uint64_t carry = 0;
        for (int j = 0; i + j < 4; ++j) {
            carry += uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j];
            product.limbs_[i + j] = static_cast<uint32_t>(carry);
            carry >>= 32;
        }
    }
    return product;
}

// The top limbs compare as signed (their sign bit flipped, as unsigned), the others as unsigned.
bool operator<(const Int128& a, const Int128& b) {
    for (int i = 3; i >= 0; --i) {
        const uint32_t sign = i == 3 ? 0x80000000u : 0;
        if (a.limbs_[i] != b.limbs_[i]) {
            return (a.limbs_[i] ^ sign) < (b.limbs_[i] ^ sign);
        }
    }
    return false;
}
