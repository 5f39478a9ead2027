#include "panel_layout.h"

namespace {

bool turned_sideways(const PanelLayout& layout) {
    return layout.rotation == 90 || layout.rotation == 270;
}

bool pages_layout(const PanelLayout& layout) {
    return layout.format == PanelFormat::pages || layout.format == PanelFormat::pages_msb;
}

// Where the output's pixels come from: the frame's bit index of output pixel (u, v) is
// base + u * step_u + v * step_v, since turning and mirroring are affine maps. The index is
// worked out in 64 bits, so no frame the renderer can draw overflows it.
struct SourceWalk {
    int64_t base;
    int64_t step_u;
    int64_t step_v;
};

// The frame's pixel (x, y) that output pixel (u, v) shows: the mirror undone first, then the
// rotation, the reverse of the order in which they are applied.
void source_pixel(const PanelFrame& frame, const PanelLayout& layout, int64_t u, int64_t v,
                  int64_t& x, int64_t& y) {
    const int64_t out_width = panel_width(frame, layout);
    const int64_t out_height = panel_height(frame, layout);
    const int64_t a = layout.mirror == PanelMirror::x ? out_width - 1 - u : u;
    const int64_t b = layout.mirror == PanelMirror::y ? out_height - 1 - v : v;
    const int64_t right = frame.width - 1;
    const int64_t bottom = frame.height - 1;
    switch (layout.rotation) {
        case 90:  // the frame's bottom-left corner comes to the top left
            x = b;
            y = bottom - a;
            break;
        case 180:
            x = right - a;
            y = bottom - b;
            break;
        case 270:  // the frame's top-right corner comes to the top left
            x = right - b;
            y = a;
            break;
        default:
            x = a;
            y = b;
            break;
    }
}

int64_t bit_index(const PanelFrame& frame, int64_t x, int64_t y) {
    return y * frame.width + x;
}

SourceWalk source_walk(const PanelFrame& frame, const PanelLayout& layout) {
    int64_t x = 0;
    int64_t y = 0;
    source_pixel(frame, layout, 0, 0, x, y);
    const int64_t base = bit_index(frame, x, y);
    source_pixel(frame, layout, 1, 0, x, y);
    const int64_t step_u = bit_index(frame, x, y) - base;
    source_pixel(frame, layout, 0, 1, x, y);
    const int64_t step_v = bit_index(frame, x, y) - base;
    return {base, step_u, step_v};
}

bool frame_bit(const uint8_t* bits, int64_t index) {
    const uint64_t i = static_cast<uint64_t>(index);
    return ((bits[i / 8] >> (7 - i % 8)) & 1u) != 0;
}

// The bit of a byte that holds the n-th pixel (0 to 7) of its row or page.
uint8_t pixel_mask(const PanelLayout& layout, int32_t n) {
    const bool low_first =
        layout.format == PanelFormat::rows_lsb || layout.format == PanelFormat::pages;
    return static_cast<uint8_t>(low_first ? 1u << n : 0x80u >> n);
}

// The compact build walks every layout bit by bit; the default build takes whole bytes eight rows
// at a time where the frame's rows allow.
#ifndef LLR_COMPACT

// The 8 x 8 bit matrix of eight bytes, byte 0 in the top eight bits of x, turned about its
// diagonal: bit 7 - c of byte r becomes bit 7 - r of byte c (three swaps of blocks, each half
// the size of the last).
uint64_t transposed_8x8(uint64_t x) {
    uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
    x = x ^ t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
    x = x ^ t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
    return x ^ t ^ (t << 28);
}

// Whether the page layouts can take the frame's bytes eight rows at a time: unturned and
// unmirrored, every row starting on a byte of its own.
bool pages_in_place(const PanelFrame& frame, const PanelLayout& layout) {
    return pages_layout(layout) && layout.rotation == 0 && layout.mirror == PanelMirror::none &&
           frame.width % 8 == 0;
}

// One page of such a frame, eight columns at a time: the bytes of its rows at those columns
// are a bit matrix whose transpose holds the columns' bytes. For pages (bit 0 on top) the rows
// go in bottom first, for pages_msb top first.
template <typename Sink>
void walk_page_in_place(const PanelFrame& frame, const PanelLayout& layout, int32_t page,
                        uint8_t dark, Sink sink) {
    const size_t row_bytes = static_cast<size_t>(frame.width) / 8;
    const int32_t top = page * 8;
    const int32_t rows = frame.height - top < 8 ? frame.height - top : 8;
    const bool top_in_low_bit = layout.format == PanelFormat::pages;
    for (size_t j = 0; j < row_bytes; ++j) {
        uint64_t matrix = 0;
        for (int32_t k = 0; k < 8; ++k) {
            const int32_t row = top_in_low_bit ? 7 - k : k;
            const uint64_t byte =
                row < rows ? frame.bits[static_cast<size_t>(top + row) * row_bytes + j] : 0u;
            matrix = (matrix << 8) | byte;
        }
        const uint64_t columns = transposed_8x8(matrix);
        for (int32_t c = 0; c < 8; ++c) {
            const uint8_t byte = static_cast<uint8_t>((columns >> (56 - 8 * c)) & 0xFFu);
            sink(j * 8 + static_cast<size_t>(c), static_cast<uint8_t>(byte ^ dark));
        }
    }
}

#endif  // LLR_COMPACT

// Hands each byte of the band to sink(position, byte) in order.
template <typename Sink>
void walk_band(const PanelFrame& frame, const PanelLayout& layout, int32_t band, Sink sink) {
    const SourceWalk walk = source_walk(frame, layout);
    const int32_t out_width = panel_width(frame, layout);
    const int32_t out_height = panel_height(frame, layout);
    const uint8_t dark = layout.invert ? 0xFFu : 0x00u;
#ifndef LLR_COMPACT
    if (pages_in_place(frame, layout)) {
        walk_page_in_place(frame, layout, band, dark, sink);
        return;
    }
#endif
    if (pages_layout(layout)) {
        const int32_t top = band * 8;
        const int32_t rows = out_height - top < 8 ? out_height - top : 8;
        int64_t column_start = walk.base + static_cast<int64_t>(top) * walk.step_v;
        for (int32_t u = 0; u < out_width; ++u) {
            uint8_t byte = 0;
            int64_t index = column_start;
            for (int32_t k = 0; k < rows; ++k) {
                if (frame_bit(frame.bits, index)) {
                    byte = static_cast<uint8_t>(byte | pixel_mask(layout, k));
                }
                index += walk.step_v;
            }
            sink(static_cast<size_t>(u), static_cast<uint8_t>(byte ^ dark));
            column_start += walk.step_u;
        }
        return;
    }
    int64_t index = walk.base + static_cast<int64_t>(band) * walk.step_v;
    const size_t bytes = (static_cast<size_t>(out_width) + 7) / 8;
    int32_t u = 0;
    for (size_t j = 0; j < bytes; ++j) {
        uint8_t byte = 0;
        for (int32_t n = 0; n < 8 && u < out_width; ++n, ++u) {
            if (frame_bit(frame.bits, index)) {
                byte = static_cast<uint8_t>(byte | pixel_mask(layout, n));
            }
            index += walk.step_u;
        }
        sink(j, static_cast<uint8_t>(byte ^ dark));
    }
}

}  // namespace

