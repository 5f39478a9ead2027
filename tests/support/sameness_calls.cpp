/*
 * Computes a digest for each pairing of a drawing operation with a buffer size, so that two builds
 * of the renderer can be compared by their digests alone. Each group seeds its own generator from
 * the operation's name and the size, fills a buffer with noise and makes a fixed number of random
 * calls. The whole buffer is folded into the digest after every call. All choices in a group come
 * from one generator, so adding, removing or moving a single draw changes everything after it and
 * with it the digest.
 */
#include "sameness_calls.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "renderer/low_level_renderer.h"

namespace {

// splitmix64: the same numbers on every compiler and library, unlike the standard
// distributions, so the digests do not depend on the platform.
class SeededRandom {
  public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}

    // Advances the state by a fixed odd step and then mixes a copy of it. The arithmetic is
    // unsigned, so it wraps modulo 2^64 by definition.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    // Inclusive at both ends.
    int32_t between(int32_t low, int32_t high) {
        // Needs low <= high; with high = low - 1 the span would be 0 and the remainder undefined.
        // The difference is taken in 64 bits because it can exceed int32_t. For between(-3, 7) the
        // span is 11.
        const uint64_t span = static_cast<uint64_t>(int64_t{high} - low) + 1;
        return static_cast<int32_t>(low + static_cast<int64_t>(next() % span));
    }

    // percent(5) is true for the rolls 0 to 4, so 0 is never true and 100 always is.
    bool percent(int32_t chance) { return between(0, 99) < chance; }
    bool coin() { return (next() & 1) != 0; }

  private:
    uint64_t state_;
};

// Keeps the size exactly as the renderer gets it, which may be zero or negative. The along_
// methods raise a side to at least 1, so the ranges derived from it stay the right way round: 7 x
// -3 counts as 7 by 1.
struct Area {
    int32_t width;
    int32_t height;
    int32_t along_x() const { return std::max(width, 1); }
    int32_t along_y() const { return std::max(height, 1); }
    int32_t larger() const { return std::max(along_x(), along_y()); }
};

// A coordinate on an axis of `size` pixels: mostly on the buffer or just beside it, sometimes a
// few buffer sizes away on either side, now and then up to `far` away.
int32_t coordinate(SeededRandom& rng, int32_t size, int32_t far) {
    // One roll splits the calls 75, 18 and 7 percent. On an axis of 400 pixels the first range is
    // -104 to 504 and the second -1240 to 1640.
    const int32_t roll = rng.between(0, 99);
    if (roll < 75) {
        return rng.between(-size / 4 - 4, size + size / 4 + 4);
    }
    if (roll < 93) {
        return rng.between(-3 * size - 40, 4 * size + 40);
    }
    // Starts at half of `far`, so this branch gives really distant points; the coin then picks the
    // side.
    const int32_t distance = rng.between(far / 2, far);
    return rng.coin() ? distance : -distance;
}

int32_t x_coordinate(SeededRandom& rng, Area area, int32_t far) {
    return coordinate(rng, area.along_x(), far);
}

int32_t y_coordinate(SeededRandom& rng, Area area, int32_t far) {
    return coordinate(rng, area.along_y(), far);
}

// A width or height around the buffer's own, zero and negative ones included.
int32_t side(SeededRandom& rng, int32_t size) {
    // For a size of 8 this gives -12 to 20, and the wider range below gives -44 to 44.
    if (rng.percent(80)) {
        return rng.between(-size / 2 - 8, size + size / 2 + 8);
    }
    return rng.between(-3 * size - 20, 3 * size + 20);
}

constexpr int32_t far_away = 1000000;
// Shapes that walk the whole of their edges or rows stay nearer, so that the plain renderer
// still draws them in reasonable time.
constexpr int32_t far_for_outlines = 3000;
constexpr int32_t far_for_fills = 1500;

