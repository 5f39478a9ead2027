// The display as the window shows it: every pixel a zoom x zoom block of the theme's
// colour, with the grid's gap in the block's last column and row. The window, the
// screenshot key, the recordings and the headless dump all show this one picture.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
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

// Screen rows first to end - 1.
struct RowBand {
    int32_t first = 0;
    int32_t end = 0;
};

// The picture of one display kept from one frame to the next, so that a new frame costs
// only its changed rows: their bits are compared with the last frame's, and only the
// display rows that differ are expanded again. All memory is taken at construction.
class PanelImage {
  public:
    PanelImage(int32_t width, int32_t height, const PanelLook& look);

    // Brings the picture up to bits (a packed buffer of width x height pixels); false when
    // nothing changed. band, if given, receives the screen rows that hold all new pixels.
    bool update(const uint8_t* bits, RowBand* band = nullptr);
    // The next update expands every row, changed or not.
    void invalidate() { stale_ = true; }

    // RGBA bytes, row-major from the top-left pixel, alpha always 255.
    const uint8_t* pixels() const { return rgba_.data(); }
    // The pixels handed over, leaving this picture empty.
    std::vector<uint8_t> take_pixels() { return std::move(rgba_); }
    int32_t screen_width() const { return width_ * zoom_; }
    int32_t screen_height() const { return height_ * zoom_; }
    size_t row_bytes() const { return 4 * static_cast<size_t>(screen_width()); }

  private:
    bool row_changed(const uint8_t* bits, int32_t y) const;
    void expand_row(const uint8_t* bits, int32_t y);

    int32_t width_;
    int32_t height_;
    int32_t zoom_;
    bool grid_;
    bool stale_ = true;
    std::vector<uint8_t> rgba_;
    std::vector<uint8_t> shown_bits_;
    // The pixels of one lit colour. Zoom 1: the eight pixels of each byte. Larger zooms: a
    // lit and a dark block.
    struct Ink {
        std::array<uint8_t, 256 * 32> byte_pixels{};
        std::vector<uint8_t> lit_block;
        std::vector<uint8_t> dark_block;
    };
    void make_ink(Ink& ink, const Colour& lit, const PanelColours& colours) const;

    // A two-colour panel lights its top rows in a colour of their own: inks_[1].
    Ink inks_[2];
    int32_t top_rows_ = 0;
};

// The whole picture at once, for files.
std::vector<uint8_t> panel_image(const uint8_t* bits, int32_t width, int32_t height,
                                 const PanelLook& look);
