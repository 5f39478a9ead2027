/*
 * Turns a packed one-bit frame into RGBA pixels. The constructor works out the colours, paints the
 * grid's gap rows and builds ready-made pixel blocks in inks_. update() then compares each display
 * row with shown_bits_, has expand_row() copy blocks for the rows that differ, and keeps the new
 * bits for the next comparison. Colours and zoom are fixed at construction, so another theme, zoom
 * or brightness needs a new PanelImage.
 */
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

// Pixels are packed from the top bit down, with no padding between rows: pixel 10 is in byte 1,
// shifted right by 7 - 2 = 5.
bool bit_lit(const uint8_t* bits, int64_t index) {
    return (bits[index / 8] >> (7 - index % 8)) & 1;
}

void fill_pixels(uint8_t* out, int64_t count, const Rgba& colour) {
    for (int64_t i = 0; i < count; ++i) {
        std::memcpy(out + 4 * i, colour.bytes, 4);
    }
}

// The bytes of the bit buffer that hold row y, the ends shared with the rows beside it.
struct ByteSpan {
    size_t first;
    size_t count;
};

// Needs a width of at least 1. With width 10, row 1 holds bits 10 to 19, so it spans bytes 1 and 2
// and count is 2.
ByteSpan row_bytes_of(int32_t width, int32_t y) {
    const int64_t first_bit = static_cast<int64_t>(y) * width;
    const int64_t last_bit = first_bit + width - 1;
    return {static_cast<size_t>(first_bit / 8),
            static_cast<size_t>(last_bit / 8 - first_bit / 8 + 1)};
}

