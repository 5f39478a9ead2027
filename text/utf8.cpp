#include "utf8.h"

bool Utf8Reader::continues(std::size_t i, uint8_t low, uint8_t high) const {
    // Bytes 1 to i - 1 have passed, so none of them is a NUL: in a NUL-terminated text byte i is
    // there to read, and a NUL fails the range test.
    if (end_ != nullptr && next_ + i >= end_) {
        return false;
    }
    const auto byte = static_cast<uint8_t>(next_[i]);
    return byte >= low && byte <= high;
}

uint32_t Utf8Reader::next() {
    const auto lead = static_cast<uint8_t>(*next_);
    // The length of the sequence the lead byte starts, the range of its second byte (narrower
    // than 0x80 to 0xBF where it rules out overlong forms, surrogates and code points above
    // U+10FFFF) and the lead byte's payload bits.
    std::size_t length = 1;
    uint8_t second_low = 0x80;
    uint8_t second_high = 0xBF;
    uint32_t code = lead;
    if (lead < 0x80) {
        ++next_;
        return code;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        second_low = lead == 0xE0 ? 0xA0 : 0x80;
        second_high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        second_low = lead == 0xF0 ? 0x90 : 0x80;
        second_high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        ++next_;
        return replacement_character;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const bool second = i == 1;
        if (!continues(i, second ? second_low : 0x80, second ? second_high : 0xBF)) {
            next_ += i;
            return replacement_character;
        }
        code = code << 6 | (static_cast<uint8_t>(next_[i]) & 0x3Fu);
    }
    next_ += length;
    return code;
}