void random_pixel(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    if (rng.percent(5)) {
        // At the ends of int32_t, a bounds check that did arithmetic before comparing would
        // overflow. Each coordinate picks its own entry, so an extreme can also meet -1 or 0.
        const int32_t extremes[] = {std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max(), -1, 0};
        r.set_pixel(extremes[rng.between(0, 3)], extremes[rng.between(0, 3)], on);
        return;
    }
    r.set_pixel(x_coordinate(rng, area, far_away), y_coordinate(rng, area, far_away), on);
}

// Lines of every slope, and many horizontal and vertical ones, which the fills are made of:
// short and long, on the buffer, across its edges and beside it, up to the longest run a line
// may have (a difference just below 2^29).
void random_line(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    const int32_t x0 = x_coordinate(rng, area, far_away);
    const int32_t y0 = y_coordinate(rng, area, far_away);
    const int32_t reach_x = 3 * area.along_x() + 40;
    const int32_t reach_y = 3 * area.along_y() + 40;
    const int32_t long_run = 1 << 20;
    // Added to a start of at most 1,000,000 in size, this stays well inside int32_t.
    const int32_t longest_run = (1 << 29) - 1;
    // Out of 200 rolls, 70 give any slope, 50 short horizontal and 50 short vertical lines, 14
    // long ones on each axis, and one each the longest run.
    const int32_t roll = rng.between(0, 199);
    // The end starts out equal to the start, so a branch that moves one coordinate gives an
    // exactly horizontal or vertical line.
    int32_t x1 = x0;
    int32_t y1 = y0;
    if (roll < 70) {
        x1 = x0 + rng.between(-reach_x, reach_x);
        y1 = y0 + rng.between(-reach_y, reach_y);
    } else if (roll < 120) {
        x1 = x0 + rng.between(-reach_x, reach_x);
    } else if (roll < 170) {
        y1 = y0 + rng.between(-reach_y, reach_y);
    } else if (roll < 184) {
        x1 = x0 + rng.between(-long_run, long_run);
    } else if (roll < 198) {
        y1 = y0 + rng.between(-long_run, long_run);
    } else if (roll < 199) {
        x1 = x0 + (rng.coin() ? longest_run : -longest_run);
    } else {
        y1 = y0 + (rng.coin() ? longest_run : -longest_run);
    }
    r.draw_line(x0, y0, x1, y1, on);
}

void random_rectangle(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    r.draw_rectangle(x_coordinate(rng, area, far_away), y_coordinate(rng, area, far_away),
                     side(rng, area.along_x()), side(rng, area.along_y()), on);
}

void random_filled_rectangle(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    r.draw_filled_rectangle(x_coordinate(rng, area, far_away), y_coordinate(rng, area, far_away),
                            side(rng, area.along_x()), side(rng, area.along_y()), on);
}

void random_rounded_rectangle(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    const int32_t x = x_coordinate(rng, area, far_away);
    const int32_t y = y_coordinate(rng, area, far_away);
    const int32_t w = side(rng, area.along_x());
    const int32_t h = side(rng, area.along_y());
    // The radius runs from negative to beyond half the longer side, and the rectangle itself may
    // be smaller still, so radii too large for it occur as well.
    r.draw_rounded_rectangle(x, y, w, h, rng.between(-5, area.larger() / 2 + 10), on);
}

void random_corner_arc(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    const int32_t cx = x_coordinate(rng, area, far_away);
    const int32_t cy = y_coordinate(rng, area, far_away);
    r.draw_corner_arc(cx, cy, rng.between(-3, area.larger() + 20), rng.between(-1, 4), on);
}

void random_circle(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    const int32_t cx = x_coordinate(rng, area, far_away);
    const int32_t cy = y_coordinate(rng, area, far_away);
    // Most circles are in proportion to the buffer, up to radius 820 on 400 x 300. The other 5
    // percent ignore its size and go up to 5000.
    const int32_t radius =
        rng.percent(95) ? rng.between(-3, 2 * area.larger() + 20) : rng.between(0, 5000);
    r.draw_circle(cx, cy, radius, on);
}

