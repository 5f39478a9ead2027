/*
 * Draws a fixed table of pictures, each at two buffer sizes and in both colours, and reports one
 * line with a digest for each. Every picture starts from the same byte pattern in one static
 * buffer, and a drawing function receives a Canvas with the renderer, the colour and a second
 * digest for values it reads back. Both digests end in one number, so a changed pixel or a changed
 * measurement alters the line. Changing a call, a size or the start pattern changes the digests
 * too, so builds are comparable only with the same set.
 */
#include "picture_set.h"

#include <cstddef>
#include <utility>

#include "renderer/low_level_renderer.h"

namespace {

constexpr int32_t int32_max = 2147483647;
// Written as a subtraction because 2147483648 does not fit a 32-bit int, so it cannot simply be
// negated.
constexpr int32_t int32_min = -int32_max - 1;

// FNV-1a over bytes and numbers, the numbers taken byte by byte from the lowest, so that the
// digest is the same on every machine.
struct Digest {
    uint32_t value = 2166136261u;

    void add_byte(uint8_t byte) { value = (value ^ byte) * 16777619u; }
    void add(int32_t number) {
        // Shifting the unsigned form gives the same bytes for negative numbers everywhere. The
        // number 258 is added as 2, 1, 0, 0.
        const auto bits = static_cast<uint32_t>(number);
        for (int32_t shift = 0; shift < 32; shift += 8) {
            add_byte(static_cast<uint8_t>(bits >> shift));
        }
    }
    void add(TextSize size) {
        add(size.width);
        add(size.height);
    }
};

// What a picture draws with: the renderer, the colour and a digest for the values it reads back.
struct Canvas {
    // Canvas is passed by value, but its references still reach the caller's renderer and digest,
    // so readings are not lost with the copy.
    LowLevelRenderer& r;
    bool on;
    Digest& readings;
};

void pixels_and_runs(Canvas c) {
    // Starts and ends outside both buffer sizes: the first pixel is (-3, -1) and the last is (138,
    // 69).
    for (int32_t i = -3; i < 140; i += 3) {
        c.r.set_pixel(i, i / 2, c.on);
        c.r.set_pixel(i, c.r.height - 1 - i % 7, c.on);
    }
    c.r.set_row_run(-5, 200, 3, c.on);
    c.r.set_row_run(90, 7, 5, c.on);
    c.r.set_row_run(int32_min, int32_max, 9, c.on);
    for (int32_t x = 0; x < 64; x += 5) {
        c.r.set_row_run(x, x + x % 17, 12 + x / 5, c.on);
        // The start, 30 or more, lies below the end at 20, so these runs go upwards.
        c.r.set_column_run(x + 1, 30 + x % 9, 20, c.on);
    }
    c.r.set_column_run(100, int32_min, int32_max, c.on);
    c.r.set_column_run(-1, 0, 10, c.on);
    // The grid starts at -1, so what get_pixel answers outside the buffer is part of the digest.
    for (int32_t y = -1; y <= c.r.height; y += 5) {
        for (int32_t x = -1; x <= c.r.width; x += 7) {
            c.readings.add(c.r.get_pixel(x, y) ? 1 : 0);
        }
    }
}

void lines(Canvas c) {
    const int32_t cx = c.r.width / 2;
    const int32_t cy = c.r.height / 2;
    for (int32_t k = 0; k < 24; ++k) {
        // The remainders spread the end points around the centre: k = 0 gives (-75, -45) and k = 1
        // gives (-38, 8).
        const int32_t dx = (k * 37) % 150 - 75;
        const int32_t dy = (k * 53) % 90 - 45;
        c.r.draw_line(cx, cy, cx + dx, cy + dy, c.on);
    }
    c.r.draw_line(-40, 3, 300, 9, c.on);
    c.r.draw_line(5, -100, 12, 500, c.on);
    // The ends differ by 2^32 - 1 on each axis, which a 32-bit difference cannot hold.
    c.r.draw_line(int32_min, int32_min, int32_max, int32_max, c.on);
    c.r.draw_line(int32_max, 0, int32_min, 40, c.on);
    c.r.draw_line(7, 7, 7, 7, c.on);
}

void rectangles(Canvas c) {
    c.r.draw_rectangle(2, 2, 40, 20, c.on);
    c.r.draw_filled_rectangle(9, 30, 23, 17, c.on);
    c.r.draw_filled_rectangle(50, 5, -12, 30, c.on);
    c.r.draw_filled_rectangle(-10, 50, 200, 3, c.on);
    c.r.draw_rectangle(60, 10, 1, 1, c.on);
    c.r.draw_rectangle(int32_min, int32_min, int32_max, int32_max, c.on);
    c.r.invert_rectangle(20, 8, 57, 41);
    // x plus width passes the 32-bit limit here, so the right edge cannot be formed in int32_t.
    c.r.invert_rectangle(int32_max - 3, 0, 100, 100);
    c.r.invert_rectangle(-20, -20, 30, 30);
}

void rounded_rectangles(Canvas c) {
    c.r.draw_rounded_rectangle(1, 1, 60, 30, 8, c.on);
    c.r.draw_rounded_rectangle(20, 20, 90, 40, 100, c.on);
    c.r.draw_rounded_rectangle(70, 3, 9, 9, -2, c.on);
    c.r.draw_rounded_rectangle(-30, 40, 80, 50, 12, c.on);
    // Quadrant numbers run from -1 to 4 around one centre, and the radius grows from 1 to 21 so
    // that the arcs do not lie on each other.
    for (int32_t quadrant = -1; quadrant <= 4; ++quadrant) {
        c.r.draw_corner_arc(64, 32, 5 + 4 * quadrant, quadrant, c.on);
    }
    c.r.draw_corner_arc(0, 0, int32_max, 0, c.on);
}

void circles(Canvas c) {
    for (int32_t radius = 0; radius < 40; radius += 6) {
        // The centre moves right with the radius, so all these circles share their leftmost point,
        // (30, 30).
        c.r.draw_circle(30 + radius, 30, radius, c.on);
    }
    c.r.draw_filled_circle(90, 40, 21, c.on);
    c.r.draw_filled_circle(-5, 60, 17, c.on);
    c.r.draw_filled_circle(10, 10, 2, c.on);
    // The centre is inside the buffer and the outline is far beyond every edge, so no pixel should
    // change.
    c.r.draw_circle(50, 30, 1000, c.on);
    c.r.draw_filled_circle(0, 0, -1, c.on);
    c.r.draw_circle(int32_max, int32_max, int32_max, c.on);
}

void ellipses(Canvas c) {
    c.r.draw_ellipse(40, 30, 35, 12, c.on);
    c.r.draw_ellipse(70, 20, 5, 40, c.on);
    c.r.draw_ellipse(20, 50, -9, 6, c.on);
    c.r.draw_filled_ellipse(90, 45, 25, 9, c.on);
    c.r.draw_filled_ellipse(10, 10, 0, 8, c.on);
    c.r.draw_filled_ellipse(60, 60, -14, 5, c.on);
    c.r.draw_ellipse(64, 32, 3000, 2000, c.on);
    // The right end is int32_min + int32_max = -1, one column left of the buffer.
    c.r.draw_filled_ellipse(int32_min, 10, int32_max, 30, c.on);
}

void arcs(Canvas c) {
    const int32_t bounds[][2] = {{0, 90},     {45, 315}, {300, 30}, {-90, 90},
                                 {720, 1000}, {0, 360},  {17, 17},  {int32_min, int32_max}};
    int32_t radius = 4;
    // Each pair of bounds gets its own radius, 4 to 32, so one arc cannot hide another. The pairs
    // include descending, equal, negative and extreme bounds.
    for (const auto& b : bounds) {
        c.r.draw_arc(c.r.width / 2, c.r.height / 2, radius, b[0], b[1], c.on);
        radius += 4;
    }
    c.r.draw_arc(0, 0, 50, 10, 80, c.on);
}

// The shapes that cover most of the buffer first, then the others in the other colour over them.
void triangles(Canvas c) {
    c.r.draw_filled_triangle(-50, 10, 200, 20, 30, 300, c.on);
    c.r.draw_filled_triangle(int32_min, 0, int32_max, 30, 0, int32_max, c.on);
    c.r.draw_triangle(3, 3, 60, 10, 20, 55, !c.on);
    c.r.draw_filled_triangle(70, 2, 120, 30, 64, 60, !c.on);
    c.r.draw_filled_triangle(10, 40, 40, 40, 25, 62, !c.on);
    c.r.draw_filled_triangle(5, 5, 5, 5, 5, 5, !c.on);
    // Goes back to the first colour because its tip lies on the filled triangle from (70, 2),
    // (120, 30) and (64, 60).
    c.r.fill_bottom_flat_triangle(90, 35, 80, 60, 100, 60, c.on);
    c.r.fill_top_flat_triangle(40, 20, 55, 20, 47, 33, !c.on);
}

void polygons(Canvas c) {
    static const std::pair<int32_t, int32_t> star[] = {{32, 4},  {37, 19}, {52, 19}, {42, 34},
                                                       {47, 49}, {32, 39}, {17, 49}, {22, 34},
                                                       {12, 19}, {27, 19}};
    static const std::pair<int32_t, int32_t> hexagon[] = {{80, 10}, {100, 20}, {100, 40},
                                                          {80, 50}, {60, 40},  {60, 20}};
    static const std::pair<int32_t, int32_t> beyond[] = {
        {-100, -100}, {int32_max, 5}, {40, int32_max}, {int32_min, 30}};
    static const std::pair<int32_t, int32_t> corner[] = {{0, 40}, {30, 50}, {-10, 90}};
    c.r.draw_filled_polygon(beyond, 4, c.on);
    c.r.draw_polygon(beyond, 4, !c.on);
    c.r.draw_filled_polygon(hexagon, 6, !c.on);
    c.r.draw_polygon(star, 10, !c.on);
    // Takes three points from the middle of the star, starting at (37, 19).
    c.r.draw_filled_polygon(star + 1, 3, !c.on);
    // Only two points are passed, so this covers a polygon that is no more than one edge.
    c.r.draw_polygon(hexagon, 2, c.on);
    c.r.draw_filled_polygon(corner, 3, !c.on);
}

void bitmaps(Canvas c) {
    // An 11 x 6 arrow, two bytes a row.
    static const uint8_t arrow[] = {0x06, 0x00, 0x07, 0x00, 0xFF, 0xC0,
                                    0xFF, 0xE0, 0x07, 0x00, 0x06, 0x00};
    c.r.draw_bitmap(3, 2, arrow, 11, 6, c.on);
    c.r.draw_bitmap_opaque(20, 5, arrow, 11, 6, c.on);
    // The same bytes serve both formats. XBM puts the lowest bit of a byte leftmost, so the shape
    // comes out different from draw_bitmap's.
    c.r.draw_xbm(37, 9, arrow, 11, 6, c.on);
    c.r.draw_xbm_opaque(54, 13, arrow, 11, 6, c.on);
    c.r.draw_bitmap(-4, 30, arrow, 11, 6, c.on);
    c.r.draw_xbm_opaque(c.r.width - 5, c.r.height - 3, arrow, 11, 6, c.on);
    c.r.draw_bitmap_opaque(int32_max - 4, 0, arrow, 11, 6, c.on);
    c.r.draw_xbm(70, 40, arrow, 0, 6, c.on);
}

// Every font, every text call, cut at the edges, and what the measurements read. Text only
// lights pixels, so the cleared picture draws it over the inverted pattern.
void text(Canvas c) {
    if (!c.on) {
        c.r.invert_rectangle(0, 0, c.r.width, c.r.height);
    }
    int32_t y = -3;
    for (const NamedFont& font : built_in_fonts) {
        c.r.set_font(font.table);
        // The position and the last argument vary with y. The first font is drawn at (-5, -3), cut
        // by the corner, and the last argument goes through -1, 0 and 1 as y grows.
        c.r.draw_string(-2 + y % 5, y, "Fox 0Oo 1lI |}~", (y / 5) % 3 - 1);
        c.readings.add(c.r.measure_string("Wag 9 ", 1));
        c.readings.add(c.r.measure_string_scaled("jq", 3, -1));
        y += 5;
    }
    c.r.set_font(font_5x5);
    c.r.draw_char_vcol(100, 2, 'Q');
    c.r.draw_char_scaled(80, 30, 'G', 3);
    c.r.draw_char_scaled(c.r.width - 9, 50, '&', 2);
    c.r.draw_string_scaled(2, 40, "Hi 42", 2, 1);
    // The literal is split because c is a hex digit and would otherwise be read as part of the
    // \x7f escape.
    c.r.draw_string_scaled(-7, 54,
                           "ab\x80\x7f"
                           "c",
                           1, -2);
    c.r.draw_string_scaled(30, 10, "XL", 9, 0);
    c.r.draw_string(int32_max - 20, 5, "far", 3);
    c.readings.add(c.r.measure_string("", 0));
    // The limits are passed so that the handling of a size too large for 32 bits is digested as
    // well.
    c.readings.add(c.r.measure_string_scaled("big", int32_max, int32_max));
}

struct Picture {
    const char* name;
    void (*draw)(Canvas);
};

// The names go into the reported lines, which report_picture_digests builds in 96 bytes, so a new
// name must leave room for the rest.
constexpr Picture pictures[] = {
    {"pixels_and_runs", pixels_and_runs},
    {"lines", lines},
    {"rectangles", rectangles},
    {"rounded_rectangles", rounded_rectangles},
    {"circles", circles},
    {"ellipses", ellipses},
    {"arcs", arcs},
    {"triangles", triangles},
    {"polygons", polygons},
    {"bitmaps", bitmaps},
    {"text", text},
};

struct BufferSize {
    int32_t width;
    int32_t height;
};

// Rows of whole bytes, and rows that start inside bytes.
constexpr BufferSize sizes[] = {{128, 64}, {101, 67}};

// Holds the larger width times the larger height. The two sizes need 1024 and 846 of these 1073
// bytes; a new size must fit too.
uint8_t frame[128 * 67 / 8 + 1];

// The buffer as it is before each picture: a pattern, so that clearing shows too.
void fill_pattern(size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) {
        // The factor is odd, so 256 bytes in a row all differ before the pattern repeats; it
        // begins 11, 48, 85.
        frame[i] = static_cast<uint8_t>(i * 37 + 11);
    }
}

