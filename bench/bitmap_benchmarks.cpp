// draw_bitmap and its forms against the set_pixel loop a caller would otherwise write, at a
// column on a byte boundary (x = 64) and one off it (x = 67), on the 400 x 300 display.
#include <benchmark/benchmark.h>

#include <cstring>

#include "display.h"
#include "workloads.h"

namespace {

using Draw = void (*)(LowLevelRenderer& renderer, int32_t x, int32_t y);

// The drawing function supplies its own image, so position is the only input; the row stays at 100
// and just the column's place within a byte varies.
void bm_image(benchmark::State& state, Draw draw, int32_t x) {
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    // The buffer is shared with the other benchmarks, so pixels they left are wiped once, before
    // timing. Later iterations draw over their own result.
    std::memset(bit_buffer, 0, sizeof bit_buffer);
    for (auto _ : state) {
        draw(renderer, x, 100);
        benchmark::DoNotOptimize(bit_buffer);
        benchmark::ClobberMemory();
    }
}

using Member = void (LowLevelRenderer::*)(int32_t, int32_t, const uint8_t*, int32_t, int32_t, bool);

void bm_form(benchmark::State& state, Member draw, int32_t x) {
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    std::memset(bit_buffer, 0, sizeof bit_buffer);
    for (auto _ : state) {
        (renderer.*draw)(x, 100, bench_image_rows(), bench_image_width, bench_image_height, true);
        benchmark::DoNotOptimize(bit_buffer);
        benchmark::ClobberMemory();
    }
}

using R = LowLevelRenderer;

BENCHMARK_CAPTURE(bm_image, bitmap_64x48_per_pixel_aligned, draw_image_per_pixel, 64);
// 67 is 8 * 8 + 3, so a row's 64 pixels cover columns 67 to 130 and touch nine buffer bytes (8 to
// 16), where x = 64 touches eight.
BENCHMARK_CAPTURE(bm_image, bitmap_64x48_per_pixel_unaligned, draw_image_per_pixel, 67);
BENCHMARK_CAPTURE(bm_image, bitmap_64x48_draw_bitmap_aligned, draw_image_bytewise, 64);
BENCHMARK_CAPTURE(bm_image, bitmap_64x48_draw_bitmap_unaligned, draw_image_bytewise, 67);
// These three share one signature, which lets a single member pointer type and loop time them all.
BENCHMARK_CAPTURE(bm_form, bitmap_64x48_draw_bitmap_opaque_unaligned, &R::draw_bitmap_opaque, 67);
BENCHMARK_CAPTURE(bm_form, bitmap_64x48_draw_xbm_unaligned, &R::draw_xbm, 67);
BENCHMARK_CAPTURE(bm_form, bitmap_64x48_draw_xbm_opaque_unaligned, &R::draw_xbm_opaque, 67);

}  // namespace
