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
// the NUL (1 to 4); a surrogate or a value above U+10FFFF is written as U+FFFD.
int encode_utf8(uint32_t code_point, char (&bytes)[5]);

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
    // Whether byte i of the current sequence is there and lies between low and high.
    bool continues(std::size_t i, uint8_t low, uint8_t high) const;

    const char* next_;
    const char* end_;
};
