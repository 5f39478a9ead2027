// Ticks on deadlines, pictures that cost only their changed rows, and the one parser of
// the emulator's command-line options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "panel_image.h"
#include "program_options.h"
#include "tick_schedule.h"

namespace {

constexpr int64_t ms = 1000000;

// A loop that notices each deadline a little late, and sometimes very late: the ticks stay
// on the period's grid, and after a stall the next one is the first deadline still ahead.
TEST(TickSchedule, TicksStayOnTheirDeadlinesWithoutDriftOrBurst) {
    const int64_t period = 16 * ms;
    TickSchedule schedule(period, period);
    std::vector<int64_t> taken;
    for (int64_t now = 0; now <= 1000 * ms; now += ms / 4) {
        const bool stalled = now > 500 * ms && now < 560 * ms;
        if (!stalled && schedule.due(now)) {
            taken.push_back(now);
            schedule.take(now);
        }
    }
    ASSERT_FALSE(taken.empty());
    for (size_t i = 0; i < taken.size(); ++i) {
        // Each tick within a pass of its deadline: no lateness carried forward.
        EXPECT_LT(taken[i] % period, ms) << "tick " << i << " at " << taken[i];
    }
    // The stall swallowed the deadlines at 512, 528 and 544 ms: one tick at 560 ms, and
    // the next at 576 ms, not three at once.
    const auto at = [&taken](int64_t time) {
        return std::find(taken.begin(), taken.end(), time) != taken.end();
    };
    EXPECT_TRUE(at(496 * ms) && at(560 * ms) && at(576 * ms));
    EXPECT_FALSE(at(560 * ms + ms / 4));
    EXPECT_EQ(taken.size(), 1000u / 16 - 3);
}

TEST(TickSchedule, TheWaitEndsAtTheDeadline) {
    TickSchedule schedule(17 * ms, 17 * ms);
    EXPECT_EQ(schedule.time_left(5 * ms), 12 * ms);
    EXPECT_TRUE(schedule.due(17 * ms));
    schedule.take(17 * ms + 300);
    EXPECT_EQ(schedule.next_deadline(), 34 * ms);
    EXPECT_EQ(schedule.time_left(40 * ms), 0);
}

void set_bit(std::vector<uint8_t>& bits, int32_t width, int32_t x, int32_t y, bool lit) {
    const int64_t i = static_cast<int64_t>(y) * width + x;
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (i % 8));
    bits[static_cast<size_t>(i / 8)] =
        lit ? bits[static_cast<size_t>(i / 8)] | mask : bits[static_cast<size_t>(i / 8)] & ~mask;
}

// The picture kept from frame to frame equals the whole picture drawn afresh, at every
// zoom, with and without the grid, on rows that start inside a byte; and it reports just
// the band of screen rows that holds the display rows whose bits changed.
TEST(PanelImage, UpdatesExpandOnlyChangedRowsAndEqualAFreshPicture) {
    const int32_t width = 21;  // rows start inside bytes
    const int32_t height = 9;
    for (int32_t zoom : {1, 2, 4}) {
        for (bool grid : {false, true}) {
            const PanelLook look{Theme::oled_yellow, zoom, grid};
            std::vector<uint8_t> bits((width * height + 7) / 8, 0);
            PanelImage image(width, height, look);
            RowBand band;
            EXPECT_TRUE(image.update(bits.data(), &band));
            EXPECT_EQ(std::make_pair(band.first, band.end), std::make_pair(0, height * zoom));
            EXPECT_FALSE(image.update(bits.data(), &band));
            EXPECT_EQ(band.end - band.first, 0);
            // Row 3's first pixel shares a byte with row 2's end.
            set_bit(bits, width, 20, 2, true);
            EXPECT_TRUE(image.update(bits.data(), &band));
            EXPECT_LE(band.first, 2 * zoom);
            EXPECT_GE(band.end, 3 * zoom);
            EXPECT_LE(band.end - band.first, 2 * zoom) << "more than the two rows of a byte";
            set_bit(bits, width, 10, 7, true);
            EXPECT_TRUE(image.update(bits.data(), &band));
            EXPECT_EQ(std::make_pair(band.first, band.end), std::make_pair(7 * zoom, 8 * zoom));
            const std::vector<uint8_t> fresh = panel_image(bits.data(), width, height, look);
            ASSERT_EQ(std::memcmp(image.pixels(), fresh.data(), fresh.size()), 0)
                << "zoom " << zoom << " grid " << grid;
            set_bit(bits, width, 20, 2, false);
            image.update(bits.data());
            const std::vector<uint8_t> cleared = panel_image(bits.data(), width, height, look);
            EXPECT_EQ(std::memcmp(image.pixels(), cleared.data(), cleared.size()), 0);
        }
    }
}