// Appends text to a line, returning its end.
char* append(char* at, const char* text) {
    while (*text != '\0') {
        *at++ = *text++;
    }
    *at = '\0';
    // Points at the terminating zero, so the next append overwrites it. No length is checked; the
    // caller provides the room.
    return at;
}

char* append_decimal(char* at, int32_t value) {
    char digits[12];
    int32_t n = 0;
    auto rest = static_cast<uint32_t>(value);
    // Digits come out lowest first and are copied back in reverse: 128 is stored as 8, 2, 1.
    // Testing at the end lets 0 still give one digit.
    do {
        digits[n++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (n > 0) {
        *at++ = digits[--n];
    }
    *at = '\0';
    return at;
}

char* append_hex(char* at, uint32_t value) {
    // Goes from the highest four bits down and keeps leading zeros, so a digest is always eight
    // characters.
    for (int32_t shift = 28; shift >= 0; shift -= 4) {
        *at++ = "0123456789abcdef"[(value >> shift) & 0xFu];
    }
    *at = '\0';
    return at;
}

}  // namespace

// Returns the number of lines written, 11 pictures by 2 sizes by 2 colours, or 44. The frame is
// reused for the next picture, so the sink has to use its bytes during the call.
int32_t report_picture_digests(void (*write_line)(const char* line), const PictureSink& keep) {
    int32_t count = 0;
    for (const Picture& picture : pictures) {
        for (const BufferSize& size : sizes) {
            for (const bool on : {true, false}) {
                const auto bytes = (static_cast<size_t>(size.width) * size.height + 7) / 8;
                fill_pattern(bytes);
                LowLevelRenderer renderer(frame, size.width, size.height);
                Digest readings;
                picture.draw(Canvas{renderer, on, readings});
                Digest digest;
                for (size_t i = 0; i < bytes; ++i) {
                    digest.add_byte(frame[i]);
                }
                // Added after the pixels, so a wrong get_pixel or measurement changes the line
                // even if the picture is right.
                digest.add(static_cast<int32_t>(readings.value));
                char line[96];
                char* at = append(line, picture.name);
                at = append(at, " ");
                at = append_decimal(at, size.width);
                at = append(at, "x");
                at = append_decimal(at, size.height);
                at = append(at, on ? " lit " : " cleared ");
                at = append_hex(at, digest.value);
                // The sink gets the line without its newline, so it can serve as a name; a null
                // function pointer skips this step.
                if (keep.keep != nullptr) {
                    *at = '\0';
                    keep.keep(keep.context, line, frame, size.width, size.height);
                }
                // at still marks the end of the digest, so the newline lands right after it.
                append(at, "\n");
                write_line(line);
                ++count;
            }
        }
    }
    return count;
}
