// The functions that scene-to-cpp wrote for the scenes exported at build time.
#pragma once

#include <vector>

#include "renderer/low_level_renderer.h"

struct ExportedScene {
    const char* path;
    void (*draw)(LowLevelRenderer& renderer, const char* command);
};

extern const std::vector<ExportedScene> exported_scenes;
