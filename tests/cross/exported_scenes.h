// Draws every exported example scene in turn (the calls are written at build time by
// scene-to-cpp).
#pragma once

#include "renderer/low_level_renderer.h"

void draw_exported_scenes(LowLevelRenderer& renderer, const char* command);
