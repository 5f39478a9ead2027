// Panel layouts: a 128 x 64 frame (the common OLED) written as a controller takes it, one
// page into a small buffer, and a flush of the changes; a plain copy of the frame's bytes is
// the baseline in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "renderer/low_level_renderer.h"
#include "renderer/panel_layout.h"

namespace {

constexpr int32_t width = 128;
constexpr int32_t height = 64;

// The fixed seed gives every benchmark here the same 1024 bytes, so their times compare work on
// equal data.
std::vector<uint8_t> random_frame() {
    std::vector<uint8_t> bits(width * height / 8);
    std::mt19937 random(3);
    for (uint8_t& byte : bits) {
        byte = static_cast<uint8_t>(random());
    }
    return bits;
}

void BM_panel_copy_baseline(benchmark::State& state) {
    const std::vector<uint8_t> bits = random_frame();
    std::vector<uint8_t> out(bits.size());
    for (auto _ : state) {
        std::memcpy(out.data(), bits.data(), bits.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_panel_copy_baseline);

void panel_frame(benchmark::State& state, PanelLayout layout) {
    const std::vector<uint8_t> bits = random_frame();
    const PanelFrame frame{bits.data(), width, height};
    // Sized for the layout and allocated before the loop, so only the writing is timed.
    std::vector<uint8_t> out(panel_bytes(frame, layout));
    for (auto _ : state) {
        write_panel_frame(frame, layout, out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(panel_frame, rows, PanelLayout{PanelFormat::rows, 0, PanelMirror::none, false});
BENCHMARK_CAPTURE(panel_frame, pages, PanelLayout{PanelFormat::pages, 0, PanelMirror::none, false});
// Turned by 90 degrees the picture is 64 wide and 128 high: 16 pages of 64 bytes instead of 8 of
// 128, still 1024 bytes in all.
BENCHMARK_CAPTURE(panel_frame, pages_rotate_90_mirror_x_invert,
                  PanelLayout{PanelFormat::pages, 90, PanelMirror::x, true});

void BM_panel_one_page(benchmark::State& state) {
    const std::vector<uint8_t> bits = random_frame();
    const PanelFrame frame{bits.data(), width, height};
    const PanelLayout layout{PanelFormat::pages, 0, PanelMirror::none, false};
    // A page packs eight rows into one byte per column, so an unrotated page takes 128 bytes. Page
    // 3 holds rows 24 to 31.
    uint8_t page[width];
    for (auto _ : state) {
        write_panel_band(frame, layout, 3, page);
        benchmark::DoNotOptimize(page);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_panel_one_page);

// A flush after one pixel changed: every page is compared, one is reported.
void BM_panel_changes_one_pixel(benchmark::State& state) {
    // Not const, because the renderer below draws into the same bytes that frame points at; that
    // is how a new pixel reaches the next flush.
    std::vector<uint8_t> bits = random_frame();
    const PanelFrame frame{bits.data(), width, height};
    const PanelLayout layout{PanelFormat::pages, 0, PanelMirror::none, false};
    std::vector<uint8_t> sent(panel_bytes(frame, layout));
    PanelChanges changes(layout, sent.data(), sent.size());
    // This untimed flush reports the differences between the random frame and the zeroed sent
    // buffer. Without it the first timed flush would carry them too.
    changes.begin_flush(frame);
    for (PanelChange change{}; changes.next_change(change);) {
    }
    LowLevelRenderer renderer(bits.data(), width, height);
    bool on = false;
    for (auto _ : state) {
        // The value alternates because writing the same one again would leave nothing to report.
        // Pixel (40, 20) lies in page 20 / 8 = 2.
        on = !on;
        renderer.set_pixel(40, 20, on);
        changes.begin_flush(frame);
        size_t sent_bytes = 0;
        for (PanelChange change{}; changes.next_change(change);) {
            // Summing the counts gives the loop a result for DoNotOptimize to keep.
            sent_bytes += change.count;
        }
        benchmark::DoNotOptimize(sent_bytes);
    }
}
BENCHMARK(BM_panel_changes_one_pixel);

}  // namespace
