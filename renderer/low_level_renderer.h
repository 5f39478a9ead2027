// LowLevelRenderer: draws into a caller-owned, packed one-bit-per-pixel buffer.
//
// Pixel (x, y) has the index i = y * width + x and lives in byte i / 8 under the
// mask 0x80 >> (i % 8). Rows are not padded: with a width that is not a multiple
// of 8, a row ends inside a byte and the next row continues at its next bit.
//
// Every shape changes exactly the pixels that set_pixel would change for its points,
// so pixels outside the buffer are dropped and any coordinate is allowed. The flag
// `on` lights (true) or clears (false) what a shape covers. Nothing is allocated,
// nothing is reported, and no argument is rejected: zero and negative sizes are
// drawn by the same formulas as positive ones.
//
// Cost: every call is bounded by what it can reach on the buffer, not by the size of its
// shape; each operation's bound is stated beside it (W and H are the buffer's width and height).
// A call whose shape misses the buffer costs about its box test, whatever its arguments.
//
// Every operation has a form that takes plain pointers and allocates nothing. The forms that take
// a std::string or a PointList are conveniences for hosted programs and call the same code;
// firmware that defines LLR_NO_CONTAINER_FORMS before including this header (or for the whole
// build) leaves them out, and with them <string> and <vector>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#ifndef LLR_NO_CONTAINER_FORMS
#include <string>
#include <vector>
#endif

#include "font_table.h"

#ifndef LLR_NO_CONTAINER_FORMS
// The vertices of a polygon in order; the closing edge back to vertex 0 is implicit.
using PointList = std::vector<std::pair<int32_t, int32_t>>;
#endif

// The width and height in pixels of a measured text.
struct TextSize {
    int32_t width;
    int32_t height;
};

class LowLevelRenderer {
  public:
    uint8_t* buffer;
    int32_t width;
    int32_t height;
    const FontTable* font;

    // Binds the buffer as it is: nothing is read, cleared or checked. Text is drawn in
    // font_acme_5_outlines until set_font picks another table.
    LowLevelRenderer(uint8_t* bits, int32_t buffer_width, int32_t buffer_height);

    void set_font(const FontTable* table) { font = table; }
    void set_font(const FontTable& table) { font = &table; }

    // Lights (on = true) or clears one pixel; a pixel outside the buffer is dropped. Cost: O(1).
    void set_pixel(int32_t x, int32_t y, bool on) {
        if (x < 0 || x >= width || y < 0 || y >= height) {
            return;
        }
        // Inside the buffer the index is never negative, so it is worked out unsigned: the
        // byte and the bit are then a plain shift and mask.
        const uint32_t i =
            static_cast<uint32_t>(y) * static_cast<uint32_t>(width) + static_cast<uint32_t>(x);
        const uint8_t mask = static_cast<uint8_t>(0x80u >> (i % 8));
        if (on) {
            buffer[i / 8] |= mask;
        } else {
            buffer[i / 8] &= static_cast<uint8_t>(~mask);
        }
    }

    // Whether pixel (x, y) is lit; a pixel outside the buffer reads dark.
    bool get_pixel(int32_t x, int32_t y) const {
        if (x < 0 || x >= width || y < 0 || y >= height) {
            return false;
        }
        const uint32_t i =
            static_cast<uint32_t>(y) * static_cast<uint32_t>(width) + static_cast<uint32_t>(x);
        return (buffer[i / 8] & (0x80u >> (i % 8))) != 0;
    }

    // Sets or clears the pixels x0 to x1 of row y, or y0 to y1 of column x (in either order,
    // both ends included), exactly as set_pixel would one by one, a byte at a time. Both are
    // cut to the buffer first, so a run beside it costs nothing. Cost: O(W / 8), O(H).
    void set_row_run(int32_t x0, int32_t x1, int32_t y, bool on);
    void set_column_run(int32_t x, int32_t y0, int32_t y1, bool on);

