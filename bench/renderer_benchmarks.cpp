// Timings of the demo scene, of its calls one by one, of the peers' shape set, of typical fills
// and of the frame expansion. `make bench` runs them; `make bench-instructions` gives the
// instruction counts, which are steadier than times on a busy machine.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "demo_scene.h"
#include "display.h"
#include "frame_expansion.h"
#include "workloads.h"

namespace {

// Drawing accumulates and costs the same over lit pixels, so the buffer is not cleared between
// iterations of a single call.
void bm_scene_call(benchmark::State& state, const DemoSceneCall& call) {
    typical_command_line();
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    for (auto _ : state) {
        call.draw(renderer);
        benchmark::DoNotOptimize(bit_buffer);
        benchmark::ClobberMemory();
    }
}

void bm_demo_scene(benchmark::State& state, void (*set_command_line)()) {
    set_command_line();
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    for (auto _ : state) {
        draw_demo_scene(renderer);
        benchmark::ClobberMemory();
    }
    empty_command_line();
}
BENCHMARK_CAPTURE(bm_demo_scene, empty_command_line, empty_command_line);
BENCHMARK_CAPTURE(bm_demo_scene, full_command_line, fill_command_line);

void BM_shape_set_with_clear(benchmark::State& state) {
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    for (auto _ : state) {
        draw_shape_set(renderer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_shape_set_with_clear);

int32_t random_between(std::mt19937& rng, int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(rng);
}

// 1024 seeded shapes within the display, drawn one per iteration in turn.
template <typename Shape, typename Make, typename Draw>
void draw_seeded_shapes(benchmark::State& state, Make make, Draw draw) {
    std::mt19937 rng(20240601);
    std::vector<Shape> shapes;
    for (int32_t i = 0; i < 1024; ++i) {
        shapes.push_back(make(rng));
    }
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    size_t i = 0;
    for (auto _ : state) {
        draw(renderer, shapes[i++ % shapes.size()]);
        benchmark::ClobberMemory();
    }
}

struct Segment {
    int32_t x0, y0, x1, y1;
};

void BM_random_lines(benchmark::State& state) {
    draw_seeded_shapes<Segment>(
        state,
        [](std::mt19937& rng) {
            return Segment{random_between(rng, 0, 399), random_between(rng, 0, 299),
                           random_between(rng, 0, 399), random_between(rng, 0, 299)};
        },
        [](LowLevelRenderer& r, const Segment& s) { r.draw_line(s.x0, s.y0, s.x1, s.y1, true); });
}
BENCHMARK(BM_random_lines);

struct Place {
    int32_t x, y;
};

Place random_place(std::mt19937& rng, int32_t margin_x, int32_t margin_y) {
    return Place{random_between(rng, margin_x, display_width - 1 - margin_x),
                 random_between(rng, margin_y, display_height - 1 - margin_y)};
}

void BM_filled_circles_r25(benchmark::State& state) {
    draw_seeded_shapes<Place>(
        state, [](std::mt19937& rng) { return random_place(rng, 25, 25); },
        [](LowLevelRenderer& r, const Place& c) { r.draw_filled_circle(c.x, c.y, 25, true); });
}
BENCHMARK(BM_filled_circles_r25);

void BM_filled_rectangles_80x60(benchmark::State& state) {
    draw_seeded_shapes<Place>(
        state, [](std::mt19937& rng) { return random_place(rng, 40, 30); },
        [](LowLevelRenderer& r, const Place& c) {
            r.draw_filled_rectangle(c.x - 40, c.y - 30, 80, 60, true);
        });
}
BENCHMARK(BM_filled_rectangles_80x60);

struct Triangle {
    int32_t x1, y1, x2, y2, x3, y3;
};

// Three vertices within a 60-pixel square: triangles of about 60 pixels across.
void BM_filled_triangles_60(benchmark::State& state) {
    draw_seeded_shapes<Triangle>(
        state,
        [](std::mt19937& rng) {
            const Place c = random_place(rng, 30, 30);
            auto vertex = [&](int32_t centre) { return centre + random_between(rng, -30, 30); };
            const int32_t x1 = vertex(c.x), y1 = vertex(c.y), x2 = vertex(c.x), y2 = vertex(c.y);
            return Triangle{x1, y1, x2, y2, vertex(c.x), vertex(c.y)};
        },
        [](LowLevelRenderer& r, const Triangle& t) {
            r.draw_filled_triangle(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, true);
        });
}
BENCHMARK(BM_filled_triangles_60);

// Both expansions in one run over the demo picture, so that they can be compared.
void bm_expansion(benchmark::State& state, void (*expand)(const uint8_t*, uint8_t*)) {
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    std::memset(bit_buffer, 0, sizeof bit_buffer);
    draw_demo_scene(renderer);
    std::vector<uint8_t> rgba(rgba_frame_size);
    for (auto _ : state) {
        expand(bit_buffer, rgba.data());
        benchmark::DoNotOptimize(rgba.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(bm_expansion, expand_bits_to_rgba, expand_bits_to_rgba);
BENCHMARK_CAPTURE(bm_expansion, plain_table_copy, plain_table_copy);

// The host's update tick without the upload: clear, scene, expansion.
void BM_tick(benchmark::State& state) {
    empty_command_line();
    std::vector<uint8_t> rgba(rgba_frame_size);
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    for (auto _ : state) {
        std::memset(bit_buffer, 0, sizeof bit_buffer);
        draw_demo_scene(renderer);
        expand_bits_to_rgba(bit_buffer, rgba.data());
        benchmark::DoNotOptimize(rgba.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_tick);

}  // namespace

int main(int argc, char** argv) {
    for (const DemoSceneCall& call : demo_scene_calls) {
        benchmark::RegisterBenchmark((std::string("scene_call/") + call.label).c_str(),
                                     bm_scene_call, call);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
