/*
 * Tests check_emulator_options, which returns an empty string for options it takes and a message
 * for those it refuses. A table drives it through sizes, scales and ticks on both sides of their
 * limits. A second test pins the default values, so changing a default means changing it here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "display/display_size.h"
#include "emulator.h"

namespace {

struct OptionsCase {
    const char* what;
    int32_t width, height, scale, tick;
    const char* message_part;  // empty: the options are taken
};

TEST(EmulatorOptions, SizesScalesAndTicksAreCheckedWithAMessage) {
    // Zoom is limited by the scaled side: 128 * 128 = 16384 is still taken, while 2048 * 9 = 18432
    // is refused.
    const OptionsCase cases[] = {
        {"the default", 400, 300, 1, 500, ""},
        {"one pixel", 1, 1, 1, 500, ""},
        {"odd and large", 2047, largest_display_side, 1, 500, ""},
        {"zoomed to the largest window", 128, 64, 128, 1, ""},
        {"no width", 0, 64, 1, 500, "each side must be 1 to 4096"},
        {"negative height", 128, -64, 1, 500, "128 x -64"},
        {"too wide", largest_display_side + 1, 64, 1, 500, "each side"},
        {"no zoom", 128, 64, 0, 500, "scale 0"},
        {"zoomed past the largest window", 2048, 64, 9, 500, "at most 16384"},
        {"no tick", 128, 64, 1, 0, "a tick of 0 ms"},
    };
    for (const OptionsCase& c : cases) {
        // Made anew for each case, so the fields not set below keep their defaults.
        EmulatorOptions options;
        options.width = c.width;
        options.height = c.height;
        options.scale = c.scale;
        options.tick_milliseconds = c.tick;
        const std::string message = check_emulator_options(options);
        if (*c.message_part == '\0') {
            EXPECT_EQ(message, "") << c.what;
        } else {
            // Only a fragment has to match, so the wording around it can change freely.
            EXPECT_NE(message.find(c.message_part), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(EmulatorOptions, DefaultsAreTheOriginalWindow) {
    const EmulatorOptions options;
    EXPECT_EQ(check_emulator_options(options), "");
    EXPECT_EQ(options.width, default_display_width);
    EXPECT_EQ(options.height, default_display_height);
    EXPECT_EQ(options.title, "0.5Vo Vurudu Vuvozuvo");
    EXPECT_EQ(options.tick_milliseconds, 500);
    EXPECT_EQ(options.theme, Theme::white);
}

}  // namespace
