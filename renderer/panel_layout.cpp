#include "panel_layout.h"

#include <cstring>

#include "internal/bit_matrix.h"
#include "internal/row_span.h"

namespace {

bool turned_sideways(const PanelLayout& layout) {
    return layout.rotation == 90 || layout.rotation == 270;
}

bool pages_layout(const PanelLayout& layout) {
    return layout.format == PanelFormat::pages || layout.format == PanelFormat::pages_msb;
}

// The step of the bit index from pixel to pixel along one of the frame's axes, `axis` bits for
// `extent` pixels; when `reversed`, the step back from the axis's far end, which base gains.
uint32_t axis_step(uint32_t axis, int32_t extent, bool reversed, uint32_t& base) {
    if (reversed) {
        base += static_cast<uint32_t>(extent - 1) * axis;
        return 0u - axis;
    }
    return axis;
}

// The compact build writes every layout pixel by pixel; the default build takes whole bytes
// eight rows at a time where the frame's rows allow (write_page_in_place).

// Bytes [first, first + count) of page `page` of an unturned, unmirrored frame whose rows each
// start on a byte of their own, eight columns at a time: the bytes of the page's rows at those
// columns are a bit matrix whose transpose holds the columns' bytes. For pages (bit 0 on top,
// `top_in_low_bit`) the rows go in bottom first, for pages_msb top first. `first` and `count`
// are multiples of 8, as the frame's width is.
void write_page_in_place(const PanelFrame& frame, int32_t page, int32_t first, int32_t count,
                         bool top_in_low_bit, uint8_t dark, uint8_t* out) {
    const size_t row_bytes = static_cast<size_t>(frame.width) / 8;
    const int32_t top = page * 8;
    const int32_t rows = frame.height - top < 8 ? frame.height - top : 8;
    for (int32_t done = 0; done < count; done += 8) {
        const size_t column = static_cast<size_t>(first + done) / 8;
        uint64_t matrix = 0;
        for (int32_t k = 0; k < 8; ++k) {
            const int32_t row = top_in_low_bit ? 7 - k : k;
            const uint64_t byte =
                row < rows ? frame.bits[static_cast<size_t>(top + row) * row_bytes + column] : 0u;
            matrix = (matrix << 8) | byte;
        }
        const uint64_t columns = transposed_8x8(matrix);
        for (int32_t c = 0; c < 8; ++c) {
            out[done + c] = static_cast<uint8_t>(((columns >> (56 - 8 * c)) & 0xFFu) ^ dark);
        }
    }
}

// Which of the frame's axes the output runs against (bit 0: x, bit 1: y), for each quarter turn
// and mirror. A quarter turn clockwise runs the output's rows up the frame's columns and its
// columns along the frame's rows, half a turn runs both backwards, three quarters runs the rows
// down the columns and the columns right to left; a mirror reverses one axis of the output once
// more (x: its rows' axis, y: its columns').
constexpr uint8_t reversed_axes[4][3] = {
    // none, mirror x, mirror y
    {0, 1, 2},
    {2, 0, 3},  // 90
    {3, 2, 1},  // 180
    {1, 3, 0},  // 270
};

// Writes bytes [first, first + count) of band `band` of a valid layout into out, pixel by pixel.
//
// Turning and mirroring are affine maps: the frame's bit index of an output pixel is a base
// plus a step for each pixel along the frame's x (1 or -1) and y (width or -width). A byte is
// eight pixels in a line of the output, `along` apart: the eighths of a row in the row layouts,
// the eighth rows of a column in the page layouts; the lines are `across` apart. Unturned, the
// page layouts' lines run down the frame's y and the rows' along its x; a quarter turn swaps the
// two. A frame holds at most 2^32 pixels, as everywhere in the renderer, so the indexes are
// worked out in 32 bits modulo 2^32 (a step back is a step of 2^32 - 1), which gives every index
// within the frame exactly.
void write_band_bytes(const PanelFrame& frame, const PanelLayout& layout, int32_t band,
                      int32_t first, int32_t count, uint8_t* out) {
    const bool pages = pages_layout(layout);
    const bool low_first =
        layout.format == PanelFormat::rows_lsb || layout.format == PanelFormat::pages;
    const auto dark = static_cast<uint8_t>(layout.invert ? 0xFFu : 0x00u);
    if (fast_paths && pages && layout.rotation == 0 && layout.mirror == PanelMirror::none &&
        frame.width % 8 == 0) {
        write_page_in_place(frame, band, first, count, low_first, dark, out);
        return;
    }
    const int32_t turn = layout.rotation / 90;
    const unsigned reversed = reversed_axes[turn][static_cast<int>(layout.mirror)];
    uint32_t base = 0;
    const uint32_t step_x = axis_step(1u, frame.width, (reversed & 1u) != 0, base);
    const uint32_t step_y =
        axis_step(static_cast<uint32_t>(frame.width), frame.height, (reversed & 2u) != 0, base);
    const bool down = pages != (turn % 2 != 0);  // the lines run along the frame's y
    const uint32_t along = down ? step_y : step_x;
    const uint32_t across = down ? step_x : step_y;
    const int32_t extent = down ? frame.height : frame.width;
    // Pixel n's bit, read as 0x80, moves n places down to bit 7 - n, or n ^ 7 = 7 - n places
    // to bit n.
    const unsigned order = low_first ? 7u : 0u;
    for (int32_t j = first; j < first + count; ++j) {
        // Which eighth of its line the byte holds, and which line.
        const int32_t eighth = pages ? band : j;
        const int32_t line = pages ? j : band;
        const int32_t left = extent - 8 * eighth;
        const int32_t pixels = left < 8 ? left : 8;  // the rest are dark
        uint32_t index =
            base + static_cast<uint32_t>(8 * eighth) * along + static_cast<uint32_t>(line) * across;
        unsigned byte = 0;
        for (int32_t n = 0; n < pixels; ++n, index += along) {
            const unsigned lit = (frame.bits[index / 8] << (index % 8)) & 0x80u;
            byte |= lit >> (static_cast<unsigned>(n) ^ order);
        }
        *out++ = static_cast<uint8_t>(byte ^ dark);
    }
}

// The output's width, or its height, after the rotation; 0 for a layout that is not valid.
int32_t output_side(const PanelFrame& frame, const PanelLayout& layout, bool height) {
    if (!panel_layout_valid(frame, layout)) {
        return 0;
    }
    return turned_sideways(layout) == height ? frame.width : frame.height;
}

// Whether the frame holds at most 2^32 pixels, so that every bit index fits 32 bits; for a
// width of at least 1. (2^32 - width) / width is floor(2^32 / width) - 1.
bool indexes_fit_32_bits(const PanelFrame& frame) {
    const auto width = static_cast<uint32_t>(frame.width);
    return static_cast<uint32_t>(frame.height - 1) <=
           static_cast<uint32_t>(UINT32_MAX - width + 1u) / width;
}

}  // namespace

