// What a frame of the window's picture costs: the picture kept from frame to frame
// (PanelImage::update) against a whole picture made afresh (panel_image, which allocates
// and fills a new one, as every present did before), with every row changed, one row
// changed and nothing changed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "emulator/panel_image.h"

namespace {

struct Panel {
    int32_t width;
    int32_t height;
    int32_t zoom;
};

// Two pictures that differ on every row: stripes and their inverse.
std::vector<uint8_t> stripes(const Panel& panel, uint8_t byte) {
    return std::vector<uint8_t>(
        (static_cast<size_t>(panel.width) * static_cast<size_t>(panel.height) + 7) / 8, byte);
}

Panel panel_of(const benchmark::State& state) {
    return {static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
            static_cast<int32_t>(state.range(2))};
}

void BM_panel_image_fresh(benchmark::State& state) {
    const Panel panel = panel_of(state);
    const std::vector<uint8_t> bits = stripes(panel, 0x5a);
    for (auto _ : state) {
        std::vector<uint8_t> rgba =
            panel_image(bits.data(), panel.width, panel.height, {Theme::oled_blue, panel.zoom});
        benchmark::DoNotOptimize(rgba.data());
    }
}

void BM_panel_image_update_every_row(benchmark::State& state) {
    const Panel panel = panel_of(state);
    const std::vector<uint8_t> frames[2] = {stripes(panel, 0x5a), stripes(panel, 0xa5)};
    PanelImage image(panel.width, panel.height, {Theme::oled_blue, panel.zoom});
    int64_t frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(image.update(frames[frame++ % 2].data()));
    }
}

void BM_panel_image_update_one_row(benchmark::State& state) {
    const Panel panel = panel_of(state);
    std::vector<uint8_t> bits = stripes(panel, 0x5a);
    PanelImage image(panel.width, panel.height, {Theme::oled_blue, panel.zoom});
    for (auto _ : state) {
        bits[bits.size() / 2] ^= 0xff;
        benchmark::DoNotOptimize(image.update(bits.data()));
    }
}

void BM_panel_image_update_unchanged(benchmark::State& state) {
    const Panel panel = panel_of(state);
    const std::vector<uint8_t> bits = stripes(panel, 0x5a);
    PanelImage image(panel.width, panel.height, {Theme::oled_blue, panel.zoom});
    image.update(bits.data());
    for (auto _ : state) {
        benchmark::DoNotOptimize(image.update(bits.data()));
    }
}

// The 4096 x 4096 panel, a 1920 x 1080 one, and a 128 x 64 OLED at zoom 4.
void panels(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({4096, 4096, 1})->Args({1920, 1080, 1})->Args({128, 64, 4});
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_panel_image_fresh)->Apply(panels);
BENCHMARK(BM_panel_image_update_every_row)->Apply(panels);
BENCHMARK(BM_panel_image_update_one_row)->Apply(panels);
BENCHMARK(BM_panel_image_update_unchanged)->Apply(panels);

}  // namespace
