// Parses its input as a scene file. Every diagnostic must name its place and keep to one line,
// and a parse succeeds exactly when there is none. A scene that parses is drawn into a small
// guarded buffer and exported to C++; calls whose work would be too large are skipped, by the
// estimates of the operation table that the renderer fuzzer uses too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "guarded_buffer.h"
#include "pictures/pbm.h"
#include "scene/scene.h"
#include "scene/scene_operations.h"

namespace {

namespace wb = work_budget;

// Small, so that a scene's extreme coordinates cost time only where they change pixels.
constexpr int32_t largest_side = 96;
constexpr wb::Cost steps_per_input = 1 << 20;
const char* const command_line = "make flash && ./run --all";

// The PBM files a fuzzed scene may name, held in memory so that no path reaches the file system:
// "icon.pbm" and "wide.pbm" are pictures, "bad.pbm" is not a PBM file, and any other name is
// missing.
bool read_fuzzed_bitmap(const std::string& path, BitPicture& picture, std::string& error) {
    if (path == "icon.pbm" || path == "wide.pbm") {
        const int32_t width = path == "icon.pbm" ? 5 : 33;
        picture = BitPicture(width, 7);
        for (int32_t i = 0; i < width * 7; i += 3) {
            picture.set(i % width, i / width, true);
        }
        return true;
    }
    if (path == "bad.pbm") {
        return decode_pbm("P4\n3 3\n", picture, error);
    }
    error = "cannot open " + path + ": No such file or directory";
    return false;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "scene fuzzer: %s\n", what.c_str());
    std::abort();
}

bool is_placed(const std::string& diagnostic) {
    const std::string prefix = "fuzz.scene:";
    size_t at = prefix.size();
    for (int number = 0; number < 2; ++number) {
        const size_t digits = diagnostic.find_first_not_of("0123456789", at);
        if (digits == at || digits == std::string::npos || diagnostic[digits] != ':') {
            return false;
        }
        at = digits + 1;
    }
    return diagnostic.compare(0, prefix.size(), prefix) == 0 &&
           diagnostic.compare(at, 1, " ") == 0 && diagnostic.find('\n') == std::string::npos;
}

void check_diagnostics(bool parsed, const std::vector<std::string>& diagnostics) {
    if (parsed != diagnostics.empty()) {
        fail("the success flag disagrees with the diagnostics");
    }
    if (diagnostics.size() > most_scene_diagnostics + 1) {
        fail("more diagnostics than the most it lists");
    }
    for (const std::string& diagnostic : diagnostics) {
        if (!is_placed(diagnostic)) {
            fail("a diagnostic without its place, or longer than a line: " + diagnostic);
        }
    }
}

void draw_affordable_calls(const Scene& scene) {
    const int32_t width = std::min(scene.width, largest_side);
    const int32_t height = std::min(scene.height, largest_side);
    GuardedBuffer buffer(width, height, 0x5A);
    LowLevelRenderer renderer(buffer.pixels(), width, height);
    const wb::Area area{width, height};
    const std::string command = command_line;
    wb::Cost budget_left = steps_per_input;
    renderer.set_font(font_acme_5_outlines);
    for (const SceneCall& call : scene.calls) {
        const CallArguments arguments(call, command);
        const wb::Cost cost = call.operation->cost(area, arguments);
        if (cost > budget_left) {
            continue;
        }
        budget_left -= cost;
        call.operation->replay(renderer, arguments);
        if (const char* damage = buffer.damage()) {
            fail(std::string(call.operation->name) + " on line " + std::to_string(call.line) + " " +
                 damage);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    const std::string text(reinterpret_cast<const char*>(input), size);
    Scene scene;
    std::vector<std::string> diagnostics;
    const bool parsed = parse_scene(text, "fuzz.scene", scene, diagnostics, read_fuzzed_bitmap);
    check_diagnostics(parsed, diagnostics);
    if (parsed) {
        draw_affordable_calls(scene);
        if (scene_to_cpp(scene, "draw_fuzzed", "fuzz.scene").empty()) {
            fail("an empty export");
        }
    }
    return 0;
}
