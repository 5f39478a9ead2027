// A status screen for a 128 x 64 one-bit panel, drawn with the heap-free calls of the library:
// signal bars, a clock and a battery along the top, a title, a progress bar and a message.
#pragma once

#include <cstdint>

#include "renderer/low_level_renderer.h"

struct DeviceStatus {
    int32_t signal_bars;       // 0 to 4
    int32_t battery_percent;   // 0 to 100
    int32_t minutes;           // since midnight
    int32_t progress_percent;  // 0 to 100
    const char* message;
};

constexpr int32_t status_width = 128;
constexpr int32_t status_height = 64;

// Clears the buffer and draws the screen for status.
void draw_status_screen(LowLevelRenderer& screen, const DeviceStatus& status);
