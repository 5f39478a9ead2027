/*
 * Checks the UTF-8 reader and the encoder against each other and against fixed code points. A
 * reader is driven by asking for its end before each read, and its text is bounded either by an
 * end pointer or, when that is null, by the first NUL. The table of byte sequences is run in both
 * modes, while the tests after it cover what differs between them: a NUL inside the text and a
 * buffer without one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace {

constexpr uint32_t bad = replacement_character;

// Without a count the end is null, and the NUL that c_str() guarantees stops the reader.
std::vector<uint32_t> decoded(const std::string& text, bool counted) {
    std::vector<uint32_t> code_points;
    Utf8Reader reader(text.c_str(), counted ? text.c_str() + text.size() : nullptr);
    while (!reader.at_end()) {
        code_points.push_back(reader.next());
    }
    return code_points;
}

// The bytes must not contain a NUL, since the counted and uncounted readings are expected to give
// the same code points.
struct Case {
    const char* what;
    std::string bytes;
    std::vector<uint32_t> code_points;
};

// One U+FFFD for each maximal part of a sequence that cannot be completed, the byte that breaks
// it read again as the start of what follows.
const Case cases[] = {
    {"ASCII", "Az~", {'A', 'z', '~'}},
    {"two bytes", "\xC3\xA9", {0xE9}},
    {"three bytes", "\xE2\x82\xAC", {0x20AC}},
    {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
    {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
    {"the first and last of two bytes", "\xC2\x80\xDF\xBF", {0x80, 0x7FF}},
    {"U+FFFD itself", "\xEF\xBF\xBD", {0xFFFD}},
    {"stray continuation bytes",
     "a\x80\xBF"
     "b",
     {'a', bad, bad, 'b'}},
    {"overlong two-byte lead", "\xC0\xAF\xC1\x81", {bad, bad, bad, bad}},
    {"overlong three bytes", "\xE0\x80\xAF", {bad, bad, bad}},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", {bad, bad, bad, bad}},
    {"a high surrogate", "\xED\xA0\x80", {bad, bad, bad}},
    {"a low surrogate",
     "\xED\xBF\xBF"
     "x",
     {bad, bad, bad, 'x'}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
    {"leads that start nothing", "\xF5\xF8\xFE\xFF", {bad, bad, bad, bad}},
    {"truncated three bytes then ASCII",
     "\xE2\x82"
     "A",
     {bad, 'A'}},
    {"truncated four bytes then a lead", "\xF0\x9F\x98\xC3\xA9", {bad, 0xE9}},
    {"truncated at the end", "ok\xE2\x82", {'o', 'k', bad}},
    {"a lone lead at the end", "\xC3", {bad}},
    {"two truncated sequences", "\xE2\x82\xE2\x82", {bad, bad}},
};

TEST(Utf8Reader, DecodesEachCaseOfTheTableAlikeByLengthAndToTheNul) {
    for (const Case& c : cases) {
        EXPECT_EQ(decoded(c.bytes, true), c.code_points) << c.what;
        EXPECT_EQ(decoded(c.bytes, false), c.code_points) << c.what;
    }
}

TEST(Utf8Reader, ANulEndsATextWithoutALengthAndIsACharacterOfOneWithIt) {
    // The explicit length keeps the NUL and the 'b', which construction from the bare literal
    // would drop. The NUL breaks the three-byte sequence: uncounted it then ends the text, counted
    // it is read again as code point 0.
    const std::string text("\xE2\x82\0b", 4);
    EXPECT_EQ(decoded(text, false), (std::vector<uint32_t>{bad}));
    EXPECT_EQ(decoded(text, true), (std::vector<uint32_t>{bad, 0, 'b'}));
}

TEST(Utf8Reader, NeverReadsPastTheEndOfACountedText) {
    // Every prefix of a four-byte sequence, in a buffer of exactly its length.
    const std::string full = "\xF0\x9F\x98\x80";
    for (size_t length = 1; length <= full.size(); ++length) {
        // A vector has no terminator behind its data, unlike a string, so there is no NUL to stop
        // a reader that ignores its end.
        std::vector<char> exact(full.begin(), full.begin() + static_cast<long>(length));
        Utf8Reader reader(exact.data(), exact.data() + exact.size());
        std::vector<uint32_t> code_points;
        while (!reader.at_end()) {
            code_points.push_back(reader.next());
        }
        // Prefixes of one, two and three bytes are each one unfinished sequence and give a single
        // U+FFFD, not one for each byte.
        EXPECT_EQ(code_points, (std::vector<uint32_t>{length == full.size() ? 0x1F600u : bad}))
            << length;
    }
}

TEST(EncodeUtf8, WritesWhatTheReaderReadsBackAndU_FFFDForWhatIsNoCharacter) {
    // These include the edges between encoded lengths: 0x7F is the last of one byte, 0x7FF of two,
    // and 0x10000 the first of four.
    for (uint32_t code : {0x41u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFDu, 0x10000u, 0x10FFFFu}) {
        char bytes[5];
        const int length = encode_utf8(code, bytes);
        EXPECT_EQ(decoded(std::string(bytes, static_cast<size_t>(length)), true),
                  std::vector<uint32_t>{code})
            << code;
    }
    // The first and last surrogate, and the first value above the last code point.
    for (uint32_t code : {0xD800u, 0xDFFFu, 0x110000u}) {
        char bytes[5];
        EXPECT_EQ(encode_utf8(code, bytes), 3);
        // Building the string from the bare array relies on the encoder writing a NUL after the
        // three bytes; the array has room for four bytes and that NUL.
        EXPECT_EQ(std::string(bytes), "\xEF\xBF\xBD");
    }
}

}  // namespace
