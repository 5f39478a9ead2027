/*
 * Turns text that arrives in arbitrary pieces into controller transfers. Characters gather until a
 * line feed; then the line is checked and its bytes go to the controller in one call, while a
 * malformed line is reported and sends nothing. finish must follow the last feed, or an
 * unterminated line is never taken.
 */
#include "controller_stream.h"

#include <cctype>
#include <utility>
#include <vector>

#include "hex_digits.h"

namespace {

// One or two hexadecimal digits, with or without 0x before them.
bool parse_hex_byte(std::string word, uint8_t& byte) {
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word = word.substr(2);
    }
    // At most two digits remain, so the value fits a byte: 3C gives 3 * 16 + 12 = 60, while 0x123
    // is refused.
    if (word.empty() || word.size() > 2) {
        return false;
    }
    int value = 0;
    for (const char c : word) {
        const int digit = hex_digit_value(c);
        if (digit < 0) {
            return false;
        }
        value = value * 16 + digit;
    }
    byte = static_cast<uint8_t>(value);
    return true;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        // The cast is needed because isspace is undefined for negative char values. A carriage
        // return counts as space, so CR LF line ends are accepted.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        }
        const size_t start = i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) == 0) {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

}  // namespace

ControllerStream::ControllerStream(PanelController& controller, std::string file_name,
                                   ProblemReport report)
    : controller_(controller), file_name_(std::move(file_name)), report_(std::move(report)) {
    // The lambda captures this, so it may run only while the stream exists at the same address.
    controller_.set_problem_report([this](const std::string& message) { problem(message); });
}

void ControllerStream::problem(const std::string& message) const {
    if (report_) {
        report_(file_name_ + ":" + std::to_string(line_number_) + ": " + message);
    }
}

void ControllerStream::feed(const char* text, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const char c = text[i];
        if (c == '\n') {
            take_line();
            continue;
        }
        // A line of exactly longest_stream_line characters is still taken; beyond that, characters
        // are dropped and only the flag records them.
        if (line_.size() < longest_stream_line) {
            line_ += c;
        } else {
            line_too_long_ = true;
        }
    }
}

void ControllerStream::take_line() {
    // Counted before any check, so blank and skipped lines keep the numbering right, and what the
    // controller reports during the calls below carries this line's number.
    ++line_number_;
    std::string line;
    // Emptying line_ and the flag ahead of the early returns lets the next line start afresh.
    line.swap(line_);
    const bool too_long = line_too_long_;
    line_too_long_ = false;
    if (too_long) {
        problem("a line longer than " + std::to_string(longest_stream_line) +
                " characters, skipped");
        return;
    }
    const size_t comment = line.find('#');
    if (comment != std::string::npos) {
        line.erase(comment);
    }
    const std::vector<std::string> words = words_of(line);
    if (words.empty()) {
        return;
    }
    const std::string& kind = words[0];
    if (kind != "C" && kind != "D" && kind != "c" && kind != "d") {
        problem("a line starts with C (command bytes) or D (display data), not \"" + kind + "\"");
        return;
    }
    if (words.size() == 1) {
        problem("\"" + kind + "\" without bytes");
        return;
    }
    // Gathered first, so that a bad last word keeps the whole line from the controller.
    std::vector<uint8_t> bytes;
    bytes.reserve(words.size() - 1);
    for (size_t i = 1; i < words.size(); ++i) {
        uint8_t byte = 0;
        if (!parse_hex_byte(words[i], byte)) {
            problem("\"" + words[i] + "\" is not a hexadecimal byte (such as 3C); line skipped");
            return;
        }
        bytes.push_back(byte);
    }
    if (kind == "C" || kind == "c") {
        controller_.command(bytes.data(), bytes.size());
    } else {
        controller_.data(bytes.data(), bytes.size());
    }
    changed_ = true;
}

void ControllerStream::finish() {
    // After a final line feed nothing is pending, so no extra line is counted.
    if (!line_.empty() || line_too_long_) {
        take_line();
    }
    const std::string unfinished = controller_.unfinished_command();
    if (!unfinished.empty()) {
        problem("the stream ends inside command " + unfinished);
    }
}

bool ControllerStream::take_changed() {
    const bool changed = changed_;
    changed_ = false;
    return changed;
}