// The lit colour mixed towards the dark one, as a dimmer panel shows it.
Colour dimmed(const Colour& lit, const Colour& dark, uint8_t brightness) {
    // Adding 127 rounds to the nearest value: on 255, off 0 and brightness 128 give (32640 + 127)
    // / 255 = 128. Brightness 255 returns on exactly, 0 returns off.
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

// rgba_ is sized through row_bytes() and screen_height(), which read width_, height_ and zoom_, so
// those members must stay declared before it.
PanelImage::PanelImage(int32_t width, int32_t height, const PanelLook& look)
    : width_(width),
      height_(height),
      zoom_(std::max(look.zoom, 1)),
      grid_(look.grid && zoom_ >= smallest_grid_zoom),
      rgba_(row_bytes() * static_cast<size_t>(screen_height())),
      shown_bits_((static_cast<size_t>(width) * static_cast<size_t>(height) + 7) / 8) {
    const PanelColours colours = shown_colours(look);
    top_rows_ = std::max(colours.top_rows, 0);
    const Rgba gap = opaque(colours.gap);
    make_ink(inks_[0], colours.lit, colours);
    make_ink(inks_[1], colours.top_lit, colours);
    if (grid_) {
        // The gap rows never change.
        for (int32_t y = 0; y < height_; ++y) {
            fill_pixels(rgba_.data() + row_bytes() * (static_cast<size_t>(y) * zoom_ + zoom_ - 1),
                        screen_width(), gap);
        }
    }
}

// A byte shared with a neighbouring row can make this true for a row whose own pixels are the
// same; that row is expanded again to the same result.
bool PanelImage::row_changed(const uint8_t* bits, int32_t y) const {
    const ByteSpan span = row_bytes_of(width_, y);
    return std::memcmp(bits + span.first, shown_bits_.data() + span.first, span.count) != 0;
}

// The first screen row of display row y is written a display pixel at a time (at zoom 1
// a byte at a time where the row allows), and the block's other rows are copies of it.
void PanelImage::expand_row(const uint8_t* bits, int32_t y) {
    const size_t stride = row_bytes();
    uint8_t* row = rgba_.data() + stride * static_cast<size_t>(y) * zoom_;
    const int64_t first = static_cast<int64_t>(y) * width_;
    const int64_t end = first + width_;
    const Ink& ink = inks_[y < top_rows_ ? 1 : 0];
    if (zoom_ == 1) {
        // The last pixel of byte 1 is lit, of byte 0 dark.
        const uint8_t* const lit = &ink.byte_pixels[32 + 28];
        const uint8_t* const dark = &ink.byte_pixels[28];
        int64_t i = first;
        // A row need not begin on a byte boundary. With width 10, row 1 copies pixels 10 to 15
        // singly, finds no whole byte before 20 and leaves 16 to 19 to the last loop.
        for (; i < end && i % 8 != 0; ++i) {
            std::memcpy(row + 4 * (i - first), bit_lit(bits, i) ? lit : dark, 4);
        }
        for (; i + 8 <= end; i += 8) {
            std::memcpy(row + 4 * (i - first),
                        &ink.byte_pixels[32 * static_cast<size_t>(bits[i / 8])], 32);
        }
        for (; i < end; ++i) {
            std::memcpy(row + 4 * (i - first), bit_lit(bits, i) ? lit : dark, 4);
        }
        return;
    }
    const size_t block = ink.lit_block.size();
    uint8_t* out = row;
    for (int64_t i = first; i < end; ++i, out += block) {
        std::memcpy(out, bit_lit(bits, i) ? ink.lit_block.data() : ink.dark_block.data(), block);
    }
    // With the grid, the block's last row keeps the gap colour painted by the constructor: at zoom
    // 4 only rows 1 and 2 are copied.
    const int32_t pixel_rows = grid_ ? zoom_ - 1 : zoom_;
    for (int32_t dy = 1; dy < pixel_rows; ++dy) {
        std::memcpy(row + stride * dy, row, stride);
    }
}

// stale_ starts true, so a blank first frame is drawn although it equals the zeroed shown_bits_.
// The band runs from the first to the last redrawn row, unchanged ones between included: rows 2
// and 5 at zoom 4 give screen rows 8 to 23.
bool PanelImage::update(const uint8_t* bits, RowBand* band) {
    int32_t first = height_;
    int32_t end = 0;
    for (int32_t y = 0; y < height_; ++y) {
        if (stale_ || row_changed(bits, y)) {
            expand_row(bits, y);
            first = std::min(first, y);
            end = y + 1;
        }
    }
    // Must follow the loop, since row_changed() needs the old bits.
    std::memcpy(shown_bits_.data(), bits, shown_bits_.size());
    stale_ = false;
    if (band != nullptr) {
        *band = first < end ? RowBand{first * zoom_, end * zoom_} : RowBand{};
    }
    return first < end;
}

// The pixels of one lit colour: a byte's eight at zoom 1, a lit and a dark block above it.
void PanelImage::make_ink(Ink& ink, const Colour& lit_colour, const PanelColours& colours) const {
    const Rgba lit = opaque(lit_colour);
    const Rgba dark = opaque(colours.dark);
    const Rgba gap = opaque(colours.gap);
    for (int32_t byte = 0; byte < 256; ++byte) {
        for (int32_t pixel = 0; pixel < 8; ++pixel) {
            std::memcpy(&ink.byte_pixels[32 * byte + 4 * pixel],
                        ((byte >> (7 - pixel)) & 1 ? lit : dark).bytes, 4);
        }
    }
    ink.lit_block.resize(4 * static_cast<size_t>(zoom_));
    ink.dark_block.resize(ink.lit_block.size());
    fill_pixels(ink.lit_block.data(), zoom_, lit);
    fill_pixels(ink.dark_block.data(), zoom_, dark);
    // Both blocks end in a gap pixel, so expand_row() draws the gap columns without a case of its
    // own.
    if (grid_) {
        std::memcpy(&ink.lit_block[4 * (zoom_ - 1)], gap.bytes, 4);
        std::memcpy(&ink.dark_block[4 * (zoom_ - 1)], gap.bytes, 4);
    }
}

PanelLook panel_look(const EmulatorOptions& options, int32_t zoom) {
    PanelLook look{options.theme, zoom, options.grid};
    look.brightness = options.brightness ? options.brightness() : 255;
    return look;
}

std::vector<uint8_t> panel_image(const uint8_t* bits, int32_t width, int32_t height,
                                 const PanelLook& look) {
    PanelImage image(width, height, look);
    image.update(bits);
    return image.take_pixels();
}
