#include "frame_expansion.h"

#include <array>
#include <cstring>

namespace {

// The 32 RGBA bytes of the eight pixels of one bit buffer byte, most significant bit leftmost.
using PixelBlock = std::array<uint8_t, 32>;

constexpr std::array<PixelBlock, 256> make_expansion_table() {
    std::array<PixelBlock, 256> table{};
    for (int32_t byte = 0; byte < 256; ++byte) {
        for (int32_t pixel = 0; pixel < 8; ++pixel) {
            const uint8_t v = (byte >> (7 - pixel)) & 1 ? 255 : 0;
            table[byte][4 * pixel + 0] = v;
            table[byte][4 * pixel + 1] = v;
            table[byte][4 * pixel + 2] = v;
            table[byte][4 * pixel + 3] = 255;
        }
    }
    return table;
}

constexpr std::array<PixelBlock, 256> expansion_table = make_expansion_table();

}  // namespace

// The pixels are one packed stream, byte i holding pixels 8i to 8i + 7, so the frame is the bit
// buffer's bytes in order, each turned into its eight pixels by one table copy.
void expand_bits_to_rgba(const uint8_t* bits, uint8_t* rgba) {
    for (int32_t i = 0; i < bit_buffer_size; ++i) {
        std::memcpy(rgba + sizeof(PixelBlock) * i, expansion_table[bits[i]].data(),
                    sizeof(PixelBlock));
    }
}
