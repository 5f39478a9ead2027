#pragma once

#include <cstddef>

#include "renderer/low_level_renderer.h"

// One call of the demonstration picture: its operation's name, a label unique in the table
// (the benchmarks name the call by it) and the call itself. A font selection is made inside
// the text call it is for, so that the calls can run in any order.
struct DemoSceneCall {
    const char* operation;
    const char* label;
    void (*draw)(LowLevelRenderer& renderer);
};

constexpr size_t demo_scene_call_count = 18;
// In drawing order; the last one draws the command line typed in the terminal.
extern const DemoSceneCall demo_scene_calls[demo_scene_call_count];

// Draws the demonstration picture and the current command line. Expects a cleared
// buffer; leaves the renderer's font at font_5x5.
void draw_demo_scene(LowLevelRenderer& renderer);