void random_filled_circle(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    const int32_t cx = x_coordinate(rng, area, far_away);
    const int32_t cy = y_coordinate(rng, area, far_away);
    // The cap keeps the radius to 160 at most, because the work of a fill grows with the square of
    // the radius.
    r.draw_filled_circle(cx, cy, rng.between(-3, std::min(area.larger(), 150) + 10), on);
}

// Half-axes around the buffer's size, now and then zero, sometimes near the largest whose
// squares fit 32 bits.
int32_t half_axis(SeededRandom& rng, Area area) {
    // Zero gets 8 percent of its own, since it would seldom come up in the wide ranges below.
    const int32_t roll = rng.between(0, 99);
    if (roll < 8) {
        return 0;
    }
    if (roll < 97) {
        return rng.between(-10, 2 * area.larger() + 20);
    }
    // 46340 squared is 2,147,395,600 and fits int32_t; 46341 squared does not.
    return rng.between(-46340, 46340);
}

void random_ellipse(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    const int32_t cx = x_coordinate(rng, area, far_away);
    const int32_t cy = y_coordinate(rng, area, far_away);
    const int32_t rx = half_axis(rng, area);
    r.draw_ellipse(cx, cy, rx, half_axis(rng, area), on);
}

// The filled ellipse needs rx^2 * ry^2 to fit 32 bits: |rx * ry| at most 46340.
void random_filled_ellipse(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    const int32_t cx = x_coordinate(rng, area, far_away);
    const int32_t cy = y_coordinate(rng, area, far_away);
    const int32_t rx = rng.between(-10, area.larger() + 20);
    int32_t ry = rng.between(-10, area.larger() + 20);
    const int32_t largest_product = 46340;
    // Shrinks ry and keeps its sign. With rx = 200 and ry = -300 the product 60000 is too large,
    // so ry becomes -(46340 / 200) = -231. Only the 400 x 300 buffer gets this far: the next
    // longest side, 121, allows at most 141 * 141 = 19881.
    if (rx != 0 && std::abs(rx) * int64_t{std::abs(ry)} > largest_product) {
        ry = (ry < 0 ? -1 : 1) * (largest_product / std::abs(rx));
    }
    r.draw_filled_ellipse(cx, cy, rx, ry, on);
}

int32_t angle(SeededRandom& rng) {
    if (rng.percent(90)) {
        // Covers more than two full turns in either direction, so angles outside 0 to 359 are
        // common.
        return rng.between(-800, 800);
    }
    const int32_t special[] = {std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max(),
                               0,
                               45,
                               90,
                               180,
                               270,
                               315,
                               359,
                               360,
                               -360,
                               720};
    // The upper bound is the last index of the twelve entries and must follow the list.
    return special[rng.between(0, 11)];
}

void random_arc(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    const int32_t cx = x_coordinate(rng, area, far_away);
    const int32_t cy = y_coordinate(rng, area, far_away);
    const int32_t radius = rng.between(-2, area.larger() + 20);
    // The start is drawn in its own statement because C++ leaves open the order in which arguments
    // are evaluated, and the two angles would otherwise be able to swap.
    const int32_t start = angle(rng);
    r.draw_arc(cx, cy, radius, start, angle(rng), on);
}

void random_triangle(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    // Holds x and y in turn, so even indices are columns and odd ones rows.
    int32_t v[6];
    for (int32_t i = 0; i < 6; i += 2) {
        v[i] = x_coordinate(rng, area, far_for_outlines);
        v[i + 1] = y_coordinate(rng, area, far_for_outlines);
    }
    r.draw_triangle(v[0], v[1], v[2], v[3], v[4], v[5], on);
}