bool panel_layout_valid(const PanelFrame& frame, const PanelLayout& layout) {
    const bool rotation = layout.rotation == 0 || layout.rotation == 90 || layout.rotation == 180 ||
                          layout.rotation == 270;
    const bool mirror = layout.mirror == PanelMirror::none || layout.mirror == PanelMirror::x ||
                        layout.mirror == PanelMirror::y;
    const bool format = layout.format == PanelFormat::rows ||
                        layout.format == PanelFormat::rows_lsb || pages_layout(layout);
    return rotation && mirror && format && frame.bits != nullptr && frame.width >= 1 &&
           frame.height >= 1;
}

int32_t panel_width(const PanelFrame& frame, const PanelLayout& layout) {
    if (!panel_layout_valid(frame, layout)) {
        return 0;
    }
    return turned_sideways(layout) ? frame.height : frame.width;
}

int32_t panel_height(const PanelFrame& frame, const PanelLayout& layout) {
    if (!panel_layout_valid(frame, layout)) {
        return 0;
    }
    return turned_sideways(layout) ? frame.width : frame.height;
}

int32_t panel_band_count(const PanelFrame& frame, const PanelLayout& layout) {
    const int32_t height = panel_height(frame, layout);
    return pages_layout(layout) ? height / 8 + (height % 8 != 0 ? 1 : 0) : height;
}