    // --- Lines and rectangles ---
    // A line covers both end points and the 8-connected pixels between them. Where the
    // ideal line passes exactly between two pixels the step towards the end point is
    // taken, so (x0, y0) to (x1, y1) and the same line drawn backwards can differ.
    // A rectangle's box runs from (x, y) to (x + w - 1, y + h - 1); the outline is its
    // four edges as lines, the fill its rows y to y + h - 1 (none when h <= 0).
    // Cost: a line O(max(W, H)), the pixels it crosses on the buffer; the outline four lines; the
    // fill O(H * W / 8), its rows on the buffer.
    void draw_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool on);
    void draw_rectangle(int32_t x, int32_t y, int32_t w, int32_t h, bool on);
    void draw_filled_rectangle(int32_t x, int32_t y, int32_t w, int32_t h, bool on);

    // Flips every pixel (px, py) of the buffer with x <= px < x + width and
    // y <= py < y + height, the box worked out in 64 bits; nothing when width or height <= 0.
    void invert_rectangle(int32_t x, int32_t y, int32_t width, int32_t height);

    // --- Bitmaps ---
    // A one-bit image of width x height pixels with its top-left corner at (x, y). Each image
    // row starts on a byte of its own, (width + 7) / 8 bytes a row, so rows holds
    // height * ((width + 7) / 8) bytes; the padding bits are never drawn. A 1 bit is an image
    // pixel: draw_bitmap and draw_xbm write `on` there and leave the rest of the box as it is;
    // the _opaque forms also write !on where the image has a 0 bit. draw_bitmap takes the
    // layout of a binary PBM file, the leftmost pixel in the most significant bit of a byte;
    // draw_xbm that of XBM data, the leftmost pixel in the least significant bit. The image is
    // cut to the buffer at every edge, any position is allowed, and a width or height <= 0
    // draws nothing and reads nothing.
    void draw_bitmap(int32_t x, int32_t y, const uint8_t* rows, int32_t width, int32_t height,
                     bool on);
    void draw_bitmap_opaque(int32_t x, int32_t y, const uint8_t* rows, int32_t width,
                            int32_t height, bool on);
    void draw_xbm(int32_t x, int32_t y, const uint8_t* rows, int32_t width, int32_t height,
                  bool on);
    void draw_xbm_opaque(int32_t x, int32_t y, const uint8_t* rows, int32_t width, int32_t height,
                         bool on);

    // --- Rounded rectangles ---
    // The box of draw_rectangle with quarter-circle corners of radius r, clamped to
    // 0 .. min(w, h) / 2. A corner arc is one quarter of draw_circle's outline around
    // (cx, cy); quadrants: 0 bottom-right, 1 top-right, 2 top-left, 3 bottom-left (y
    // grows downwards); any other code draws nothing.
    // Cost: O(W + H) steps for each corner, O(W + H) for the edges.
    void draw_rounded_rectangle(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, bool on);
    void draw_corner_arc(int32_t cx, int32_t cy, int32_t r, int32_t quadrant, bool on);

    // --- Circles ---
    // The outline is the integer midpoint circle of radius r; the disc holds every pixel
    // within distance r of the centre, the boundary included. A negative r draws nothing.
    // Cost: the outline O(W + H), the steps whose rows or columns cross the buffer; the disc
    // O(H * W / 8), its rows on the buffer.
    void draw_circle(int32_t cx, int32_t cy, int32_t r, bool on);
    void draw_filled_circle(int32_t cx, int32_t cy, int32_t r, bool on);

    // --- Ellipses ---
    // Axis-aligned, half-axes rx and ry. The fill is found row by row on its own, so it
    // is not the outline filled in: some outline pixels lie outside it.
    // Cost: the outline O(W + H), the steps whose columns or rows cross the buffer; the fill
    // O(H * W / 8) for its rows on the buffer, plus O(sqrt(|rx|)) rows before them when rx < 0.
    void draw_ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, bool on);
    void draw_filled_ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, bool on);

    // --- Arcs ---
    // The points of draw_circle's outline whose angle lies between start and end, in
    // whole degrees, clockwise on screen (0 points right, 90 down), both ends included.
    // Both angles are first reduced to 0 .. 359, so an arc from 0 to 360 is just the
    // points at 0 degrees; a start above the end wraps through 0.
    // Cost: O(W + H) steps, as the circle's outline, with an angle test (atan2) only for the
    // points in the octants that hold a bound and not on an axis or a diagonal.
    void draw_arc(int32_t cx, int32_t cy, int32_t r, int32_t start, int32_t end, bool on);

    // --- Triangles ---
    // The outline is the three edges as lines, (1)-(2), (2)-(3), (3)-(1). The fill sorts
    // the vertices by y and fills rows between two single-precision span ends, so its
    // edges need not match the outline's. A triangle whose two upper vertices share a
    // row leaves that row unfilled; three vertices on one row fill only the first vertex.
    // Cost: the outline three lines; a fill O(H * W / 8) for its rows on the buffer, plus a few
    // steps for each binade its span ends pass through in the rows before the buffer.
    void draw_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                       bool on);
    void draw_filled_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                              int32_t y3, bool on);
    // Apex (x1, y1) above the flat bottom edge (x2, y2)-(x3, y3); fills rows y1 to y2.
    void fill_bottom_flat_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                                   int32_t y3, bool on);
    // Flat top edge (x1, y1)-(x2, y2) above the apex (x3, y3); fills rows y3 up to y1 + 1.
    void fill_top_flat_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                                int32_t y3, bool on);

    // --- Polygons ---
    // A closed outline, and a fan of filled triangles around vertex 0 (so a concave
    // polygon fills the union of the fan's triangles). Fewer than three vertices draw
    // nothing. Cost: one line, or one filled triangle, for each vertex. The vertices are the
    // count pairs from points on (a static const array, say); points is not read when count < 3.
    void draw_polygon(const std::pair<int32_t, int32_t>* points, size_t count, bool on);
    void draw_filled_polygon(const std::pair<int32_t, int32_t>* points, size_t count, bool on);
