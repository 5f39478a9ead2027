// Timings of scene files: parsing a 1,000-line scene, and parsing and drawing it on the
// emulator's 400 x 300 display, as a live reload does once per save.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "scene/scene.h"

namespace {

constexpr int scene_lines = 1000;

// A deterministic mix of what pictures are made of: mostly lines, boxes, circles and text,
// some arcs, ellipses, triangles and polygons, a font change now and then.
class SceneWriter {
  public:
    std::string scene() {
        std::string text = "size 400 300\n";
        for (int i = 0; i < scene_lines; ++i) {
            text += line() + "\n";
        }
        return text;
    }

  private:
    // The generator's raw output is the same everywhere; the distributions' is not.
    int32_t below(uint32_t n) { return static_cast<int32_t>(random_() % n); }
    std::string x() { return std::to_string(below(400)); }
    std::string y() { return std::to_string(below(300)); }
    std::string size() { return std::to_string(4 + below(60)); }
    std::string colour() { return below(8) == 0 ? " off" : ""; }

    std::string line() {
        const int32_t pick = below(100);
        if (pick < 25) {
            return "draw_line " + x() + " " + y() + " " + x() + " " + y() + colour();
        }
        if (pick < 35) {
            return "draw_rectangle " + x() + " " + y() + " " + size() + " " + size() + colour();
        }
        if (pick < 42) {
            return "draw_filled_rectangle " + x() + " " + y() + " " + size() + " " + size() +
                   colour();
        }
        if (pick < 50) {
            return "draw_rounded_rectangle " + x() + " " + y() + " " + size() + " " + size() + " " +
                   std::to_string(below(10)) + colour();
        }
        if (pick < 58) {
            return "draw_circle " + x() + " " + y() + " " + size() + colour();
        }
        if (pick < 63) {
            return "draw_filled_circle " + x() + " " + y() + " " + std::to_string(below(25)) +
                   colour();
        }
        if (pick < 67) {
            return "draw_ellipse " + x() + " " + y() + " " + size() + " " + size() + colour();
        }
        if (pick < 70) {
            return "draw_arc " + x() + " " + y() + " " + size() + " " + std::to_string(below(360)) +
                   " " + std::to_string(below(360)) + colour();
        }
        if (pick < 75) {
            return "draw_filled_triangle " + x() + " " + y() + " " + x() + " " + y() + " " + x() +
                   " " + y() + colour();
        }
        if (pick < 79) {
            std::string polygon = "draw_polygon";
            for (int v = 0; v < 6; ++v) {
                polygon += " " + x() + "," + y();
            }
            return polygon + colour();
        }
        if (pick < 90) {
            return "draw_string " + x() + " " + y() + " \"Status: OK 42\" 1";
        }
        if (pick < 97) {
            return "draw_string_scaled " + x() + " " + y() + " $command 2 1";
        }
        return std::string("set_font ") + built_in_fonts[below(built_in_font_count)].name;
    }

    std::mt19937 random_{20240601};
};

const std::string& thousand_line_scene() {
    static const std::string text = SceneWriter().scene();
    return text;
}

// A scene that did not parse would time the diagnostics instead, so it stops the run.
Scene parsed_scene() {
    Scene scene;
    std::vector<std::string> diagnostics;
    if (!parse_scene(thousand_line_scene(), "bench.scene", scene, diagnostics)) {
        std::fprintf(stderr, "the generated scene does not parse: %s\n", diagnostics[0].c_str());
        std::abort();
    }
    return scene;
}

void BM_scene_parse_1000_lines(benchmark::State& state) {
    parsed_scene();
    for (auto _ : state) {
        Scene scene;
        std::vector<std::string> diagnostics;
        benchmark::DoNotOptimize(
            parse_scene(thousand_line_scene(), "bench.scene", scene, diagnostics));
    }
}
BENCHMARK(BM_scene_parse_1000_lines);

void BM_scene_draw_1000_lines(benchmark::State& state) {
    const Scene scene = parsed_scene();
    std::vector<uint8_t> bits(400 * 300 / 8);
    LowLevelRenderer renderer(bits.data(), 400, 300);
    for (auto _ : state) {
        std::fill(bits.begin(), bits.end(), uint8_t{0});
        draw_scene(scene, renderer, "make flash");
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_scene_draw_1000_lines);

// A reload: the file's text parsed afresh, the buffer cleared, the picture drawn.
void BM_scene_parse_and_draw_1000_lines(benchmark::State& state) {
    parsed_scene();
    std::vector<uint8_t> bits(400 * 300 / 8);
    LowLevelRenderer renderer(bits.data(), 400, 300);
    for (auto _ : state) {
        Scene scene;
        std::vector<std::string> diagnostics;
        parse_scene(thousand_line_scene(), "bench.scene", scene, diagnostics);
        std::fill(bits.begin(), bits.end(), uint8_t{0});
        draw_scene(scene, renderer, "make flash");
        benchmark::DoNotOptimize(bits.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_scene_parse_and_draw_1000_lines);

}  // namespace
