// The sizes of display that the scene files, the emulator and the tools take, shared by
// everything that makes one.
#pragma once

#include <cstdint>

// Every side from 1 to this many pixels; the bit buffer of the largest is 2 MiB.
constexpr int32_t largest_display_side = 4096;

// The side, in screen pixels, that the zoomed display may reach: in a window or a picture.
constexpr int32_t largest_zoomed_side = 16384;

// The display of display-emulator's own demonstration picture, and of a scene file that
// names no size.
constexpr int32_t default_display_width = 400;
constexpr int32_t default_display_height = 300;