bool panel_layout_valid(const PanelFrame& frame, const PanelLayout& layout) {
    // The enums' values are ints (the enumerators 0 up), so one unsigned compare bounds each.
    return static_cast<uint32_t>(layout.rotation) <= 270 && layout.rotation % 90 == 0 &&
           static_cast<uint32_t>(layout.mirror) <= static_cast<uint32_t>(PanelMirror::y) &&
           static_cast<uint32_t>(layout.format) <= static_cast<uint32_t>(PanelFormat::pages_msb) &&
           frame.bits != nullptr && frame.width >= 1 && frame.height >= 1 &&
           indexes_fit_32_bits(frame);
}

int32_t panel_width(const PanelFrame& frame, const PanelLayout& layout) {
    return output_side(frame, layout, false);
}

int32_t panel_height(const PanelFrame& frame, const PanelLayout& layout) {
    return output_side(frame, layout, true);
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
    const size_t bytes = panel_band_bytes(frame, layout);
    write_band_bytes(frame, layout, band, 0, static_cast<int32_t>(bytes), out);
    return bytes;
}

size_t write_panel_frame(const PanelFrame& frame, const PanelLayout& layout, uint8_t* out,
                         size_t capacity) {
    const size_t total = panel_bytes(frame, layout);
    if (total == 0 || capacity < total) {
        return 0;
    }
    // write_panel_band gives 0 past the last band.
    for (int32_t band = 0; const size_t bytes = write_panel_band(frame, layout, band, out);
         ++band) {
        out += bytes;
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
    // A layout that is not valid has no bands and no bytes.
    if (capacity_ < static_cast<size_t>(bands) * band_bytes) {
        return false;
    }
    // A band is written a few bytes at a time beside its copy (a multiple of 8, as the pages
    // taken in place need) and compared with it.
    constexpr int32_t chunk = 32;
    const auto width = static_cast<int32_t>(band_bytes);
    const bool whole = whole_this_flush_;  // read once: the writes to the copy may alias it
    while (next_band_ < bands) {
        const int32_t band = next_band_++;
        uint8_t* sent = sent_ + static_cast<size_t>(band) * band_bytes;
        int32_t first = -1;
        int32_t last = 0;
        for (int32_t start = 0; start < width; start += chunk) {
            uint8_t fresh[chunk];
            const int32_t count = width - start < chunk ? width - start : chunk;
            write_band_bytes(frame_, layout_, band, start, count, fresh);
            // Most of a flush is unchanged: a chunk is first held against its copy eight bytes a
            // step without a branch, and passed over when all match (words through memcpy: the
            // library calls no memcmp).
            if (fast_paths && !whole && count % 8 == 0) {
                uint64_t differs = 0;
                for (int32_t k = 0; k < count; k += 8) {
                    uint64_t was = 0;
                    uint64_t now = 0;
                    std::memcpy(&was, sent + start + k, 8);
                    std::memcpy(&now, fresh + k, 8);
                    differs |= was ^ now;
                }
                if (differs == 0) {
                    continue;
                }
            }
            for (int32_t k = 0; k < count; ++k) {
                if (whole || sent[start + k] != fresh[k]) {
                    first = first < 0 ? start + k : first;
                    last = start + k;
                    sent[start + k] = fresh[k];
                }
            }
        }
        if (first >= 0) {
            change.band = band;
            change.first = static_cast<size_t>(first);
            change.count = static_cast<size_t>(last - first + 1);
            change.offset = static_cast<size_t>(band) * band_bytes + change.first;
            return true;
        }
    }
    return false;
}
