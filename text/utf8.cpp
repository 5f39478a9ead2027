#include "utf8.h"

bool Utf8Reader::continues(uint8_t low, uint8_t high) const {
    // The bytes before it in the sequence have passed, so none of them is a NUL: in a
    // NUL-terminated text this byte is there to read, and a NUL fails the range test.
    if (end_ != nullptr && next_ >= end_) {
        return false;
    }
    const auto byte = static_cast<uint8_t>(*next_);
    return byte >= low && byte <= high;
}

uint32_t Utf8Reader::next() {
    const auto lead = static_cast<uint8_t>(*next_++);
    // The count of continuation bytes the lead byte asks for: none for ASCII, -1 for a byte that
    // starts no sequence (a continuation byte, 0xC0, 0xC1, 0xF5 to 0xFF).
    const int32_t more = lead < 0x80   ? 0
                         : lead < 0xC2 ? -1
                         : lead < 0xE0 ? 1
                         : lead < 0xF0 ? 2
                         : lead < 0xF5 ? 3
                                       : -1;
    if (more <= 0) {
        return more == 0 ? lead : replacement_character;
    }
    // The range of the second byte: narrower than 0x80 to 0xBF where it rules out overlong forms,
    // surrogates and code points above U+10FFFF.
    uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // The lead byte's payload: 5, 4 or 3 bits.
    uint32_t code = lead & (0x3Fu >> more);
    for (int32_t i = 0; i < more; ++i, ++next_) {
        if (!continues(low, high)) {
            return replacement_character;
        }
        code = code << 6 | (static_cast<uint8_t>(*next_) & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return code;
}
