/*
 * Turns a file name pattern and a tick number into a picture's file name. A single routine reads
 * the pattern for both public functions: parsing runs it once as a trial and keeps the pattern
 * only if that succeeds, and naming runs it again with the real tick.
 */
#include "tick_names.h"

namespace {

// Pads but never cuts: at width 3, 7 gives "007" and 1234 stays "1234".
std::string padded_number(int64_t number, int32_t width) {
    std::string digits = std::to_string(number);
    if (static_cast<int32_t>(digits.size()) < width) {
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    }
    return digits;
}

// Expands the pattern for one tick; counts the tick numbers it holds. False and the
// reason at the first "%" that is neither "%%", "%d" nor "%0Nd".
bool expand(const std::string& pattern, int64_t tick, std::string& name, int32_t& numbers,
            std::string& error) {
    name.clear();
    numbers = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            name += pattern[i];
        } else if (pattern.compare(i, 2, "%%") == 0) {
            name += '%';
            // Steps over the second character of the pair; the loop's own increment steps over the
            // first.
            ++i;
        } else if (pattern.compare(i, 2, "%d") == 0) {
            name += std::to_string(tick);
            ++numbers;
            ++i;
        } else if (i + 3 < pattern.size() && pattern[i + 1] == '0' && pattern[i + 2] >= '1' &&
                   pattern[i + 2] <= '9' && pattern[i + 3] == 'd') {
            name += padded_number(tick, pattern[i + 2] - '0');
            ++numbers;
            i += 3;
        } else {
            error = "a % must be followed by d, 0Nd (N from 1 to 9) or another %";
            return false;
        }
    }
    return true;
}

}  // namespace

bool parse_tick_name(const std::string& pattern, TickName& name, std::string& error) {
    std::string expanded;
    int32_t numbers = 0;
    // Tick 0 is only a trial value, as the text is thrown away; on failure name is left untouched.
    if (!expand(pattern, 0, expanded, numbers, error)) {
        return false;
    }
    name.pattern = pattern;
    // "%%" is not counted, so "100%%.png" is not numbered.
    name.numbered = numbers > 0;
    return true;
}

std::string tick_file_name(const TickName& name, int64_t tick) {
    std::string expanded;
    int32_t numbers = 0;
    std::string error;
    // The result is ignored because the pattern has already passed this same expansion in
    // parse_tick_name.
    expand(name.pattern, tick, expanded, numbers, error);
    return expanded;
}