// Two of the vertices share a row now and then, so that every branch of the fill is taken.
void random_filled_triangle(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    int32_t v[6];
    for (int32_t i = 0; i < 6; i += 2) {
        v[i] = x_coordinate(rng, area, far_for_fills);
        v[i + 1] = y_coordinate(rng, area, far_for_fills);
    }
    if (rng.percent(25)) {
        // 2 * n + 1 picks one of the row indices 1, 3 and 5. Both picks can be the same, which
        // changes nothing, so about one triangle in six gets a forced shared row.
        const int32_t from = 2 * rng.between(0, 2) + 1;
        const int32_t to = 2 * rng.between(0, 2) + 1;
        v[to] = v[from];
    }
    r.draw_filled_triangle(v[0], v[1], v[2], v[3], v[4], v[5], on);
}

// The three columns and two rows handed to a fill worker: the upper row is the apex of a flat
// bottom or the flat top edge, and the lower row lies a little above it now and then.
struct FlatFill {
    int32_t x1, x2, x3, upper, lower;
};

FlatFill random_flat_fill(SeededRandom& rng, Area area) {
    FlatFill fill{};
    fill.x1 = x_coordinate(rng, area, far_for_fills);
    fill.upper = y_coordinate(rng, area, far_for_fills);
    fill.x2 = x_coordinate(rng, area, far_for_fills);
    fill.x3 = x_coordinate(rng, area, far_for_fills);
    // Measured from the upper row, so the height of the fill stays near the buffer's: from -4 to
    // 610 on a height of 300.
    fill.lower = fill.upper + rng.between(-4, 2 * area.along_y() + 10);
    return fill;
}

void random_bottom_flat_fill(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    const FlatFill f = random_flat_fill(rng, area);
    // The first vertex is the apex, and the other two share the lower row, as a flat bottom
    // requires.
    r.fill_bottom_flat_triangle(f.x1, f.upper, f.x2, f.lower, f.x3, f.lower, on);
}

void random_top_flat_fill(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    const FlatFill f = random_flat_fill(rng, area);
    // The mirror case: the first two vertices share the upper row and the third is the apex below.
    r.fill_top_flat_triangle(f.x1, f.upper, f.x2, f.upper, f.x3, f.lower, on);
}

PointList random_points(SeededRandom& rng, Area area, int32_t far) {
    // From 0 to 9 points, so lists too short to enclose anything are drawn too.
    PointList points(static_cast<size_t>(rng.between(0, 9)));
    for (auto& p : points) {
        // Values in braces are evaluated from left to right, so x is always drawn before y.
        p = {x_coordinate(rng, area, far), y_coordinate(rng, area, far)};
    }
    // Closes some polygons explicitly by repeating the first point. Requiring more than 3 points
    // leaves at least three drawn on their own.
    if (points.size() > 3 && rng.percent(15)) {
        points.back() = points.front();
    }
    return points;
}

void random_polygon(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    r.draw_polygon(random_points(rng, area, far_for_outlines), on);
}

void random_filled_polygon(LowLevelRenderer& r, SeededRandom& rng, Area area, bool on) {
    r.draw_filled_polygon(random_points(rng, area, far_for_fills), on);
}

const FontTable* random_font(SeededRandom& rng) {
    const FontTable* fonts[] = {
        &font_5x5,     &font_7linedigital,    &font_BMplain, &font_Blokus,   &font_HISKYF21,
        &font_Minimum, &font_SUPERDIG,        &font_aztech,  &font_crackers, &font_haiku,
        &font_sloth,   &font_acme_5_outlines, &font_zxpix};
    // The upper bound is the last index of the thirteen fonts. A new font needs a larger bound,
    // and that changes the digests of the text operations.
    return fonts[rng.between(0, 12)];
}

// Mostly printable characters, with control codes, bytes above 127 and now and then a NUL.
char random_character(SeededRandom& rng, bool allow_nul) {
    // 75 percent are codes 32 to 127 and 10 percent are NUL where allowed. Where it is not, those
    // rolls fall through to the last line, whose range starts at 1 and so never yields a NUL.
    const int32_t roll = rng.between(0, 99);
    if (roll < 75) {
        return static_cast<char>(rng.between(32, 127));
    }
    if (roll < 85 && allow_nul) {
        return '\0';
    }
    return static_cast<char>(rng.between(1, 255));
}

