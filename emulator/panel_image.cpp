#include "panel_image.h"

#include <algorithm>
#include <cstring>

namespace {

struct Rgba {
    uint8_t bytes[4];
};

Rgba opaque(const Colour& colour) {
    return {{colour.red, colour.green, colour.blue, 255}};
}

bool bit_lit(const uint8_t* bits, int64_t index) {
    return (bits[index / 8] >> (7 - index % 8)) & 1;
}

// One screen row of display row y: zoom screen pixels per display pixel.
void fill_screen_row(const uint8_t* bits, int32_t width, int32_t y, const PanelLook& look,
                     const PanelColours& colours, uint8_t* row) {
    const Rgba lit = opaque(colours.lit);
    const Rgba dark = opaque(colours.dark);
    const Rgba gap = opaque(colours.gap);
    const bool grid = look.grid && look.zoom >= smallest_grid_zoom;
    const int64_t first = static_cast<int64_t>(y) * width;
    uint8_t* out = row;
    for (int32_t x = 0; x < width; ++x) {
        const Rgba& colour = bit_lit(bits, first + x) ? lit : dark;
        for (int32_t dx = 0; dx < look.zoom; ++dx) {
            const Rgba& shown = grid && dx == look.zoom - 1 ? gap : colour;
            std::memcpy(out, shown.bytes, 4);
            out += 4;
        }
    }
}

void fill_gap_row(int32_t screen_width, const PanelColours& colours, uint8_t* row) {
    const Rgba gap = opaque(colours.gap);
    for (int32_t x = 0; x < screen_width; ++x) {
        std::memcpy(row + 4 * static_cast<size_t>(x), gap.bytes, 4);
    }
}

// At zoom 1 the picture's pixels are the bit buffer's bits in order, whatever the width,
// so every byte becomes its eight pixels by one copy from a table of the theme's colours.
void expand_at_zoom_1(const uint8_t* bits, int64_t pixels, const PanelColours& colours,
                      uint8_t* rgba) {
    const Rgba lit = opaque(colours.lit);
    const Rgba dark = opaque(colours.dark);
    std::vector<uint8_t> table(256 * 32);
    for (int32_t byte = 0; byte < 256; ++byte) {
        for (int32_t pixel = 0; pixel < 8; ++pixel) {
            const Rgba& colour = (byte >> (7 - pixel)) & 1 ? lit : dark;
            std::memcpy(&table[32 * byte + 4 * pixel], colour.bytes, 4);
        }
    }
    const int64_t whole_bytes = pixels / 8;
    for (int64_t i = 0; i < whole_bytes; ++i) {
        std::memcpy(rgba + 32 * i, &table[32 * static_cast<size_t>(bits[i])], 32);
    }
    for (int64_t i = whole_bytes * 8; i < pixels; ++i) {
        std::memcpy(rgba + 4 * i, (bit_lit(bits, i) ? lit : dark).bytes, 4);
    }
}

// The colours of display row y: a two-colour panel lights its top rows in their own colour.
PanelColours row_colours(const PanelColours& colours, int32_t y) {
    PanelColours row = colours;
    if (y < colours.top_rows) {
        row.lit = colours.top_lit;
    }
    return row;
}

// The lit colour mixed towards the dark one, as a dimmer panel shows it.
Colour dimmed(const Colour& lit, const Colour& dark, uint8_t brightness) {
    const auto mix = [brightness](uint8_t on, uint8_t off) {
        return static_cast<uint8_t>((on * brightness + off * (255 - brightness) + 127) / 255);
    };
    return {mix(lit.red, dark.red), mix(lit.green, dark.green), mix(lit.blue, dark.blue)};
}

PanelColours shown_colours(const PanelLook& look) {
    PanelColours colours = theme_colours(look.theme);
    colours.lit = dimmed(colours.lit, colours.dark, look.brightness);
    colours.top_lit = dimmed(colours.top_lit, colours.dark, look.brightness);
    return colours;
}

}  // namespace

PanelLook panel_look(const EmulatorOptions& options, int32_t zoom) {
    PanelLook look{options.theme, zoom, options.grid};
    look.brightness = options.brightness ? options.brightness() : 255;
    return look;
}

std::vector<uint8_t> panel_image(const uint8_t* bits, int32_t width, int32_t height,
                                 const PanelLook& look) {
    const PanelColours colours = shown_colours(look);
    const int32_t zoom = std::max(look.zoom, 1);
    const PanelLook used{look.theme, zoom, look.grid, look.brightness};
    const bool grid = look.grid && zoom >= smallest_grid_zoom;
    const size_t row_bytes = 4 * static_cast<size_t>(width) * static_cast<size_t>(zoom);
    std::vector<uint8_t> rgba(row_bytes * static_cast<size_t>(height) * static_cast<size_t>(zoom));
    if (zoom == 1 && colours.top_rows == 0) {
        expand_at_zoom_1(bits, static_cast<int64_t>(width) * height, colours, rgba.data());
        return rgba;
    }
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* block = rgba.data() + row_bytes * static_cast<size_t>(y) * zoom;
        fill_screen_row(bits, width, y, used, row_colours(colours, y), block);
        const int32_t pixel_rows = grid ? zoom - 1 : zoom;
        for (int32_t dy = 1; dy < pixel_rows; ++dy) {
            std::memcpy(block + row_bytes * dy, block, row_bytes);
        }
        if (grid) {
            fill_gap_row(width * zoom, colours, block + row_bytes * (zoom - 1));
        }
    }
    return rgba;
}
