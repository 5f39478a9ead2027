// Text whose cost follows the buffer: glyphs at any scale write their rows as spans, so a large
// glyph costs about a fill of its lit rows and a text whose glyphs all cover the buffer costs a
// few fills a character. The fonts of any size (text/font.h) beside the built-in ones.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "renderer/low_level_renderer.h"

#ifndef LLR_BENCH_BUILT_IN_TEXT_ONLY
#include "text/font.h"
#include "text/font_digits_32.h"
#include "text/font_text_6x12.h"
#endif

namespace {

uint8_t bits[400 * 300 / 8];

// The glyph of font_5x5 with the most lit cells, and their count.
struct BusiestGlyph {
    char c = 'A';
    int32_t cells = 0;
};

BusiestGlyph busiest_glyph() {
    BusiestGlyph busiest;
    for (int code = 33; code < 127; ++code) {
        int32_t cells = 0;
        for (int column = 0; column < 6; ++column) {
            for (uint8_t b = font_5x5[code - 32][column]; b != 0;
                 b = static_cast<uint8_t>(b >> 1)) {
                cells += b & 1;
            }
        }
        if (cells > busiest.cells) {
            busiest = {static_cast<char>(code), cells};
        }
    }
    return busiest;
}

// A glyph of about 1000 lit pixels, and a disc of the same height (8 * scale rows).
int32_t thousand_pixel_scale(const BusiestGlyph& glyph) {
    int32_t s = 1;
    while (glyph.cells * (s + 1) * (s + 1) <= 1000) {
        ++s;
    }
    return s;
}

void bm_glyph_1000_pixels(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    r.set_font(font_5x5);
    const BusiestGlyph glyph = busiest_glyph();
    const int32_t s = thousand_pixel_scale(glyph);
    for (auto _ : state) {
        r.draw_char_scaled(100, 50, glyph.c, s);
        benchmark::ClobberMemory();
    }
    state.counters["lit_pixels"] = glyph.cells * s * s;
    state.counters["scale"] = s;
}
BENCHMARK(bm_glyph_1000_pixels)->Unit(benchmark::kMicrosecond);

// Above the band's scales (20) a glyph once went block by block, pixel by pixel.
void bm_glyph_scale_30(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    r.set_font(font_5x5);
    const BusiestGlyph glyph = busiest_glyph();
    for (auto _ : state) {
        r.draw_char_scaled(10, 10, glyph.c, 30);
        benchmark::ClobberMemory();
    }
    state.counters["lit_pixels"] = glyph.cells * 900;
}
BENCHMARK(bm_glyph_scale_30)->Unit(benchmark::kMicrosecond);

void bm_disc_as_tall_as_a_scale_30_glyph(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    for (auto _ : state) {
        r.draw_filled_circle(150, 130, 120, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bm_disc_as_tall_as_a_scale_30_glyph)->Unit(benchmark::kMicrosecond);

void bm_disc_as_tall_as_that_glyph(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    const int32_t s = thousand_pixel_scale(busiest_glyph());
    for (auto _ : state) {
        r.draw_filled_circle(150, 150, 4 * s, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bm_disc_as_tall_as_that_glyph)->Unit(benchmark::kMicrosecond);

// A glyph of a built-in font with one of its cells (0 or 1, 0 or 1) lit: at scale 2^31 - 1 and
// placed that cell's block away up and left, the block covers the whole buffer.
struct CoveringGlyph {
    const FontTable* font = &font_5x5;
    char c = 'A';
    int32_t x = 0;
    int32_t y = 0;
};

CoveringGlyph covering_glyph() {
    for (const NamedFont& font : built_in_fonts) {
        for (int code = 33; code < 127; ++code) {
            for (int32_t column = 0; column < 2; ++column) {
                for (int32_t row = 0; row < 2; ++row) {
                    if (((*font.table)[code - 32][column] >> row) & 1) {
                        return {font.table, static_cast<char>(code), -column * INT32_MAX,
                                -row * INT32_MAX};
                    }
                }
            }
        }
    }
    return {};
}

// 255 characters at the largest scale with spacing -6: every glyph at the same place, each
// covering the whole 400 x 300 buffer.
void bm_255_glyphs_covering_the_buffer(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    const CoveringGlyph glyph = covering_glyph();
    r.set_font(*glyph.font);
    const std::string text(255, glyph.c);
    for (auto _ : state) {
        r.draw_string_scaled(glyph.x, glyph.y, text.c_str(), INT32_MAX, -6);
        benchmark::ClobberMemory();
    }
    state.counters["per_character_us"] = benchmark::Counter(
        255, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(bm_255_glyphs_covering_the_buffer)->Unit(benchmark::kMicrosecond);

// One glyph over the whole buffer at the largest scale, and the fill of the buffer it equals.
void bm_glyph_covering_the_buffer(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    const CoveringGlyph glyph = covering_glyph();
    r.set_font(*glyph.font);
    for (auto _ : state) {
        r.draw_char_scaled(glyph.x, glyph.y, glyph.c, INT32_MAX);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bm_glyph_covering_the_buffer)->Unit(benchmark::kMicrosecond);

void bm_fill_of_the_buffer(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    for (auto _ : state) {
        r.draw_filled_rectangle(0, 0, 400, 300, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bm_fill_of_the_buffer)->Unit(benchmark::kMicrosecond);

const char* const sentence = "The quick brown fox jumps over the lazy dog. 0123456789";

void bm_built_in_sentence(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    for (auto _ : state) {
        r.draw_string(4, 100, sentence, 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bm_built_in_sentence)->Unit(benchmark::kMicrosecond);

#ifndef LLR_BENCH_BUILT_IN_TEXT_ONLY
void bm_built_in_sentence_cleared(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    for (auto _ : state) {
        r.draw_string(4, 100, sentence, 1, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bm_built_in_sentence_cleared)->Unit(benchmark::kMicrosecond);

void bm_built_in_sentence_opaque(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    for (auto _ : state) {
        r.draw_string_opaque(4, 100, sentence, 1, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bm_built_in_sentence_opaque)->Unit(benchmark::kMicrosecond);

void bm_255_glyphs_covering_the_buffer_cleared(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    const CoveringGlyph glyph = covering_glyph();
    r.set_font(*glyph.font);
    const std::string text(255, glyph.c);
    for (auto _ : state) {
        r.draw_string_scaled(glyph.x, glyph.y, text.c_str(), INT32_MAX, -6, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bm_255_glyphs_covering_the_buffer_cleared)->Unit(benchmark::kMicrosecond);

void bm_font_6x12_sentence(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    for (auto _ : state) {
        draw_text(r, font_text_6x12, 4, 100, sentence);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bm_font_6x12_sentence)->Unit(benchmark::kMicrosecond);

void bm_font_digits_32_readout(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    for (auto _ : state) {
        draw_text(r, font_digits_32, 4, 100,
                  "-21.5\xC2\xB0"
                  "C 100%");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bm_font_digits_32_readout)->Unit(benchmark::kMicrosecond);

// 255 eights at scale 1000, each glyph's middle over the buffer, the pen standing still.
void bm_font_255_glyphs_covering_the_buffer(benchmark::State& state) {
    LowLevelRenderer r(bits, 400, 300);
    const std::string text(255, '8');
    const FontGlyph& eight = *find_glyph(font_digits_32, '8');
    constexpr int32_t s = 1000;
    const int32_t x = -(eight.x_offset + eight.width / 2) * s;
    const int32_t y = -(font_digits_32.ascent - eight.y_offset - eight.height / 2) * s;
    for (auto _ : state) {
        draw_text(r, font_digits_32, x, y, text.c_str(), s, -eight.advance);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bm_font_255_glyphs_covering_the_buffer)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
