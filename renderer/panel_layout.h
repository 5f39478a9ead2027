// Panel layouts: the drawn frame (the renderer's packed bit buffer) in the byte order a
// display controller or a file takes, turned and mirrored as the panel is mounted.
//
// Layouts:
//   rows       rows top to bottom, each row's leftmost pixel in the most significant bit, each
//              row padded to a whole byte (the body of a binary PBM file)
//   rows_lsb   the same with the leftmost pixel in the least significant bit (XBM, memory LCDs)
//   pages      vertical bytes: a page is eight rows, bit 0 its top row; pages top to bottom,
//              each page's columns left to right (SSD1306, SH1106, ST7565)
//   pages_msb  the same with bit 7 the top row
// The frame is first turned by `rotation` degrees clockwise (90: the output is the drawn picture
// turned a quarter clockwise, its width the drawn height), then mirrored (x: left-right, y:
// top-bottom), then written with a 1 bit for a lit pixel, or for a dark one when `invert` is set
// (as e-paper stores it). Bits past the picture (a row's padding, the rows below the last in its
// page) are dark pixels: 0 bits, or 1 bits inverted.
//
// A band is what one transfer of the layout holds: one row for the row layouts, one page of
// eight rows for the page layouts. Firmware can write one band at a time into a buffer of
// panel_band_bytes and send it, so a whole frame's copy is never needed. Nothing is allocated.
#pragma once

#include <cstddef>
#include <cstdint>

enum class PanelFormat { rows, rows_lsb, pages, pages_msb };
enum class PanelMirror { none, x, y };

struct PanelLayout {
    PanelFormat format = PanelFormat::rows;
    int32_t rotation = 0;  // 0, 90, 180 or 270 degrees clockwise
    PanelMirror mirror = PanelMirror::none;
    bool invert = false;
};

// The drawn frame: a renderer's buffer and size (low_level_renderer.h).
struct PanelFrame {
    const uint8_t* bits;
    int32_t width;
    int32_t height;
};

// Whether the layout's rotation is one of the four, the frame's sides at least 1 with at most
// 2^32 pixels in all, and its mirror and format named above. Every function below writes nothing
// and gives 0 for another.
bool panel_layout_valid(const PanelFrame& frame, const PanelLayout& layout);

// The output picture's sides, after the rotation.
int32_t panel_width(const PanelFrame& frame, const PanelLayout& layout);
int32_t panel_height(const PanelFrame& frame, const PanelLayout& layout);

// How many bands the output has, how many bytes each, and the whole output's bytes.
int32_t panel_band_count(const PanelFrame& frame, const PanelLayout& layout);
size_t panel_band_bytes(const PanelFrame& frame, const PanelLayout& layout);
size_t panel_bytes(const PanelFrame& frame, const PanelLayout& layout);

// Writes band `band` (0 the top row or page) into out, panel_band_bytes of it; gives the bytes
// written, 0 for a band outside the output. Cost: O(bytes * 8).
size_t write_panel_band(const PanelFrame& frame, const PanelLayout& layout, int32_t band,
                        uint8_t* out);

// Writes the whole output into out, which holds `capacity` bytes; gives panel_bytes, or 0 (and
// writes nothing) when out is too small.
size_t write_panel_frame(const PanelFrame& frame, const PanelLayout& layout, uint8_t* out,
                         size_t capacity);

// What changed since the last flush, for a driver that sends only that. `sent` is the caller's
// copy of what the panel holds (panel_bytes of it, the only memory this costs); each call to
// next_change finds the next band whose bytes differ from it, gives the first differing byte and
// the count up to the last differing one (for the page layouts: the columns of the page), and
// copies them into `sent`. A driver sends those bytes (from sent + offset) and calls again until
// it answers false; the panel then holds what the frame shows. The first flush after
// everything_changed (and after construction, since the panel's memory is unknown) reports
// every band whole.
struct PanelChange {
    int32_t band;   // the row or page
    size_t first;   // the first changed byte within the band: for pages, its column
    size_t count;   // bytes from first to the last changed one, both included
    size_t offset;  // where they start in `sent` (band * panel_band_bytes + first)
};

class PanelChanges {
  public:
    PanelChanges(const PanelLayout& layout, uint8_t* sent, size_t capacity);

    // The panel's memory is unknown again (after its reset, say): the next flush sends it all.
    void everything_changed() { whole_ = true; }

    // Starts a flush of the frame; next_change then walks its bands from the top.
    void begin_flush(const PanelFrame& frame);
    bool next_change(PanelChange& change);

  private:
    PanelLayout layout_;
    uint8_t* sent_;
    size_t capacity_;
    PanelFrame frame_{nullptr, 0, 0};
    int32_t next_band_ = 0;
    bool whole_ = true;
    bool whole_this_flush_ = true;
};
