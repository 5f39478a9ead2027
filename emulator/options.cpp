/*
 * Checks the options one after another and returns the first problem as text for the user, or an
 * empty string when they can all be used.
 */
#include "display/display_size.h"
#include "emulator.h"

namespace {

// Longer ticks would overflow the clock's whole milliseconds.
constexpr int32_t longest_tick_milliseconds = 24 * 60 * 60 * 1000;

bool side_fits(int32_t side) {
    return side >= 1 && side <= largest_display_side;
}

}  // namespace

std::string check_emulator_options(const EmulatorOptions& options) {
    if (!side_fits(options.width) || !side_fits(options.height)) {
        return "a display of " + std::to_string(options.width) + " x " +
               std::to_string(options.height) + " pixels: each side must be 1 to " +
               std::to_string(largest_display_side);
    }
    // Widened before multiplying: a scale of 2000000000 on 128 pixels is 256000000000, too much
    // for 32 bits. The sides are already known to be in range here.
    if (options.scale < 1 ||
        static_cast<int64_t>(options.scale) * options.width > largest_zoomed_side ||
        static_cast<int64_t>(options.scale) * options.height > largest_zoomed_side) {
        return "scale " + std::to_string(options.scale) + ": it must be at least 1, and the " +
               "zoomed display at most " + std::to_string(largest_zoomed_side) +
               " pixels on a side";
    }
    if (options.tick_milliseconds < 1 || options.tick_milliseconds > longest_tick_milliseconds) {
        return "a tick of " + std::to_string(options.tick_milliseconds) + " ms: it must be 1 to " +
               std::to_string(longest_tick_milliseconds);
    }
    // A std::string can hold a NUL in its middle, but a C string would end there and cut the title
    // short.
    if (options.title.find('\0') != std::string::npos) {
        return "the window title holds a NUL byte";
    }
    return "";
}
