#include "glyph_spans.h"

#include <algorithm>
#include <limits>

namespace glyph_spans {
namespace {

// Far beyond every position a text reaches (see next_pen), and far inside 64 bits.
constexpr int64_t unbounded = int64_t{1} << 62;

// What a walk does with each box of a text (a glyph's run of lit pixels, or a cell), and where:
// a glyph's rows that end at or above y_low are passed over and its runs that end at or left of
// x_low skipped, and its walk stops at x_high and y_high.
struct Pass {
    void (*box)(Pass& pass, int64_t x0, int64_t y0, int64_t x1, int64_t y1);
    int64_t x_low;
    int64_t y_low;
    int64_t x_high;
    int64_t y_high;
    void* target;  // the renderer written to, or the extent measured
    bool on;
};

// Writes the box from (x0, y0) to (x1, y1), exclusive, cut to the buffer; worked out in 64 bits,
// so any box may be given, and one beside the buffer costs nothing.
void fill_box(Pass& pass, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    LowLevelRenderer& renderer = *static_cast<LowLevelRenderer*>(pass.target);
    const int32_t left = clamped(x0, 0, renderer.width);
    const int32_t right = clamped(x1, 0, renderer.width);
    const int32_t top = clamped(y0, 0, renderer.height);
    const int32_t bottom = clamped(y1, 0, renderer.height);
    if (left >= right || top >= bottom) {
        return;
    }
    // A span of one row goes to the row writer without the fill's set-up.
    if (bottom - top == 1) {
        renderer.set_row_run(left, right - 1, top, pass.on);
    } else {
        renderer.draw_filled_rectangle(left, top, right - left, bottom - top, pass.on);
    }
}

// Widens the measured extent by the box.
void add_box(Pass& pass, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    Extent& e = *static_cast<Extent*>(pass.target);
    e = {std::min(e.left, x0), std::min(e.top, y0), std::max(e.right, x1), std::max(e.bottom, y1)};
}

// Hands the pass each run of lit pixels in each band of like rows of the glyph whose top-left
// pixel lies at (left, top), every pixel s x s. Glyphs are at most 64 x 255 pixels, so stepping
// over the rows and columns one by one (instead of dividing by the scale) stays cheap.
void for_each_run(Pass& pass, const Glyph& glyph, int64_t left, int64_t top, int64_t s) {
    // The rows that end at or above y_low are passed over unread.
    int32_t row = 0;
    int64_t y = top;
    for (; row < glyph.height && y + s <= pass.y_low; ++row) {
        y += s;
    }
    // A glyph that starts at or past the limits (the rest of a text that runs off the buffer)
    // reads none of its rows.
    if (left >= pass.x_high || row >= glyph.height) {
        return;
    }
    uint64_t bits = glyph.row_bits(glyph, row);
    while (row < glyph.height && y < pass.y_high) {
        // Rows alike one after another are one band of all their pixel rows.
        int32_t end = row + 1;
        int64_t y_end = y + s;
        uint64_t next = 0;
        while (end < glyph.height && (next = glyph.row_bits(glyph, end)) == bits) {
            ++end;
            y_end += s;
        }
        // The row's pixels from the current column on, that column's in bit 63.
        int64_t x = left;
        for (uint64_t rest = bits; rest != 0 && x < pass.x_high;) {
            const int64_t start = x;
            const bool lit = rest >> 63 != 0;
            for (; (rest >> 63 != 0) == lit; rest <<= 1) {
                x += s;
            }
            if (lit && x > pass.x_low) {
                pass.box(pass, start, y, x, y_end);
            }
        }
        row = end;
        y = y_end;
        bits = next;
    }
}

// A pass that writes to the buffer, skipping what lies off it.
Pass drawing(LowLevelRenderer& renderer, bool on) {
    return {fill_box, 0, 0, renderer.width, renderer.height, &renderer, on};
}

// The pen's next position. Positions are held to +-2^50: a glyph's box lies less than 2^47 from
// its pen (offsets up to 2^15 and 64 columns, times a scale below 2^31), so one whose pen is held
// lies off every 32-bit buffer and outside every measure, and the sums stay inside 64 bits (an
// advance with its spacing is below 2^32 * 2^31).
int64_t next_pen(int64_t pen, int64_t advance) {
    constexpr int64_t held = int64_t{1} << 50;
    return std::clamp<int64_t>(pen + advance, -held, held);
}

// The one walk of a text's characters, for drawing, the cells and measuring: with cells, each
// character's cell from its pen to the next pen (where that is further right), line_height * s
// rows from y, goes to the pass; without, each glyph's runs.
void walk(Pass& pass, const PlacedText& placed, bool cells) {
    const Face& face = placed.face;
    const int64_t s = placed.s;
    Text text = placed.text;
    for (int64_t pen = 0; !text.at_end();) {
        Glyph glyph;
        int32_t advance = 0;
        const bool drawn = face.next_glyph(face.font, text, glyph, advance);
        const int64_t next = next_pen(pen, (int64_t{advance} + placed.spacing) * s);
        const int64_t x = placed.x + pen;
        if (cells) {
            if (next > pen) {
                pass.box(pass, x, placed.y, placed.x + next, placed.y + face.line_height * s);
            }
        } else if (drawn) {
            for_each_run(pass, glyph, x + glyph.left * s, placed.y + glyph.top * s, s);
        }
        pen = next;
    }
}

}  // namespace

#ifndef LLR_COMPACT
void fill_glyph(LowLevelRenderer& renderer, int64_t left, int64_t top, const Glyph& glyph,
                int64_t s, bool on) {
    Pass pass = drawing(renderer, on);
    for_each_run(pass, glyph, left, top, s);
}
#endif

void draw(LowLevelRenderer& renderer, const PlacedText& text, bool on, bool opaque, bool glyphs) {
    if (opaque) {
        Pass cells = drawing(renderer, !on);
        walk(cells, text, true);
    }
    if (glyphs) {
        Pass lit = drawing(renderer, on);
        walk(lit, text, false);
    }
}

Extent measure(const PlacedText& text, bool from_origin) {
    Extent extent{unbounded, unbounded, -unbounded, -unbounded};
    Pass pass{add_box, from_origin ? 0 : -unbounded, -unbounded, unbounded, unbounded, &extent,
              false};
    walk(pass, text, false);
    return extent;
}

int32_t clamped(int64_t value, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

int32_t pinned(int64_t value) {
    return clamped(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

}  // namespace glyph_spans
