// The example scenes in examples/scenes, and scene files read from disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "demo_scene.h"
#include "pixel_pattern.h"
#include "scene.h"
#include "scratch_files.h"

namespace {

// Loads the example scenes from disk and checks them against what they stand for: the demo scene
// against the picture drawn in C++, the panel scenes against their sizes, the readout against a
// kept picture. The tests after them give load_scene_file paths it must refuse and compare the
// exact diagnostics. Files needed for that are made in fresh folders under the test output folder.
const std::string examples = EXAMPLE_SCENES_DIR;

// Reports a failed load with its first diagnostic and still returns the scene, so the checks of
// the caller run on whatever was loaded.
Scene loaded(const std::string& path) {
    Scene scene;
    std::vector<std::string> diagnostics;
    EXPECT_TRUE(load_scene_file(path, scene, diagnostics))
        << (diagnostics.empty() ? "" : diagnostics.front());
    return scene;
}

TEST(ExampleScenes, DemoDrawsTheEmulatorsDemonstrationPicture) {
    const Scene scene = loaded(examples + "/demo.scene");
    // Both canvases below take the scene's size, so the comparison means something only if that is
    // also the display size the C++ picture is made for.
    ASSERT_EQ(scene.width, default_display_width);
    ASSERT_EQ(scene.height, default_display_height);
    // From no text, through a short one, to 255 wide characters, which run far along the line.
    const std::vector<std::string> command_lines = {
        "",
        "ls",
        std::string(255, '~'),
        // Along the arcs at y = 270: glyphs across the left arc's gap and the right arc's top.
        "@@@@@@@WWWWWWWWWWWWW#################MMMMMMMMMMMMMMMMM",
    };
    for (const std::string& command_line : command_lines) {
        // draw_demo_scene is not given the command line; it is set here for the whole process,
        // while draw_scene gets the same text as an argument. Both have to be given the same
        // string.
        set_command_line(command_line);
        Canvas library(scene.width, scene.height);
        draw_demo_scene(library.renderer);
        // Drawn twice on one renderer: the second frame must not keep the first one's font.
        Canvas from_file(scene.width, scene.height);
        draw_scene(scene, from_file.renderer, command_line.c_str());
        std::fill(from_file.bits.begin(), from_file.bits.end(), uint8_t{0});
        draw_scene(scene, from_file.renderer, command_line.c_str());
        EXPECT_EQ(from_file.bits, library.bits)
            << "command line \"" << command_line << "\"\n"
            << describe_difference(BitPicture(library.bits.data(), scene.width, scene.height),
                                   BitPicture(from_file.bits.data(), scene.width, scene.height));
    }
    // The setting outlives the test, so it is put back to empty for tests that run later in the
    // same process.
    set_command_line("");
}

TEST(ExampleScenes, PanelScenesHaveTheirPanelsSizes) {
    struct Panel {
        const char* file;
        int32_t width;
        int32_t height;
    };
    for (const Panel& panel : {Panel{"status.scene", 128, 64}, Panel{"label.scene", 296, 128}}) {
        const Scene scene = loaded(examples + "/" + panel.file);
        EXPECT_EQ(scene.width, panel.width) << panel.file;
        EXPECT_EQ(scene.height, panel.height) << panel.file;
        // A lower bound only, so that a scene can be edited freely but not lose nearly all its
        // content unnoticed.
        EXPECT_GT(scene.calls.size(), 10u) << panel.file;
    }
}

// The readout draws in the larger built-in fonts; its picture was looked at and kept.
TEST(ExampleScenes, ReadoutDrawsItsPicture) {
    const Scene scene = loaded(examples + "/readout.scene");
    Canvas canvas(scene.width, scene.height);
    draw_scene(scene, canvas.renderer, "");
    EXPECT_TRUE(matches_pbm_file(canvas.renderer, std::string(TEST_DATA_DIR) + "/readout.pbm"));
}

TEST(SceneFiles, AFileThatCannotBeReadIsOneDiagnosticWithTheReason) {
    const std::string folder = fresh_folder(TEST_OUTPUT_DIR, "scene_files_unreadable");
    Scene scene;
    // One list serves all five loads. Each failure adds its diagnostic to the end and keeps the
    // earlier ones, so the order of the calls is the order of the expected texts.
    std::vector<std::string> diagnostics;
    EXPECT_FALSE(load_scene_file(folder + "/missing.scene", scene, diagnostics));
    EXPECT_FALSE(load_scene_file(folder, scene, diagnostics));
    // A device without end and a pipe without a writer are refused unread, a file larger than
    // the largest scene by its size.
    EXPECT_FALSE(load_scene_file("/dev/zero", scene, diagnostics));
    const std::string fifo = folder + "/fifo.scene";
    // mkfifo fails if the name already exists, so this relies on the folder being fresh.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(load_scene_file(fifo, scene, diagnostics));
    const std::string large = folder + "/large.scene";
    // 4 << 20 is 4194304 bytes, or 4 MiB; one more byte is the smallest size that must be refused.
    std::ofstream(large) << std::string((4 << 20) + 1, '#');
    EXPECT_FALSE(load_scene_file(large, scene, diagnostics));
    const std::vector<std::string> expected = {
        folder + "/missing.scene: cannot read the scene file: No such file or directory",
        folder + ": cannot read the scene file: it is a folder",
        "/dev/zero: cannot read the scene file: it is not a regular file",
        fifo + ": cannot read the scene file: it is a pipe, not a regular file",
        large + ": cannot read the scene file: larger than 4 MiB, the most a scene file may hold",
    };
    // Comparing the whole list also fixes the number: one diagnostic for each file and no more.
    EXPECT_EQ(diagnostics, expected);
}

TEST(SceneFiles, DiagnosticsNameTheFile) {
    const std::string path = fresh_folder(TEST_OUTPUT_DIR, "scene_files_bad") + "/bad.scene";
    std::ofstream(path) << "size 10 10\n\ndraw_circle 1 2\n";
    Scene scene;
    std::vector<std::string> diagnostics;
    EXPECT_FALSE(load_scene_file(path, scene, diagnostics));
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(diagnostics[0],
              path + ":3:1: draw_circle takes cx cy r [on|off] (found 2 arguments)");
}

}  // namespace
