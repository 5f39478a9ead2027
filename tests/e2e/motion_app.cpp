// A program on the emulator library for the tests of motion: a 128 x 64 gauge whose needle
// turns a step on every tick (16 ms, 62.5 frames a second, at zoom 4 unless the command
// line says otherwise), the tick number beside it. Each tick prints "tick N T", T the
// steady clock in nanoseconds, so that a test can measure the rate.
//
//   motion-app [--scale N] [--grid] [--theme NAME] [--tick MS] [--inspect]
#include <time.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "emulator.h"

namespace {

constexpr int32_t width = 128;
constexpr int32_t height = 64;
constexpr int32_t needle_steps = 60;

long long monotonic_nanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void draw_gauge(LowLevelRenderer& renderer, const FrameInfo& frame) {
    std::printf("tick %lld %lld\n", static_cast<long long>(frame.tick), monotonic_nanoseconds());
    std::fflush(stdout);
    const double angle =
        2.0 * 3.14159265358979 * static_cast<double>(frame.tick % needle_steps) / needle_steps;
    const int32_t x = 32 + static_cast<int32_t>(std::lround(28 * std::cos(angle)));
    const int32_t y = 32 + static_cast<int32_t>(std::lround(28 * std::sin(angle)));
    renderer.draw_circle(32, 32, 30, true);
    renderer.draw_line(32, 32, x, y, true);
    renderer.set_font(font_5x5);
    renderer.draw_string_scaled(72, 24, std::to_string(frame.tick).c_str(), 2, 1);
}

}  // namespace

int main(int argc, char** argv) {
    EmulatorOptions options;
    options.width = width;
    options.height = height;
    options.scale = 4;
    options.theme = Theme::oled_blue;
    options.tick_milliseconds = 16;
    options.title = "motion app";
    options.help = "A gauge whose needle turns a step on every tick.";
    return run_emulator(argc, argv, options, draw_gauge);
}
