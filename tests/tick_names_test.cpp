/*
 * Checks that a file name pattern either expands with a tick number or is refused with an error
 * text. One test walks a table and hands the patterns to parse_tick_name. For an accepted pattern,
 * the TickName it filled goes on to tick_file_name, so parsing and expansion are checked together.
 */
#include "tick_names.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* pattern;
    int64_t tick;
    const char* expected;  // nullptr: the pattern is refused
    bool numbered;
};

// A zero followed by one digit from 1 to 9 sets the padding; 00 and 010 lie just outside that. In
// %%%d the first two signs give a literal % and the rest is the conversion, so tick 3 yields %3.
const NameCase name_cases[] = {
    {"frame.png", 7, "frame.png", false},
    {"frame%d.png", 0, "frame0.png", true},
    {"frame%d.png", 99999, "frame99999.png", true},
    {"frame%03d.png", 7, "frame007.png", true},
    {"frame%03d.png", 12345, "frame12345.png", true},  // wider than the padding
    {"frame%01d.png", 7, "frame7.png", true},
    {"f%09d.pbm", 42, "f000000042.pbm", true},
    {"%d/%d.pbm", 3, "3/3.pbm", true},
    {"100%%.png", 3, "100%.png", false},
    {"%%d.png", 3, "%d.png", false},
    {"%%%d.png", 3, "%3.png", true},
    {"frame%s.png", 0, nullptr, false},
    {"frame%x.png", 0, nullptr, false},
    {"frame%3d.png", 0, nullptr, false},  // space padding would put blanks in file names
    {"frame%00d.png", 0, nullptr, false},
    {"frame%010d.png", 0, nullptr, false},
    {"frame%ld.png", 0, nullptr, false},
    {"frame%", 0, nullptr, false},
    {"frame%0", 0, nullptr, false},
    {"frame%05", 0, nullptr, false},
};

TEST(TickNames, ExpandsTheTickNumberAndRefusesOtherConversions) {
    for (const NameCase& c : name_cases) {
        TickName name;
        std::string error;
        const bool parsed = parse_tick_name(c.pattern, name, error);
        // A refused pattern leaves no name worth expanding, so tick and numbered are not read for
        // these rows.
        if (c.expected == nullptr) {
            EXPECT_FALSE(parsed) << c.pattern;
            EXPECT_NE(error.find("a % must be followed by"), std::string::npos) << c.pattern;
            continue;
        }
        ASSERT_TRUE(parsed) << c.pattern << ": " << error;
        EXPECT_EQ(tick_file_name(name, c.tick), c.expected) << c.pattern;
        EXPECT_EQ(name.numbered, c.numbered) << c.pattern;
    }
}

}  // namespace
