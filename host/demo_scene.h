#pragma once

#include "renderer/low_level_renderer.h"

// Draws the demonstration picture and the current command line. Expects a cleared
// buffer; leaves the renderer's font at font_5x5.
void draw_demo_scene(LowLevelRenderer& renderer);
