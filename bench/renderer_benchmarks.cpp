// Timings of the demo scene, of its calls one by one, of the peers' shape set, of typical fills
// and of the frame expansion. `make bench` runs them; `make bench-instructions` gives the
// instruction counts, which are steadier than times on a busy machine.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "demo_scene.h"
#include "display.h"
#include "frame_expansion.h"
#include "workloads.h"

namespace {

struct SceneCall {
    const char* name;
    std::function<void(LowLevelRenderer&)> draw;
};

const PointList hexagon = {{250, 130}, {280, 145}, {280, 175}, {250, 190}, {220, 175}, {220, 145}};
const PointList star = {{320, 140}, {325, 155}, {340, 155}, {330, 170}, {335, 185},
                        {320, 175}, {305, 185}, {310, 170}, {300, 155}, {315, 155}};

// The drawing calls of the demo scene, each with the font it draws in.
const std::vector<SceneCall> scene_calls = {
    {"draw_rectangle", [](LowLevelRenderer& r) { r.draw_rectangle(10, 50, 80, 60, true); }},
    {"draw_filled_rectangle",
     [](LowLevelRenderer& r) { r.draw_filled_rectangle(110, 50, 80, 60, true); }},
    {"draw_rounded_rectangle",
     [](LowLevelRenderer& r) { r.draw_rounded_rectangle(210, 50, 80, 60, 10, true); }},
    {"draw_triangle",
     [](LowLevelRenderer& r) { r.draw_triangle(20, 130, 80, 130, 50, 180, true); }},
    {"draw_filled_triangle",
     [](LowLevelRenderer& r) { r.draw_filled_triangle(120, 130, 180, 130, 150, 180, true); }},
    {"draw_polygon_hexagon", [](LowLevelRenderer& r) { r.draw_polygon(hexagon, true); }},
    {"draw_filled_polygon_star", [](LowLevelRenderer& r) { r.draw_filled_polygon(star, true); }},
    {"draw_arc_45_315", [](LowLevelRenderer& r) { r.draw_arc(60, 270, 25, 45, 315, true); }},
    {"draw_arc_0_180", [](LowLevelRenderer& r) { r.draw_arc(160, 270, 25, 0, 180, true); }},
    {"draw_ellipse", [](LowLevelRenderer& r) { r.draw_ellipse(60, 220, 30, 20, true); }},
    {"draw_filled_ellipse",
     [](LowLevelRenderer& r) { r.draw_filled_ellipse(160, 220, 30, 20, true); }},
    {"draw_circle_r25", [](LowLevelRenderer& r) { r.draw_circle(60, 160, 25, true); }},
    {"draw_filled_circle_r25",
     [](LowLevelRenderer& r) { r.draw_filled_circle(160, 160, 25, true); }},
    {"draw_circle_r15", [](LowLevelRenderer& r) { r.draw_circle(260, 160, 15, true); }},
    {"draw_line_1", [](LowLevelRenderer& r) { r.draw_line(10, 200, 90, 250, true); }},
    {"draw_line_2", [](LowLevelRenderer& r) { r.draw_line(110, 200, 190, 250, true); }},
    {"draw_string_scaled_title",
     [](LowLevelRenderer& r) {
         r.set_font(font_acme_5_outlines);
         r.draw_string_scaled(10, 10, "Drawing Demo", 2, 1);
     }},
    {"draw_string_scaled_command_line",
     [](LowLevelRenderer& r) {
         r.set_font(font_5x5);
         r.draw_string_scaled(10, 270, "The longest command line that still fits the display.", 1,
                              1);
     }},
};

// Drawing accumulates and costs the same over lit pixels, so the buffer is not cleared between
// iterations of a single call.
void bm_scene_call(benchmark::State& state, const SceneCall& call) {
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
    for (const SceneCall& call : scene_calls) {
        benchmark::RegisterBenchmark((std::string("scene_call/") + call.name).c_str(),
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
