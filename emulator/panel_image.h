// The display as the window shows it: every pixel a zoom x zoom block of the theme's
// colour, with the grid's gap in the block's last column and row. The window, the
// screenshot key and the headless dump all show this one picture.
#pragma once

#include <cstdint>
#include <vector>

#include "emulator.h"

struct PanelLook {
    Theme theme = Theme::white;
    int32_t zoom = 1;
    bool grid = false;
    // 255 the theme's lit colour; less mixes it towards the dark one, 0 the dark colour itself.
    uint8_t brightness = 255;
};

// The look of a run's picture at that zoom: its theme, grid and brightness now.
PanelLook panel_look(const EmulatorOptions& options, int32_t zoom);

// The grid needs room for a gap and a visible pixel beside it.
constexpr int32_t smallest_grid_zoom = 3;

// RGBA bytes, row-major from the top-left pixel, (width * zoom) x (height * zoom) pixels,
// alpha always 255. bits is a packed bit buffer of width x height pixels.
std::vector<uint8_t> panel_image(const uint8_t* bits, int32_t width, int32_t height,
                                 const PanelLook& look);