struct ArgumentsCase {
    std::vector<const char*> arguments;
    const char* error_part;  // empty: taken
};

bool parse(std::vector<const char*> arguments, EmulatorOptions& options, ParsedArguments& parsed,
           std::string& error) {
    std::vector<char*> argv{const_cast<char*>("program")};
    for (const char* argument : arguments) {
        argv.push_back(const_cast<char*>(argument));
    }
    argv.push_back(nullptr);
    return parse_emulator_arguments(static_cast<int>(argv.size() - 1), argv.data(),
                                    {{"scene", true}}, options, parsed, error);
}

// The command line overrides the program's defaults and leaves the rest as the program set it.
TEST(ProgramOptions, TheCommandLineOverridesTheProgramsDefaults) {
    EmulatorOptions options;
    options.scale = 4;
    options.theme = Theme::oled_blue;
    options.tick_milliseconds = 16;
    options.title = "gauge";
    ParsedArguments parsed;
    std::string error;
    ASSERT_TRUE(parse({"--scale", "2", "--grid", "--theme", "e-paper", "--tick=40", "--inspect",
                       "--scene", "a.scene"},
                      options, parsed, error))
        << error;
    EXPECT_EQ(options.scale, 2);
    EXPECT_TRUE(options.grid);
    EXPECT_EQ(options.theme, Theme::e_paper);
    EXPECT_EQ(options.tick_milliseconds, 40);
    EXPECT_TRUE(options.inspect);
    EXPECT_EQ(options.title, "gauge");
    EXPECT_FALSE(parsed.help || parsed.version || parsed.list_themes);
    EXPECT_EQ(parsed.own, (std::vector<std::pair<std::string, std::string>>{{"scene", "a.scene"}}));

    EmulatorOptions untouched;
    untouched.scale = 4;
    ParsedArguments none;
    ASSERT_TRUE(parse({}, untouched, none, error));
    EXPECT_EQ(untouched.scale, 4);
}

TEST(ProgramOptions, HelpVersionThemesAndMistakes) {
    const ArgumentsCase cases[] = {
        {{"--help"}, ""},
        {{"--version"}, ""},
        {{"--theme", "help"}, ""},
        {{"--bogus"}, "unknown option --bogus (see --help)"},
        {{"--scale"}, "--scale needs a value (see --help)"},
        {{"--scale", "2x"}, "--scale takes a whole number, not \"2x\""},
        {{"--tick", "99999999999"}, "--tick takes a whole number"},
        {{"--theme", "purple"}, "unknown theme \"purple\" (themes: white, oled-white"},
        {{"surplus"}, "unexpected argument \"surplus\" (see --help)"},
    };
    for (const ArgumentsCase& c : cases) {
        EmulatorOptions options;
        ParsedArguments parsed;
        std::string error;
        const bool taken = parse(c.arguments, options, parsed, error);
        if (*c.error_part == '\0') {
            EXPECT_TRUE(taken) << c.arguments[0] << ": " << error;
            EXPECT_TRUE(parsed.help || parsed.version || parsed.list_themes) << c.arguments[0];
        } else {
            EXPECT_FALSE(taken) << c.arguments[0];
            EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
        }
    }
}

}  // namespace
