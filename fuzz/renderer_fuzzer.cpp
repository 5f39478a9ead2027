// What only this fuzzer catches: crashes and sanitizer faults in arguments that coverage guidance
// finds and random calls miss, including radii and walks too long for the model to check.
//
// Decodes its input into a buffer of random size and a sequence of renderer calls: every
// primitive, the row and column runs, text, bitmap and inversion operation, every font, with
// arguments from near the buffer, from the whole 32-bit range and from its ends. The buffer sits
// between two guard zones; a call that touches a guard byte, or one of the unused bits after the
// last pixel, aborts.
//
// Input layout (all taken through FuzzedDataProvider): the buffer's width and height, its
// initial contents, then one call per opcode byte until the input runs out or the call limit is
// reached. Each argument starts with a byte that picks where its value comes from.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "guarded_buffer.h"
#include "renderer/low_level_renderer.h"
#include "work_budget.h"

namespace {

constexpr int32_t largest_side = 1024;
constexpr int calls_per_input = 48;
constexpr size_t longest_text = 40;
constexpr size_t most_vertices = 24;
// The largest image a bitmap call draws; a larger size asked for keeps its width and loses rows.
constexpr size_t most_image_bytes = 4096;
// Pixel steps per input: with the sanitizers and libFuzzer's comparison tracing a step takes
// tens of nanoseconds, so this keeps the slowest input near a tenth of a second, about as much
// as filling the largest buffer once.
constexpr work_budget::Cost steps_per_input = 1 << 20;

// Sizes where the library's arithmetic changes width or a product leaves 32 bits.
const std::array<int64_t, 14> boundary_magnitudes = {
    0,     1,     2,       32767,         32768,   46340,         46341,
    65535, 65536, 1 << 29, (1 << 29) + 1, 1 << 30, INT32_MAX / 2, INT32_MAX,
};

class ArgumentSource {
  public:
    ArgumentSource(FuzzedDataProvider& data, int32_t width, int32_t height)
        : data_(data), span_(std::max(width, height)) {}

    int32_t next() {
        last_ = pick();
        return last_;
    }

  private:
    int32_t pick() {
        switch (data_.ConsumeIntegralInRange<int>(0, 6)) {
            case 0:  // on or next to the buffer
                return data_.ConsumeIntegralInRange<int32_t>(-40, span_ + 40);
            case 1:  // small, either sign: sizes, radii, offsets
                return data_.ConsumeIntegral<int8_t>();
            case 2:  // anywhere
                return data_.ConsumeIntegral<int32_t>();
            case 3: {  // at either end of the range
                const int32_t inward = data_.ConsumeIntegral<uint8_t>();
                return data_.ConsumeBool() ? INT32_MIN + inward : INT32_MAX - inward;
            }
            case 4:  // near the previous argument, so that far-off shapes can still be small
                return static_cast<int32_t>(
                    work_budget::pinned(int64_t{last_} + data_.ConsumeIntegral<int8_t>()));
            case 5: {  // near a size where the arithmetic changes
                const int64_t base = boundary_magnitudes[data_.ConsumeIntegralInRange<size_t>(
                    0, boundary_magnitudes.size() - 1)];
                const int64_t v = base + data_.ConsumeIntegralInRange<int>(-1, 1);
                return static_cast<int32_t>(work_budget::pinned(data_.ConsumeBool() ? -v : v));
            }
            default:  // a power of two
                return data_.ConsumeBool()
                           ? int32_t{1} << data_.ConsumeIntegralInRange<int>(0, 30)
                           : -(int32_t{1} << data_.ConsumeIntegralInRange<int>(0, 30));
        }
    }

    FuzzedDataProvider& data_;
    int32_t span_;
    int32_t last_ = 0;
};

// Mostly real sizes, widths and heights that are not multiples of 8 among them; now and then an
// empty or negative one, which must draw nothing at all.
int32_t buffer_side(FuzzedDataProvider& data) {
    if (data.ConsumeIntegralInRange<int>(0, 15) == 0) {
        return data.ConsumeIntegralInRange<int32_t>(-3, 0);
    }
    return data.ConsumeIntegralInRange<int32_t>(1, largest_side);
}

struct Call {
    LowLevelRenderer& renderer;
    FuzzedDataProvider& data;
    ArgumentSource& args;
    const work_budget::Area& area;
    work_budget::Cost& budget_left;

