// Arguments at the ends of the 32-bit range, and the shortcuts that keep them cheap.
//
// The fills, discs, circles, arcs and glyphs leave out work that cannot change a pixel (rows and
// columns off the buffer, shapes whose box misses it). The sameness tests below draw thousands
// of shapes lying across every edge of a small buffer both through the library and through a
// plain walk of every pixel in 32-bit arithmetic, and compare the buffers byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "drawing_checks.h"
#include "pixel_pattern.h"

namespace {

// A buffer whose width is not a multiple of 8, so rows share bytes.
constexpr int32_t canvas_width = 37;
constexpr int32_t canvas_height = 23;

// ---- Plain walks: every pixel of the shape handed to set_pixel, 32-bit arithmetic. ----

void plain_filled_circle(LowLevelRenderer& r, int32_t cx, int32_t cy, int32_t radius, bool on) {
    for (int32_t dy = -radius; dy <= radius; ++dy) {
        for (int32_t dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy <= radius * radius) {
                r.set_pixel(cx + dx, cy + dy, on);
            }
        }
    }
}

template <typename Visit>
void plain_circle_steps(int32_t radius, Visit visit) {
    int32_t x = radius;
    int32_t y = 0;
    int32_t err = 0;
    while (x >= y) {
        visit(x, y);
        if (err <= 0) {
            ++y;
            err += 2 * y + 1;
        }
        if (err > 0) {
            --x;
            err -= 2 * x + 1;
        }
    }
}

