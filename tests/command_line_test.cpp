/*
 * Feeds bytes one at a time to handle_command_byte and checks the text it writes to a stream,
 * command_buffer and command_buffer_index. The buffer and index are globals shared by the tests,
 * so SetUp clears them before each test and the tests clear them again between texts.
 * set_command_line is held to the same result as typing the text.
 */
#include "command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// What the terminal sends, what the program prints, and the line left afterwards.
struct ByteCase {
    const char* name;
    std::string bytes;
    std::string printed;
    std::string line_after;
};

// Both ends are included. The int counter can pass 255 and end the loop, where an 8-bit one would
// wrap to 0.
std::string bytes_from(int first, int last) {
    std::string bytes;
    for (int c = first; c <= last; ++c) {
        bytes += static_cast<char>(c);
    }
    return bytes;
}

// Must stay above byte_cases: both are built at start-up in the order of their definitions, and
// the rows copy this string.
const std::string full_line(255, 'x');

const ByteCase byte_cases[] = {
    {"backspace edits before enter", "ab\bc\n", "Command entered: ac\n", ""},
    {"carriage return submits", "ok\r", "Command entered: ok\n", ""},
    {"enter on an empty line", "\n", "Command entered: \n", ""},
    {"backspace on an empty line", "\b", "", ""},
    {"delete on an empty line", "\x7f", "", ""},
    {"delete removes the last character", "abc\x7f", "", "ab"},
    {"line is kept until enter", "hello world", "", "hello world"},
    {"255 printable characters fit", full_line, "", full_line},
    {"a 256th printable character is dropped", full_line + "y", "", full_line},
    {"a full line still takes backspace", full_line + "\by", "", full_line.substr(1) + "y"},
    {"a full line is printed whole", full_line + "\r", "Command entered: " + full_line + "\n", ""},
    {"tab and escape are ignored", "a\tb\033c", "", "abc"},
    {"an arrow key leaves its printable tail", "\x1b[A", "", "[A"},
    {"cr lf ends two lines", "go\r\n", "Command entered: go\nCommand entered: \n", ""},
    {"control bytes are ignored", bytes_from(0, 7) + bytes_from(11, 12) + bytes_from(14, 31), "",
     ""},
    {"bytes 128 to 255 never enter the line", "a" + bytes_from(128, 255) + "b", "", "ab"},
    {"utf-8 characters never enter the line", "caf\xc3\xa9", "", "caf"},
};

void clear_command_line() {
    std::memset(command_buffer, 0, sizeof command_buffer);
    command_buffer_index = 0;
}

class CommandLineBytes : public ::testing::Test {
  protected:
    void SetUp() override { clear_command_line(); }

    static std::string feed(const std::string& bytes) {
        std::FILE* out = std::tmpfile();
        for (const char c : bytes) {
            // Where char is signed, bytes from 128 up would otherwise arrive as negative numbers.
            handle_command_byte(static_cast<unsigned char>(c), out);
        }
        std::string printed;
        std::rewind(out);
        for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
            printed += static_cast<char>(c);
        }
        std::fclose(out);
        return printed;
    }
};

TEST_F(CommandLineBytes, FollowsTheByteRules) {
    for (const ByteCase& test : byte_cases) {
        SCOPED_TRACE(test.name);
        // SetUp runs once for the whole table, so each row needs its own clearing.
        clear_command_line();
        EXPECT_EQ(feed(test.bytes), test.printed);
        EXPECT_EQ(std::string(command_buffer), test.line_after);
        // The string above stops at the first zero byte. A stored zero byte would pass that check
        // but leave the index too high.
        EXPECT_EQ(command_buffer_index, static_cast<int32_t>(test.line_after.size()));
        EXPECT_EQ(command_buffer[command_buffer_index], 0);
    }
}

TEST_F(CommandLineBytes, SettingALineLeavesWhatTypingItWould) {
    // The 300 characters go past the 255 that typing keeps, so both ways must cut the line at the
    // same place.
    for (const std::string& text : {std::string("ls -l"), std::string(300, 'x')}) {
        feed(text);
        const std::string typed = command_buffer;
        const int32_t typed_index = command_buffer_index;
        clear_command_line();
        set_command_line(text);
        EXPECT_EQ(std::string(command_buffer), typed);
        EXPECT_EQ(command_buffer_index, typed_index);
        clear_command_line();
    }
}

TEST_F(CommandLineBytes, EachEnteredLineIsFlushedAtOnce) {
    std::FILE* out = std::tmpfile();
    // Fully buffered: without a flush nothing would reach the file before fclose.
    std::setvbuf(out, nullptr, _IOFBF, 4096);
    for (const char c : std::string("hi\n")) {
        handle_command_byte(c, out);
    }
    const int descriptor = fileno(out);
    char seen[64] = {};
    // Reads through the descriptor, past the stream's own buffer, so only flushed bytes are seen.
    const ssize_t count = pread(descriptor, seen, sizeof seen - 1, 0);
    std::fclose(out);
    // A failed pread gives -1, which must not become a huge string length.
    EXPECT_EQ(std::string(seen, count > 0 ? count : 0), "Command entered: hi\n");
}

}  // namespace
