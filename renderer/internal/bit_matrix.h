// The 8 x 8 bit matrix turned about its diagonal, by which eight bytes of rows become eight bytes
// of columns and back: the panel layouts' pages and the glyph rows of the built-in fonts.
#pragma once

#include <cstdint>

// Swaps the bits of x that `mask` selects with those `shift` places above them.
inline uint64_t exchange_bits(uint64_t x, uint64_t mask, int shift) {
    const uint64_t t = (x ^ (x >> shift)) & mask;
    return x ^ t ^ (t << shift);
}

// The matrix of eight bytes, byte 0 in the top eight bits of x, turned about its diagonal: bit
// 7 - c of byte r becomes bit 7 - r of byte c (three exchanges of blocks, each half the size of
// the last).
inline uint64_t transposed_8x8(uint64_t x) {
    x = exchange_bits(x, 0x00AA00AA00AA00AAu, 7);
    x = exchange_bits(x, 0x0000CCCC0000CCCCu, 14);
    return exchange_bits(x, 0x00000000F0F0F0F0u, 28);
}