    // Spends the cost if it is affordable; an unaffordable call is skipped.
    bool afford(work_budget::Cost cost) {
        if (cost > budget_left) {
            return false;
        }
        budget_left -= cost;
        return true;
    }

    PointList vertices() {
        PointList points(data.ConsumeIntegralInRange<size_t>(0, most_vertices));
        for (auto& point : points) {
            point.first = args.next();
            point.second = args.next();
        }
        return points;
    }

    std::string text() { return data.ConsumeRandomLengthString(longest_text); }

    void run(int opcode);
    void run_shape(int opcode);
    void run_triangle(int opcode);
    void run_polygon(int opcode);
    void run_text(int opcode);
    void run_bitmap(int opcode);
    void run_run(int opcode);
};

void Call::run(int opcode) {
    if (opcode < 11) {
        run_shape(opcode);
    } else if (opcode < 15) {
        run_triangle(opcode);
    } else if (opcode < 17) {
        run_polygon(opcode);
    } else if (opcode < 22) {
        run_text(opcode);
    } else if (opcode < 27) {
        run_bitmap(opcode);
    } else {
        run_run(opcode);
    }
}

// The public row and column writers on their own, which every fill and line is made of.
void Call::run_run(int opcode) {
    namespace wb = work_budget;
    const int32_t a = args.next();
    const int32_t b = args.next();
    const int32_t c = args.next();
    const bool on = data.ConsumeBool();
    if (opcode == 27) {
        if (afford(wb::line(area, a, c, b, c))) {
            renderer.set_row_run(a, b, c, on);
        }
    } else if (afford(wb::line(area, a, b, a, c))) {
        renderer.set_column_run(a, b, c, on);
    }
}

void Call::run_shape(int opcode) {
    namespace wb = work_budget;
    const int32_t a = args.next();
    const int32_t b = args.next();
    const int32_t c = args.next();
    const int32_t d = args.next();
    const bool on = data.ConsumeBool();
    switch (opcode) {
        case 0:
            renderer.set_pixel(a, b, on);
            break;
        case 1:
            if (afford(wb::line(area, a, b, c, d))) {
                renderer.draw_line(a, b, c, d, on);
            }
            break;
        case 2:
            if (afford(wb::rectangle(area, a, b, c, d))) {
                renderer.draw_rectangle(a, b, c, d, on);
            }
            break;
        case 3:
            if (afford(wb::filled_rectangle(area, d))) {
                renderer.draw_filled_rectangle(a, b, c, d, on);
            }
            break;
        case 4: {
            const int32_t r = args.next();
            if (afford(wb::rounded_rectangle(area, c, d, r))) {
                renderer.draw_rounded_rectangle(a, b, c, d, r, on);
            }
            break;
        }
        case 5:
            if (afford(wb::circle(area, a, b, c, 2))) {
                renderer.draw_corner_arc(a, b, c, d, on);
            }
            break;
        case 6:
            if (afford(wb::circle(area, a, b, c, 8))) {
                renderer.draw_circle(a, b, c, on);
            }
            break;
        case 7:
            if (afford(wb::filled_circle(area, c))) {
                renderer.draw_filled_circle(a, b, c, on);
            }
            break;
        case 8:
            if (afford(wb::ellipse(area, a, b, c, d))) {
                renderer.draw_ellipse(a, b, c, d, on);
            }
            break;
        case 9:
            if (afford(wb::filled_ellipse(area, a, b, c, d))) {
                renderer.draw_filled_ellipse(a, b, c, d, on);
            }
            break;
        default: {
            const int32_t end = args.next();
            if (afford(wb::arc(area, a, b, c))) {
                renderer.draw_arc(a, b, c, d, end, on);
            }
            break;
        }
    }
}

void Call::run_triangle(int opcode) {
    namespace wb = work_budget;
    std::array<int32_t, 6> v{};
    for (auto& coordinate : v) {
        coordinate = args.next();
    }
    const bool on = data.ConsumeBool();
    switch (opcode) {
        case 11:
            if (afford(wb::triangle(area, v[0], v[1], v[2], v[3], v[4], v[5]))) {
                renderer.draw_triangle(v[0], v[1], v[2], v[3], v[4], v[5], on);
            }
            break;
        case 12:
            if (afford(wb::filled_triangle(area, v[1], v[3], v[5]))) {
                renderer.draw_filled_triangle(v[0], v[1], v[2], v[3], v[4], v[5], on);
            }
            break;
        case 13:
            if (afford(wb::bottom_flat_fill(area, v[1], v[3]))) {
                renderer.fill_bottom_flat_triangle(v[0], v[1], v[2], v[3], v[4], v[5], on);
            }
            break;
        default:
            if (afford(wb::top_flat_fill(area, v[1], v[5]))) {
                renderer.fill_top_flat_triangle(v[0], v[1], v[2], v[3], v[4], v[5], on);
            }
            break;
    }
}

void Call::run_polygon(int opcode) {
    namespace wb = work_budget;
    const PointList points = vertices();
    const bool on = data.ConsumeBool();
    if (opcode == 15) {
        if (afford(wb::polygon(area, points))) {
            renderer.draw_polygon(points, on);
        }
    } else if (afford(wb::filled_polygon(area, points))) {
        renderer.draw_filled_polygon(points, on);
    }
}

void Call::run_text(int opcode) {
    namespace wb = work_budget;
    if (opcode == 21) {
        renderer.set_font(
            built_in_fonts[data.ConsumeIntegralInRange<int32_t>(0, built_in_font_count - 1)].table);
        return;
    }
    const int32_t x = args.next();
    const int32_t y = args.next();
    const int32_t scale = opcode >= 19 ? args.next() : 1;
    const int32_t spacing = opcode == 18 || opcode == 20 ? args.next() : 0;
    switch (opcode) {
        case 17:
            renderer.draw_char_vcol(x, y, data.ConsumeIntegral<char>());
            break;
        case 18: {
            const std::string s = text();
            if (afford(static_cast<wb::Cost>(s.size()) * wb::glyph(area, 1))) {
                renderer.draw_string(x, y, s, spacing);
            }
            break;
        }
        case 19:
            if (afford(wb::glyph(area, scale))) {
                renderer.draw_char_scaled(x, y, data.ConsumeIntegral<char>(), scale);
            }
            break;
        default: {
            // Characters after an embedded NUL are never read, as in any C string.
            const std::string s = text();
            if (afford(static_cast<wb::Cost>(s.size()) * wb::glyph(area, scale))) {
                renderer.draw_string_scaled(x, y, s.c_str(), scale, spacing);
            }
            break;
        }
    }
}

// invert_rectangle and the four bitmap calls. Each image is a vector of exactly the bytes its
// size asks for, so that a read past its end shows under the address sanitizer.
void Call::run_bitmap(int opcode) {
    const int32_t x = args.next();
    const int32_t y = args.next();
    const int32_t width = args.next();
    int32_t height = args.next();
    if (opcode == 22) {
        renderer.invert_rectangle(x, y, width, height);
        return;
    }
    const bool on = data.ConsumeBool();
    std::vector<uint8_t> rows;
    if (width > 0 && height > 0) {
        const size_t row_bytes = (static_cast<size_t>(width) + 7) / 8;
        if (row_bytes > most_image_bytes) {
            return;
        }
        height = static_cast<int32_t>(
            std::min<size_t>(static_cast<size_t>(height), most_image_bytes / row_bytes));
        rows = data.ConsumeBytes<uint8_t>(row_bytes * static_cast<size_t>(height));
        rows.resize(row_bytes * static_cast<size_t>(height));
    }
    const uint8_t* image = rows.empty() ? nullptr : rows.data();
    switch (opcode) {
        case 23:
            renderer.draw_bitmap(x, y, image, width, height, on);
            break;
        case 24:
            renderer.draw_bitmap_opaque(x, y, image, width, height, on);
            break;
        case 25:
            renderer.draw_xbm(x, y, image, width, height, on);
            break;
        default:
            renderer.draw_xbm_opaque(x, y, image, width, height, on);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    FuzzedDataProvider data(input, size);
    const int32_t width = buffer_side(data);
    const int32_t height = buffer_side(data);
    GuardedBuffer buffer(width, height, data.ConsumeIntegral<uint8_t>());
    LowLevelRenderer renderer(buffer.pixels(), width, height);
    ArgumentSource args(data, width, height);
    const work_budget::Area area{width, height};
    work_budget::Cost budget_left = steps_per_input;
    Call call{renderer, data, args, area, budget_left};
    for (int i = 0; i < calls_per_input && data.remaining_bytes() > 0; ++i) {
        const int opcode = data.ConsumeIntegralInRange<int>(0, 28);
        call.run(opcode);
        if (const char* damage = buffer.damage()) {
            std::fprintf(stderr, "renderer call %d on a %d x %d buffer %s\n", opcode, width, height,
                         damage);
            std::abort();
        }
    }
    return 0;
}