std::string random_text(SeededRandom& rng, bool allow_nul) {
    // Lengths from 0 to 24, so empty texts are drawn as well.
    std::string text(static_cast<size_t>(rng.between(0, 24)), ' ');
    for (char& c : text) {
        c = random_character(rng, allow_nul);
    }
    return text;
}

int32_t scale(SeededRandom& rng) {
    // Zero and negative scales are part of the usual range; the rare large ones make single glyphs
    // wider than the small buffers.
    return rng.percent(95) ? rng.between(-3, 7) : rng.between(8, 40);
}

// The last parameter has no name because text calls take no on or off. It stays in the signature
// so that the function fits the table of operations.
void random_char(LowLevelRenderer& r, SeededRandom& rng, Area area, bool) {
    r.set_font(random_font(rng));
    const int32_t x = x_coordinate(rng, area, far_away);
    const int32_t y = y_coordinate(rng, area, far_away);
    r.draw_char_vcol(x, y, random_character(rng, true));
}

void random_string(LowLevelRenderer& r, SeededRandom& rng, Area area, bool) {
    r.set_font(random_font(rng));
    const int32_t x = x_coordinate(rng, area, far_away);
    const int32_t y = y_coordinate(rng, area, far_away);
    const std::string text = random_text(rng, true);
    r.draw_string(x, y, text, rng.between(-8, 4));
}

void random_scaled_char(LowLevelRenderer& r, SeededRandom& rng, Area area, bool) {
    r.set_font(random_font(rng));
    const int32_t x = x_coordinate(rng, area, far_away);
    const int32_t y = y_coordinate(rng, area, far_away);
    const char c = random_character(rng, true);
    r.draw_char_scaled(x, y, c, scale(rng));
}

void random_scaled_string(LowLevelRenderer& r, SeededRandom& rng, Area area, bool) {
    r.set_font(random_font(rng));
    const int32_t x = x_coordinate(rng, area, far_away);
    const int32_t y = y_coordinate(rng, area, far_away);
    // No NULs here, because the text is passed as a C string and would end at the first one.
    const std::string text = random_text(rng, false);
    const int32_t s = rng.between(-2, 6);
    r.draw_string_scaled(x, y, text.c_str(), s, rng.between(-7, 3));
}

// The name is more than a label: it goes into the seed, so renaming an entry changes its calls and
// its digest.
struct Operation {
    const char* name;
    void (*call)(LowLevelRenderer&, SeededRandom&, Area, bool);
};

// The order here is the order of the results but does not affect their values, as every group
// seeds itself. An added entry leaves the digests of the others alone.
const Operation operations[] = {
    {"set_pixel", random_pixel},
    {"draw_line", random_line},
    {"draw_rectangle", random_rectangle},
    {"draw_filled_rectangle", random_filled_rectangle},
    {"draw_rounded_rectangle", random_rounded_rectangle},
    {"draw_corner_arc", random_corner_arc},
    {"draw_circle", random_circle},
    {"draw_filled_circle", random_filled_circle},
    {"draw_ellipse", random_ellipse},
    {"draw_filled_ellipse", random_filled_ellipse},
    {"draw_arc", random_arc},
    {"draw_triangle", random_triangle},
    {"draw_filled_triangle", random_filled_triangle},
    {"fill_bottom_flat_triangle", random_bottom_flat_fill},
    {"fill_top_flat_triangle", random_top_flat_fill},
    {"draw_polygon", random_polygon},
    {"draw_filled_polygon", random_filled_polygon},
    {"draw_char_vcol", random_char},
    {"draw_string", random_string},
    {"draw_char_scaled", random_scaled_char},
    {"draw_string_scaled", random_scaled_string},
};

