// Feeds the terminal's byte rules a random byte stream, one byte at a time, and checks after
// every byte that the command line keeps its invariant (0 <= index <= 255, a zero at the index,
// only printable ASCII before it), that it holds exactly the text the rules give, and that every
// printed line is "Command entered: " and printable ASCII.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "command_line.h"

namespace {

constexpr size_t longest_line = command_buffer_capacity - 1;
const std::string line_start = "Command entered: ";

[[noreturn]] void fail(size_t position, const char* what) {
    std::fprintf(stderr, "after byte %zu of the stream: %s\n", position, what);
    std::abort();
}

bool printable(char c) {
    return c >= 32 && c <= 126;
}

// The rules written out plainly: what the line should hold, and the lines printed so far.
struct ExpectedLine {
    std::string text;
    std::string printed;

    void take(uint8_t c) {
        if (c == '\n' || c == '\r') {
            printed += line_start + text + "\n";
            text.clear();
        } else if (c == 8 || c == 127) {
            if (!text.empty()) {
                text.pop_back();
            }
        } else if (c >= 32 && c <= 126 && text.size() < longest_line) {
            text += static_cast<char>(c);
        }
    }
};

void check_command_buffer(const ExpectedLine& expected, size_t position) {
    const int32_t index = command_buffer_index;
    if (index < 0 || index > static_cast<int32_t>(longest_line)) {
        fail(position, "the index left 0 to 255");
    }
    if (command_buffer[index] != 0) {
        fail(position, "no zero at the index");
    }
    for (int32_t i = 0; i < index; ++i) {
        if (!printable(command_buffer[i])) {
            fail(position, "a byte before the index is not printable ASCII");
        }
    }
    if (expected.text.compare(0, std::string::npos, command_buffer, static_cast<size_t>(index)) !=
        0) {
        fail(position, "the line differs from what the bytes typed give");
    }
}

void check_printed(const char* output, size_t size, const ExpectedLine& expected, size_t position) {
    const std::string printed(output, size);
    if (printed != expected.printed) {
        fail(position, "the printed lines differ from the lines entered");
    }
    for (size_t start = 0; start < printed.size();) {
        const size_t end = printed.find('\n', start);
        if (end == std::string::npos ||
            printed.compare(start, line_start.size(), line_start) != 0) {
            fail(position, "a printed line does not start with the format's text");
        }
        for (size_t i = start; i < end; ++i) {
            if (!printable(printed[i])) {
                fail(position, "a printed line holds a byte that is not printable ASCII");
            }
        }
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    command_buffer_index = 0;
    std::memset(command_buffer, 0, sizeof command_buffer);
    char* output = nullptr;
    size_t output_size = 0;
    std::FILE* out = open_memstream(&output, &output_size);
    if (out == nullptr) {
        std::abort();
    }
    ExpectedLine expected;
    for (size_t i = 0; i < size; ++i) {
        handle_command_byte(input[i], out);
        expected.take(input[i]);
        check_command_buffer(expected, i);
    }
    std::fflush(out);
    check_printed(output, output_size, expected, size);
    std::fclose(out);
    std::free(output);
    return 0;
}
