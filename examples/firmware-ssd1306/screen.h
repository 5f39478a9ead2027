// The screen the example firmware shows: a title bar, a gauge and a progress bar at `step`.
#pragma once

#include <cstdint>

#include "renderer/low_level_renderer.h"

constexpr int32_t screen_steps = 4;

void draw_screen(LowLevelRenderer& screen, int32_t step);
