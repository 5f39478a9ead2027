// The emulated display: its size, its bit buffer and the RGBA frame shown in the window.
#pragma once

#include <cstdint>

constexpr int32_t display_width = 400;
constexpr int32_t display_height = 300;
constexpr int32_t display_pixels = display_width * display_height;
constexpr int32_t bit_buffer_size = display_pixels / 8;
constexpr int32_t rgba_frame_size = display_pixels * 4;

// The display's frame memory: row-major, most significant bit leftmost, 1 = lit.
extern uint8_t bit_buffer[bit_buffer_size];