// Widths that are multiples of 8 and widths that are not, single rows and columns, and sizes
// with no pixels at all.
const Area areas[] = {{400, 300}, {37, 23}, {13, 7}, {64, 16}, {121, 3},
                      {9, 1},     {1, 9},   {8, 8},  {0, 6},   {7, -3}};

// Part of what a digest means: another count gives other digests throughout.
constexpr int32_t calls_per_group = 250;
constexpr size_t guard_bytes = 2;

constexpr uint64_t fnv_offset = 0xCBF29CE484222325u;
constexpr uint64_t fnv_prime = 0x100000001B3u;

// Takes the hash so far and returns the new one, so calls can be chained. It is FNV-1a: the byte
// is mixed in before the multiplication, which makes the result depend on the order of the bytes.
uint64_t fold(uint64_t hash, const std::vector<uint8_t>& bytes) {
    for (const uint8_t b : bytes) {
        hash = (hash ^ b) * fnv_prime;
    }
    return hash;
}

uint64_t fold(uint64_t hash, const char* text) {
    for (; *text != '\0'; ++text) {
        // The cast gives the same value whether char is signed or not.
        hash = (hash ^ static_cast<uint8_t>(*text)) * fnv_prime;
    }
    return hash;
}

size_t buffer_bytes(Area area) {
    const int64_t pixels = int64_t{area.width} * area.height;
    // A buffer without pixels needs no bytes. 7 x -3 gives -21, which must not reach the cast to
    // an unsigned size, while 9 x 1 rounds up to 2 bytes.
    return pixels > 0 ? static_cast<size_t>((pixels + 7) / 8) : 0;
}

// The buffer and its guard bytes start as noise, so that clearing shows as much as lighting,
// and a write past the last pixel shows in the digest.
uint64_t digest_of_group(const Operation& operation, Area area) {
    const std::string size = std::to_string(area.width) + "x" + std::to_string(area.height);
    // Seeded from the text "set_pixel400x300", for example, so a group draws the same calls
    // whichever groups run before it.
    const uint64_t seed = fold(fold(fnv_offset, operation.name), size.c_str());
    SeededRandom rng(seed);
    // Even an area without pixels gets its guard bytes, so a stray write into them is noticed
    // there too.
    std::vector<uint8_t> bytes(buffer_bytes(area) + guard_bytes);
    for (uint8_t& b : bytes) {
        b = static_cast<uint8_t>(rng.next());
    }
    // The renderer draws straight into `bytes`, so the vector must not be resized from here on.
    LowLevelRenderer renderer(bytes.data(), area.width, area.height);
    uint64_t digest = fnv_offset;
    for (int32_t i = 0; i < calls_per_group; ++i) {
        operation.call(renderer, rng, area, rng.coin());
        // Folding after each call, not once at the end, keeps pixels in the digest that a later
        // call paints over. It covers all bytes, including the unused bits of the last one: 13 x 7
        // pixels leave 5 of them.
        digest = fold(digest, bytes);
    }
    return digest;
}

}  // namespace

std::vector<SamenessDigest> compute_sameness_digests() {
    std::vector<SamenessDigest> digests;
    // Gives 21 operations times 10 areas = 210 digests, grouped by operation.
    for (const Operation& operation : operations) {
        for (const Area area : areas) {
            digests.push_back(
                {operation.name, area.width, area.height, digest_of_group(operation, area)});
        }
    }
    return digests;
}

std::string digest_line(const SamenessDigest& digest) {
    char line[128];
    // The digest is padded with zeros to 16 hex digits, so lines compare as plain text. snprintf
    // never writes past the array, and the longest name in the table, 25 characters, leaves ample
    // room.
    std::snprintf(line, sizeof line, "%s %" PRId32 "x%" PRId32 " %016" PRIx64,
                  digest.operation.c_str(), digest.width, digest.height, digest.digest);
    return line;
}
