// UTF-8 text read one code point at a time.
//
// A well-formed sequence gives its code point. Anything else gives U+FFFD, one for each maximal
// ill-formed part: a byte that cannot start a sequence (a stray continuation byte, 0xC0, 0xC1,
// 0xF5 to 0xFF) on its own, and a sequence broken off early (truncated, overlong, a surrogate,
// above U+10FFFF) for the bytes up to the one that breaks it, which starts the next read. So a
// broken sequence never swallows the text after it, and no byte at or past the end is read.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t replacement_character = 0xFFFD;

// Writes code_point as UTF-8 into bytes, followed by a NUL, and returns the number of bytes before
// the NUL (1 to 4); a surrogate or a value above U+10FFFF is written as U+FFFD. Inline: only the
// programs that write text (the scene export, the tests) use it, and the drawing library does not.
inline int encode_utf8(uint32_t code_point, char (&bytes)[5]) {
    if ((code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF) {
        code_point = replacement_character;
    }
    int length = 1;
    if (code_point < 0x80) {
        bytes[0] = static_cast<char>(code_point);
    } else {
        // The lead byte's marker and the count of continuation bytes.
        length = code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
        const uint32_t markers[] = {0, 0, 0xC0, 0xE0, 0xF0};
        for (int i = length - 1; i > 0; --i, code_point >>= 6) {
            bytes[i] = static_cast<char>(0x80 | (code_point & 0x3F));
        }
        bytes[0] = static_cast<char>(markers[length] | code_point);
    }
    bytes[length] = '\0';
    return length;
}

class Utf8Reader {
  public:
    // The text up to end, or up to its first NUL when end is null.
    Utf8Reader(const char* text, const char* end) : next_(text), end_(end) {}

    bool at_end() const { return end_ == nullptr ? *next_ == '\0' : next_ >= end_; }

    // The next code point (U+FFFD for an ill-formed part), moving past it. Not at the end only.
    uint32_t next();

    // Where the next read starts.
    const char* position() const { return next_; }

  private:
    // Whether the next byte is there and lies between low and high.
    bool continues(uint8_t low, uint8_t high) const;

    const char* next_;
    const char* end_;
};