#ifndef LLR_NO_CONTAINER_FORMS
    void draw_polygon(const PointList& points, bool on);
    void draw_filled_polygon(const PointList& points, bool on);
#endif

    // --- Text ---
    // Glyphs of the current font (6 x 8 cells, top-left corner at (x, y)). These calls only
    // light pixels; the overloads below with `on` also clear, and fonts of any size are drawn by
    // draw_text in text/font.h. Codes outside 32 to 127 (characters are taken as signed) draw
    // nothing but still take their place.
    void draw_char_vcol(int32_t x, int32_t y, char c);
    // Character i at x + i * (6 + spacing), up to the first NUL.
    void draw_string(int32_t x, int32_t y, const char* text, int32_t spacing);
#ifndef LLR_NO_CONTAINER_FORMS
    // The same for a std::string, whose length counts, NULs included.
    void draw_string(int32_t x, int32_t y, const std::string& text, int32_t spacing);
#endif
    // Every glyph bit becomes a scale x scale block; a scale below 1 counts as 1.
    // Cost: for each character, its rows on the buffer, each run of lit cells one filled span.
    void draw_char_scaled(int32_t x, int32_t y, char c, int32_t scale);
    // Stops at the first NUL; character i at x + i * (spacing + 6) * scale.
    void draw_string_scaled(int32_t x, int32_t y, const char* text, int32_t scale, int32_t spacing);
    // The same texts written `on`: lit (true, as the calls above) or cleared (false). The _opaque
    // forms first write !on over each character's cell, from its position to the next one's (the
    // advance, nothing when it is 0 or less) and 8 * scale rows tall, then its glyph `on`.
    // Cost: for each character, the runs of lit cells in its rows as filled rectangles.
    void draw_string(int32_t x, int32_t y, const char* text, int32_t spacing, bool on);
    void draw_string_opaque(int32_t x, int32_t y, const char* text, int32_t spacing, bool on);
#ifndef LLR_NO_CONTAINER_FORMS
    void draw_string(int32_t x, int32_t y, const std::string& text, int32_t spacing, bool on);
    void draw_string_opaque(int32_t x, int32_t y, const std::string& text, int32_t spacing,
                            bool on);
#endif
    void draw_string_scaled(int32_t x, int32_t y, const char* text, int32_t scale, int32_t spacing,
                            bool on);
    void draw_string_scaled_opaque(int32_t x, int32_t y, const char* text, int32_t scale,
                                   int32_t spacing, bool on);

    // --- Measuring text ---
    // The box that the same draw call at (x, y) lights in the current font, with the buffer
    // large enough: from (x, y) to the rightmost column and the lowest row that any glyph
    // lights, both included, so a text drawn at (x, y) covers x to x + width - 1 and y to
    // y + height - 1. Only lit pixels end the box: blank columns right of the last lit one
    // (a glyph's own blank right edge among them), blank rows below the lowest lit one, blank
    // glyphs at the end (the space, code 127, codes outside 32 to 127) and the spacing after
    // the last glyph add nothing, and a text that lights nothing measures 0 x 0. Blank
    // columns and rows at the left or top of the first glyph count, since the box starts at
    // (x, y); pixels that a negative spacing puts left of x do not. The text is read as its
    // draw call reads it (a const char* up to the first NUL, a std::string whole, NULs included;
    // for measure_string_scaled a scale below 1 counts as 1). Sizes beyond the 32-bit range are
    // pinned to its largest value.
    TextSize measure_string(const char* text, int32_t spacing) const;
#ifndef LLR_NO_CONTAINER_FORMS
    TextSize measure_string(const std::string& text, int32_t spacing) const;
#endif
    TextSize measure_string_scaled(const char* text, int32_t scale, int32_t spacing) const;
};