void plain_circle(LowLevelRenderer& r, int32_t cx, int32_t cy, int32_t radius, bool on) {
    plain_circle_steps(radius, [&](int32_t x, int32_t y) {
        const int32_t offsets[8][2] = {{x, y},   {y, x},   {-y, x}, {-x, y},
                                       {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (const auto& o : offsets) {
            r.set_pixel(cx + o[0], cy + o[1], on);
        }
    });
}

void plain_arc_piece(LowLevelRenderer& r, int32_t cx, int32_t cy, int32_t radius, int32_t from,
                     int32_t to, bool on) {
    const double lower = from * 3.141592653589793 / 180;
    const double upper = to * 3.141592653589793 / 180;
    plain_circle_steps(radius, [&](int32_t x, int32_t y) {
        const int32_t offsets[8][2] = {{x, y},   {y, x},   {-y, x}, {-x, y},
                                       {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (const auto& o : offsets) {
            double angle = std::atan2(static_cast<double>(o[1]), static_cast<double>(o[0]));
            angle = angle < 0 ? angle + 6.283185307179586 : angle;
            if (lower <= angle && angle <= upper) {
                r.set_pixel(cx + o[0], cy + o[1], on);
            }
        }
    });
}

void plain_arc(LowLevelRenderer& r, int32_t cx, int32_t cy, int32_t radius, int32_t start,
               int32_t end, bool on) {
    const int32_t from = (start % 360 + 360) % 360;
    const int32_t to = (end % 360 + 360) % 360;
    if (from > to) {
        plain_arc_piece(r, cx, cy, radius, from, 360, on);
        plain_arc_piece(r, cx, cy, radius, 0, to, on);
    } else {
        plain_arc_piece(r, cx, cy, radius, from, to, on);
    }
}

// Both regions of the outline with the 64-bit decision value; rx = ry = 0 is the centre alone.
void plain_ellipse(LowLevelRenderer& r, int32_t cx, int32_t cy, int32_t rx, int32_t ry, bool on) {
    const auto four = [&](int32_t x, int32_t y) {
        r.set_pixel(cx + x, cy + y, on);
        r.set_pixel(cx - x, cy + y, on);
        r.set_pixel(cx + x, cy - y, on);
        r.set_pixel(cx - x, cy - y, on);
    };
    if (rx == 0 && ry == 0) {
        four(0, 0);
        return;
    }
    const int64_t a2 = rx * rx;
    const int64_t b2 = ry * ry;
    int32_t x = 0;
    int32_t y = ry;
    int64_t sigma = 2 * b2 + a2 * (1 - 2 * ry);
    while (b2 * x <= a2 * y) {
        four(x, y);
        if (sigma >= 0) {
            sigma += 4 * a2 * (1 - y);
            --y;
        }
        sigma += b2 * (4 * x + 6);
        ++x;
    }
    x = rx;
    y = 0;
    sigma = 2 * a2 + b2 * (1 - 2 * rx);
    while (a2 * y <= b2 * x) {
        four(x, y);
        if (sigma >= 0) {
            sigma += 4 * b2 * (1 - x);
            --x;
        }
        sigma += a2 * (4 * y + 6);
        ++y;
    }
}

void plain_filled_ellipse(LowLevelRenderer& r, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                          bool on) {
    const int32_t hh = ry * ry;
    const int32_t ww = rx * rx;
    const int32_t hhww = hh * ww;
    int32_t hw = rx;
    int32_t dec = 0;
    r.draw_line(cx - rx, cy, cx + rx, cy, on);
    for (int32_t y = 1; y <= ry; ++y) {
        int32_t c = hw - (dec - 1);
        while (c > 0 && c * c * hh + y * y * ww > hhww) {
            --c;
        }
        dec = hw - c;
        hw = c;
        r.draw_line(cx - hw, cy - y, cx + hw, cy - y, on);
        r.draw_line(cx - hw, cy + y, cx + hw, cy + y, on);
    }
}

void plain_bottom_flat(LowLevelRenderer& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       int32_t x3, int32_t y3, bool on) {
    const float s1 = static_cast<float>(x2 - x1) / static_cast<float>(y2 - y1);
    const float s2 = static_cast<float>(x3 - x1) / static_cast<float>(y3 - y1);
    float c1 = static_cast<float>(x1);
    float c2 = c1;
    for (int32_t y = y1; y <= y2; ++y) {
        r.draw_line(static_cast<int32_t>(c1), y, static_cast<int32_t>(c2), y, on);
        c1 += s1;
        c2 += s2;
    }
}

void plain_top_flat(LowLevelRenderer& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                    int32_t y3, bool on) {
    const float s1 = static_cast<float>(x3 - x1) / static_cast<float>(y3 - y1);
    const float s2 = static_cast<float>(x3 - x2) / static_cast<float>(y3 - y2);
    float c1 = static_cast<float>(x3);
    float c2 = c1;
    for (int32_t y = y3; y > y1; --y) {
        r.draw_line(static_cast<int32_t>(c1), y, static_cast<int32_t>(c2), y, on);
        c1 -= s1;
        c2 -= s2;
    }
}

void plain_filled_triangle(LowLevelRenderer& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           int32_t x3, int32_t y3, bool on) {
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 > y3) {
        std::swap(x1, x3);
        std::swap(y1, y3);
    }
    if (y2 > y3) {
        std::swap(x2, x3);
        std::swap(y2, y3);
    }
    if (y2 == y3) {
        if (y1 == y2) {
            r.draw_line(x1, y1, x1, y1, on);  // the one row, whose slopes divide by zero
        } else {
            plain_bottom_flat(r, x1, y1, x2, y2, x3, y3, on);
        }
    } else if (y1 == y2) {
        plain_top_flat(r, x1, y1, x2, y2, x3, y3, on);
    } else {
        const int32_t x4 = x1 + ((y2 - y1) * (x3 - x1)) / (y3 - y1);
        plain_bottom_flat(r, x1, y1, x2, y2, x4, y2, on);
        plain_top_flat(r, x2, y2, x4, y2, x3, y3, on);
    }
}

void plain_char(LowLevelRenderer& r, int32_t x, int32_t y, char c, int32_t scale) {
    const int32_t code = static_cast<signed char>(c);
    if (code < 32 || code > 127) {
        return;
    }
    const int32_t s = scale < 1 ? 1 : scale;
    for (int32_t column = 0; column < 6; ++column) {
        const uint8_t bits = (*r.font)[code - 32][column];
        for (int32_t row = 0; row < 8; ++row) {
            if ((bits >> row) & 1) {
                for (int32_t dy = 0; dy < s; ++dy) {
                    for (int32_t dx = 0; dx < s; ++dx) {
                        r.set_pixel(x + column * s + dx, y + row * s + dy, true);
                    }
                }
            }
        }
    }
}

void plain_string(LowLevelRenderer& r, int32_t x, int32_t y, const std::string& text,
                  int32_t spacing) {
    for (size_t i = 0; i < text.size(); ++i) {
        plain_char(r, x + static_cast<int32_t>(i) * (6 + spacing), y, text[i], 1);
    }
}

void plain_string_scaled(LowLevelRenderer& r, int32_t x, int32_t y, const char* text, int32_t scale,
                         int32_t spacing) {
    const int32_t s = scale < 1 ? 1 : scale;
    for (int32_t i = 0; text[i] != '\0'; ++i) {
        plain_char(r, x + i * (spacing + 6) * s, y, text[i], scale);
    }
}

// ---- The comparison ----

using Drawing = std::function<void(LowLevelRenderer&, bool)>;

// Draws with both colours over a canvas of random bits, through the library and through the
// plain walk, and fails at the first case whose bytes differ.
::testing::AssertionResult draws_the_same(const std::string& what, const Drawing& library,
                                          const Drawing& plain, std::mt19937& random) {
    for (const bool on : {true, false}) {
        Canvas fast(canvas_width, canvas_height);
        for (uint8_t& byte : fast.bits) {
            byte = static_cast<uint8_t>(random());
        }
        Canvas slow(canvas_width, canvas_height);
        slow.bits = fast.bits;
        library(fast.renderer, on);
        plain(slow.renderer, on);
        if (fast.bits != slow.bits) {
            return ::testing::AssertionFailure() << what << " with on = " << on << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// Coordinates around the canvas, sizes across it, both signs.
struct Arguments {
    std::mt19937 random{20240611};

    int32_t between(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    }
    int32_t x() { return between(-3 * canvas_width, 4 * canvas_width); }
    int32_t y() { return between(-3 * canvas_height, 4 * canvas_height); }
    int32_t size() { return between(-5, 2 * canvas_width); }
};

std::string describe(std::initializer_list<int32_t> values) {
    std::string text;
    for (const int32_t v : values) {
        text += (text.empty() ? "(" : ", ") + std::to_string(v);
    }
    return text + ")";
}

constexpr int cases = 3000;

TEST(ShortcutSameness, DiscsAndCirclesAcrossEveryEdge) {
    Arguments a;
    for (int i = 0; i < cases; ++i) {
        const int32_t cx = a.x();
        const int32_t cy = a.y();
        const int32_t r = a.size();
        const int32_t start = a.between(-400, 800);
        const int32_t end = a.between(-400, 800);
        const std::string args = describe({cx, cy, r, start, end});
        ASSERT_TRUE(draws_the_same(
            "filled circle " + args,
            [&](LowLevelRenderer& lr, bool on) { lr.draw_filled_circle(cx, cy, r, on); },
            [&](LowLevelRenderer& lr, bool on) { plain_filled_circle(lr, cx, cy, r, on); },
            a.random));
        ASSERT_TRUE(draws_the_same(
            "circle " + args, [&](LowLevelRenderer& lr, bool on) { lr.draw_circle(cx, cy, r, on); },
            [&](LowLevelRenderer& lr, bool on) { plain_circle(lr, cx, cy, r, on); }, a.random));
        ASSERT_TRUE(draws_the_same(
            "arc " + args,
            [&](LowLevelRenderer& lr, bool on) { lr.draw_arc(cx, cy, r, start, end, on); },
            [&](LowLevelRenderer& lr, bool on) { plain_arc(lr, cx, cy, r, start, end, on); },
            a.random));
    }
}

// The corners of a rounded rectangle: its radius is at most half the shorter side.
TEST(ShortcutSameness, CornerArcsAcrossEveryEdge) {
    Arguments a;
    for (int i = 0; i < cases; ++i) {
        const int32_t cx = a.x();
        const int32_t cy = a.y();
        const int32_t r = a.size();
        const int32_t quadrant = a.between(-1, 4);
        ASSERT_TRUE(draws_the_same(
            "corner arc " + describe({cx, cy, r, quadrant}),
            [&](LowLevelRenderer& lr, bool on) { lr.draw_corner_arc(cx, cy, r, quadrant, on); },
            [&](LowLevelRenderer& lr, bool on) {
                const int32_t sx = quadrant == 0 || quadrant == 1 ? 1 : -1;
                const int32_t sy = quadrant == 0 || quadrant == 3 ? 1 : -1;
                if (quadrant < 0 || quadrant > 3) {
                    return;
                }
                plain_circle_steps(r, [&](int32_t x, int32_t y) {
                    lr.set_pixel(cx + sx * x, cy + sy * y, on);
                    lr.set_pixel(cx + sx * y, cy + sy * x, on);
                });
            },
            a.random));
    }
}

TEST(ShortcutSameness, EllipsesAcrossEveryEdge) {
    Arguments a;
    for (int i = 0; i < cases; ++i) {
        const int32_t cx = a.x();
        const int32_t cy = a.y();
        // Now and then one half-axis far longer than the other, where the outline reaches
        // furthest beyond its half-axes' box.
        const int32_t rx = i % 5 == 0 ? a.between(-2, 2) : a.size();
        const int32_t ry = i % 7 == 0 ? a.between(-2, 2) : a.size();
        ASSERT_TRUE(draws_the_same(
            "ellipse " + describe({cx, cy, rx, ry}),
            [&](LowLevelRenderer& lr, bool on) { lr.draw_ellipse(cx, cy, rx, ry, on); },
            [&](LowLevelRenderer& lr, bool on) { plain_ellipse(lr, cx, cy, rx, ry, on); },
            a.random));
        ASSERT_TRUE(draws_the_same(
            "filled ellipse " + describe({cx, cy, rx, ry}),
            [&](LowLevelRenderer& lr, bool on) { lr.draw_filled_ellipse(cx, cy, rx, ry, on); },
            [&](LowLevelRenderer& lr, bool on) { plain_filled_ellipse(lr, cx, cy, rx, ry, on); },
            a.random));
    }
}

TEST(ShortcutSameness, FilledTrianglesAcrossEveryEdge) {
    Arguments a;
    for (int i = 0; i < cases; ++i) {
        // Now and then a vertex far above or below, so that many rows are walked before the
        // buffer; the split's product (y2 - y1) * (x3 - x1) stays within 32 bits.
        const int32_t far = i % 7 == 0 ? 300 : 1;
        const int32_t x1 = a.x();
        const int32_t y1 = a.y() * far;
        const int32_t x2 = a.x();
        const int32_t y2 = i % 5 == 0 ? y1 : a.y();
        const int32_t x3 = a.x();
        const int32_t y3 = i % 11 == 0 ? y2 : a.y();
        ASSERT_TRUE(draws_the_same(
            "filled triangle " + describe({x1, y1, x2, y2, x3, y3}),
            [&](LowLevelRenderer& lr, bool on) {
                lr.draw_filled_triangle(x1, y1, x2, y2, x3, y3, on);
            },
            [&](LowLevelRenderer& lr, bool on) {
                plain_filled_triangle(lr, x1, y1, x2, y2, x3, y3, on);
            },
            a.random));
    }
}

TEST(ShortcutSameness, TextAcrossEveryEdge) {
    Arguments a;
    const std::string characters = "AMW#@8g|_ ~\x7f\x1f";
    for (int i = 0; i < cases; ++i) {
        const int32_t x = a.x();
        const int32_t y = a.y();
        const int32_t scale = a.between(-1, 12);
        const int32_t spacing = a.between(-14, 6);
        std::string text;
        for (int32_t n = a.between(0, 9); n > 0; --n) {
            text += characters[static_cast<size_t>(a.between(0, 12))];
        }
        const std::string args = describe({x, y, scale, spacing}) + " \"" + text + "\"";
        ASSERT_TRUE(draws_the_same(
            "scaled string " + args,
            [&](LowLevelRenderer& lr, bool) {
                lr.draw_string_scaled(x, y, text.c_str(), scale, spacing);
            },
            [&](LowLevelRenderer& lr, bool) {
                plain_string_scaled(lr, x, y, text.c_str(), scale, spacing);
            },
            a.random));
        ASSERT_TRUE(draws_the_same(
            "string " + args,
            [&](LowLevelRenderer& lr, bool) { lr.draw_string(x, y, text, spacing); },
            [&](LowLevelRenderer& lr, bool) { plain_string(lr, x, y, text, spacing); }, a.random));
    }
}

// ---- The ends of the 32-bit range ----

const int32_t near_max = INT32_MAX - 3;
const int32_t near_min = INT32_MIN + 3;

// Each of these once overflowed a signed sum or product, or walked for hours: the positions of a
// scaled string with a huge advance left 64 bits; a disc of radius 2^31 - 1 tested 2^64 pixels;
// a glyph scaled by 2^30 lit 2^60 pixels one by one.
TEST(ExtremeArguments, HugeScalesRadiiAndAdvancesEndAndStayExact) {
    Canvas alone(canvas_width, canvas_height);
    alone.renderer.draw_char_scaled(-1, -1, 'A', INT32_MAX);
    Canvas string(canvas_width, canvas_height);
    string.renderer.draw_string_scaled(-1, -1, "AAAA", INT32_MAX, INT32_MAX);
    EXPECT_EQ(string.bits, alone.bits) << "the later glyphs lie beyond the 32-bit range";
    Canvas backwards(canvas_width, canvas_height);
    backwards.renderer.draw_string_scaled(-1, -1, "AAAA", INT32_MAX, INT32_MIN);
    EXPECT_EQ(backwards.bits, alone.bits);

    // 'A' of font_5x5 has bits (0, 2) and (1, 2) set and (0, 1) and (1, 1) clear. At scale 2^30
    // from (-2^30 + 5, -2^31 + 5) the blocks of glyph columns 0 and 1 meet at column 5 and those
    // of glyph rows 1 and 2 at row 5: the buffer is lit from row 5 down, and dark above.
    Canvas glyph(canvas_width, canvas_height);
    glyph.renderer.set_font(font_5x5);
    glyph.renderer.draw_char_scaled(-(1 << 30) + 5, INT32_MIN + 5, 'A', 1 << 30);
    EXPECT_EQ(glyph.lit_count(), canvas_width * (canvas_height - 5));
    EXPECT_TRUE(glyph.lit(0, 5));
    EXPECT_FALSE(glyph.lit(canvas_width - 1, 4));

    Canvas disc(canvas_width, canvas_height);
    disc.renderer.draw_filled_circle(canvas_width / 2, canvas_height / 2, INT32_MAX, true);
    EXPECT_EQ(disc.lit_count(), canvas_width * canvas_height);
    Canvas far_disc(canvas_width, canvas_height);
    far_disc.renderer.draw_filled_circle(INT32_MIN, INT32_MIN, INT32_MAX, true);
    EXPECT_EQ(far_disc.lit_count(), 0) << "the corner (0, 0) lies 2^31 * sqrt(2) away";
}

// A disc far larger than the buffer whose centre lies far above or below it: only its edge
// crosses the buffer, and it is found quickly and exactly.
TEST(ExtremeArguments, HugeDiscsWithTheirCentreBeyondTheBuffer) {
    const int32_t radius = 1 << 30;
    for (const int64_t centre_y : {int64_t{10} - radius, int64_t{canvas_height} - 12 + radius}) {
        Canvas disc(canvas_width, canvas_height);
        const int32_t cx = canvas_width / 2;
        disc.renderer.draw_filled_circle(cx, static_cast<int32_t>(centre_y), radius, true);
        int32_t lit = 0;
        for (int32_t y = 0; y < canvas_height; ++y) {
            for (int32_t x = 0; x < canvas_width; ++x) {
                const int64_t dx = x - cx;
                const int64_t dy = y - centre_y;
                const bool inside = dx * dx + dy * dy <= int64_t{radius} * radius;
                ASSERT_EQ(disc.lit(x, y), inside) << x << ", " << y << " centre y " << centre_y;
                lit += inside ? 1 : 0;
            }
        }
        EXPECT_GT(lit, 0);
        EXPECT_LT(lit, canvas_width * canvas_height);
    }
}

// A filled rectangle far taller than the buffer fills exactly the buffer's part of it.
TEST(ExtremeArguments, TallFilledRectangles) {
    Canvas canvas(canvas_width, canvas_height);
    canvas.renderer.draw_filled_rectangle(3, INT32_MIN, 5, INT32_MAX, true);
    EXPECT_EQ(canvas.lit_count(), 0) << "the last row is -2";
    canvas.renderer.draw_filled_rectangle(3, -(1 << 30), 5, INT32_MAX, true);
    EXPECT_EQ(canvas.lit_count(), 5 * canvas_height);
    EXPECT_TRUE(canvas.lit(3, 0));
    EXPECT_TRUE(canvas.lit(7, canvas_height - 1));
    EXPECT_FALSE(canvas.lit(8, 0));
}

// Shapes wholly off the buffer draw nothing, wherever their walks would run.
TEST(ExtremeArguments, ShapesOffTheBufferDrawNothing) {
    const std::vector<std::pair<std::string, std::function<void(LowLevelRenderer&)>>> shapes = {
        {"circle", [](LowLevelRenderer& r) { r.draw_circle(near_max, 5, 1 << 30, true); }},
        {"arc", [](LowLevelRenderer& r) { r.draw_arc(near_min, 5, 1 << 30, -7, 7, true); }},
        {"corner", [](LowLevelRenderer& r) { r.draw_corner_arc(5, near_max, 1 << 30, 2, true); }},
        {"rounded rectangle",
         [](LowLevelRenderer& r) { r.draw_rounded_rectangle(near_max, 0, 9, 9, 4, true); }},
        {"filled ellipse",
         [](LowLevelRenderer& r) { r.draw_filled_ellipse(5, near_max, INT32_MAX, 1 << 30, true); }},
        {"ellipse",
         [](LowLevelRenderer& r) { r.draw_ellipse(near_min, 5, 1 << 30, 1 << 30, true); }},
        {"filled triangle below",
         [](LowLevelRenderer& r) {
             r.draw_filled_triangle(0, 1000, 10, INT32_MAX, -10, INT32_MAX, true);
         }},
        {"filled triangle above",
         [](LowLevelRenderer& r) {
             r.draw_filled_triangle(0, INT32_MIN, 10, -1, near_max, -2, true);
         }},
        {"filled polygon",
         [](LowLevelRenderer& r) {
             r.draw_filled_polygon({{0, near_min}, {near_max, -5}, {near_min, -9}, {3, -1}}, true);
         }},
        {"string", [](LowLevelRenderer& r) { r.draw_string(near_max, 0, "WWWW", INT32_MAX); }},
        {"scaled string",
         [](LowLevelRenderer& r) { r.draw_string_scaled(-100, 0, "WW", 16, INT32_MIN); }},
    };
    for (const auto& [name, draw] : shapes) {
        Canvas canvas(canvas_width, canvas_height);
        draw(canvas.renderer);
        EXPECT_EQ(canvas.lit_count(), 0) << name;
    }
}

// Rows far above the buffer are still walked one by one, since each span end is the rounded sum
// of all steps before it; the rows that reach the buffer must match the plain walk.
TEST(ExtremeArguments, FillsFromFarAboveKeepTheirAccumulatedEnds) {
    Canvas fast(canvas_width, canvas_height);
    fast.renderer.draw_filled_triangle(7, -2000000, 30, 20, -4, 20, true);
    Canvas slow(canvas_width, canvas_height);
    plain_filled_triangle(slow.renderer, 7, -2000000, 30, 20, -4, 20, true);
    EXPECT_EQ(fast.bits, slow.bits);
    EXPECT_GT(fast.lit_count(), 0);
}

}  // namespace
