// Hexadecimal digits as the text formats read here write them: the \xNN escapes of scene files
// and of scripted input, the bitmap rows of BDF fonts, and the bytes of controller streams.
#pragma once

#include <cstddef>
#include <string>

// The value of a hexadecimal digit of either case; -1 for any other character.
inline int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The byte that the two digits at text[at] and text[at + 1] write; -1 when either is missing
// or is no hexadecimal digit.
inline int hex_byte_at(const std::string& text, size_t at) {
    if (text.size() < 2 || at > text.size() - 2) {
        return -1;
    }
    const int high = hex_digit_value(text[at]);
    const int low = hex_digit_value(text[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}
