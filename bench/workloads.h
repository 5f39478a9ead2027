// What the benchmarks and the instruction counts draw, shared so that both measure the same work.
#pragma once

#include <cstdint>

#include "renderer/low_level_renderer.h"

// The shape set that peers were measured on: the demo picture without its arcs and its polygon
// fill, the hexagon as six lines, the title at scale 2; the buffer is cleared first.
void draw_shape_set(LowLevelRenderer& renderer);

// Fills the command line with its full 255 characters, with the 55 that the display shows,
// or empties it. The demo scene's calls one by one are demo_scene_calls (demo/demo_scene.h).
void fill_command_line();
void typical_command_line();
void empty_command_line();

// The yardstick for expand_bits_to_rgba: each bit buffer byte copies its 32 RGBA bytes from a
// 256-entry table, with nothing else around it.
void plain_table_copy(const uint8_t* bits, uint8_t* rgba);

// A 64 x 48 one-bit image of noise, its rows in the PBM layout (8 bytes a row).
constexpr int32_t bench_image_width = 64;
constexpr int32_t bench_image_height = 48;
const uint8_t* bench_image_rows();

// The image drawn with draw_bitmap, and the same pixels by a set_pixel loop over its bits, the
// way a caller without draw_bitmap would write it.
void draw_image_bytewise(LowLevelRenderer& renderer, int32_t x, int32_t y);
void draw_image_per_pixel(LowLevelRenderer& renderer, int32_t x, int32_t y);