size_t panel_band_bytes(const PanelFrame& frame, const PanelLayout& layout) {
    const size_t width = static_cast<size_t>(panel_width(frame, layout));
    return pages_layout(layout) ? width : (width + 7) / 8;
}

size_t panel_bytes(const PanelFrame& frame, const PanelLayout& layout) {
    return static_cast<size_t>(panel_band_count(frame, layout)) * panel_band_bytes(frame, layout);
}

size_t write_panel_band(const PanelFrame& frame, const PanelLayout& layout, int32_t band,
                        uint8_t* out) {
    if (band < 0 || band >= panel_band_count(frame, layout)) {
        return 0;
    }
    walk_band(frame, layout, band, [out](size_t position, uint8_t byte) { out[position] = byte; });
    return panel_band_bytes(frame, layout);
}

size_t write_panel_frame(const PanelFrame& frame, const PanelLayout& layout, uint8_t* out,
                         size_t capacity) {
    const size_t total = panel_bytes(frame, layout);
    if (total == 0 || capacity < total) {
        return 0;
    }
    const size_t band_bytes = panel_band_bytes(frame, layout);
    const int32_t bands = panel_band_count(frame, layout);
    for (int32_t band = 0; band < bands; ++band) {
        write_panel_band(frame, layout, band, out + static_cast<size_t>(band) * band_bytes);
    }
    return total;
}

PanelChanges::PanelChanges(const PanelLayout& layout, uint8_t* sent, size_t capacity)
    : layout_(layout), sent_(sent), capacity_(capacity) {}

void PanelChanges::begin_flush(const PanelFrame& frame) {
    // A frame of another size leaves nothing of the copy comparable.
    if (frame.width != frame_.width || frame.height != frame_.height) {
        whole_ = true;
    }
    frame_ = frame;
    next_band_ = 0;
    whole_this_flush_ = whole_;
    whole_ = false;
}

bool PanelChanges::next_change(PanelChange& change) {
    const size_t band_bytes = panel_band_bytes(frame_, layout_);
    const int32_t bands = panel_band_count(frame_, layout_);
    if (band_bytes == 0 || capacity_ < panel_bytes(frame_, layout_)) {
        return false;
    }
    while (next_band_ < bands) {
        const int32_t band = next_band_++;
        uint8_t* sent = sent_ + static_cast<size_t>(band) * band_bytes;
        size_t first = band_bytes;
        size_t last = 0;
        const bool whole = whole_this_flush_;
        walk_band(frame_, layout_, band, [&](size_t position, uint8_t byte) {
            if (whole || sent[position] != byte) {
                first = position < first ? position : first;
                last = position;
                sent[position] = byte;
            }
        });
        if (first < band_bytes) {
            change.band = band;
            change.first = first;
            change.count = last - first + 1;
            change.offset = static_cast<size_t>(band) * band_bytes + first;
            return true;
        }
    }
    return false;
}
