// What scene-to-cpp writes draws what the scene draws, and the tool answers as a tool should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exported_scenes.h"
#include "pixel_pattern.h"
#include "scene.h"
#include "scratch_files.h"

namespace {

// Compares the C++ functions that were exported from scenes with the scenes themselves, and then
// runs the scene-to-cpp tool as a user would. The first test draws each scene both ways with each
// of these command lines, which include an empty one, a long one and one full of quotes and
// backslashes. The tool tests look at the exit status, the standard output and the error text
// together. They expect status 0 for success, 1 for a scene that cannot be loaded and 2 for wrong
// usage.
const std::vector<std::string> command_lines = {
    "",
    "make flash",
    std::string(255, 'W'),
    "~!@#$%^&*()_+{}|:<>?`-=[]\\;',./\"",
};

TEST(SceneExport, EachExportedSceneDrawsWhatItsFileDraws) {
    // Without a minimum, an empty table would pass, since the loop would then check nothing.
    ASSERT_GE(exported_scenes.size(), 4u);
    for (const ExportedScene& exported : exported_scenes) {
        Scene scene;
        std::vector<std::string> diagnostics;
        ASSERT_TRUE(load_scene_file(exported.path, scene, diagnostics)) << diagnostics.front();
        for (const std::string& command_line : command_lines) {
            // New canvases for each command line, so neither text nor font is left over from the
            // one before.
            Canvas from_file(scene.width, scene.height);
            draw_scene(scene, from_file.renderer, command_line.c_str());
            Canvas from_code(scene.width, scene.height);
            exported.draw(from_code.renderer, command_line.c_str());
            EXPECT_TRUE(matches_picture(
                from_code.renderer, BitPicture(from_file.bits.data(), scene.width, scene.height)))
                << exported.path << " with the command line \"" << command_line << "\"";
        }
    }
}

ToolRun run_scene_to_cpp(const std::vector<std::string>& arguments) {
    return run_tool(SCENE_TO_CPP, arguments, SCRATCH_DIR);
}

// The test that lists a folder's entries depends on finding nothing there from an earlier run.
std::string scratch_folder(const std::string& name) {
    return fresh_folder(std::string(SCRATCH_DIR) + "/scene_to_cpp_scratch", name);
}

TEST(SceneToCpp, HelpExplainsTheOptions) {
    const ToolRun run = run_scene_to_cpp({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("usage: scene-to-cpp"), std::string::npos);
    EXPECT_NE(run.output.find("--name NAME"), std::string::npos);
    // Help that was asked for is ordinary output, so nothing may appear among the errors.
    EXPECT_TRUE(run.errors.empty());
}

TEST(SceneToCpp, NamesTheFunctionAfterTheFileOrAsAsked) {
    const std::string scene = std::string(EXAMPLE_SCENES_DIR) + "/status.scene";
    // Without --name the function is draw_ and the file's name without its ending: status.scene
    // gives draw_status.
    EXPECT_NE(run_scene_to_cpp({scene}).output.find("void draw_status(LowLevelRenderer& renderer, "
                                                    "const char* command) {"),
              std::string::npos);
    // The name given is used as it is, with no draw_ in front. The heading of the output still
    // names the scene by the path it was given, and its size.
    const ToolRun named = run_scene_to_cpp({"--name", "show_status", scene});
    EXPECT_EQ(named.status, 0);
    EXPECT_NE(named.output.find("// Written by scene-to-cpp from " + scene + ", a 128 x 64"),
              std::string::npos);
    EXPECT_NE(named.output.find("void show_status("), std::string::npos);
}

TEST(SceneToCpp, ASceneWithProblemsGivesItsDiagnosticsAndNoFile) {
    const std::string folder = scratch_folder("problems");
    const std::string scene = folder + "/bad.scene";
    // One good line and two bad ones: both problems have to be reported, so reading must go on
    // after the first. The font name follows "set_font " and so begins in column 10.
    std::ofstream(scene) << "draw_circle 1 2 3\ndraw_circel 1 2 3\nset_font font_5x6\n";
    const ToolRun run = run_scene_to_cpp({"--output", folder + "/bad.cpp", scene});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.output.empty());
    // The line breaks inside the raw strings belong to the expected text; each ends one
    // diagnostic.
    EXPECT_EQ(run.errors,
              scene + R"(:2:1: unknown operation "draw_circel" (did you mean "draw_circle"?)
)" + scene + R"(:3:10: unknown font "font_5x6" (did you mean "font_5x5"?)
)");
    // Lists the whole folder, so not only bad.cpp but also a half-written file under another name
    // would be noticed.
    EXPECT_EQ(folder_entries(folder), std::vector<std::string>{"bad.scene"});
}

TEST(SceneToCpp, WritesTheOutputFileWhole) {
    const std::string folder = scratch_folder("output");
    const std::string scene = std::string(EXAMPLE_SCENES_DIR) + "/label.scene";
    const ToolRun run = run_scene_to_cpp({"--output", folder + "/label.cpp", scene});
    EXPECT_EQ(run.status, 0) << run.errors;
    // The file must hold byte for byte what a second run without --output prints.
    EXPECT_EQ(file_contents(folder + "/label.cpp"), run_scene_to_cpp({scene}).output);
}

// A wrong command line and the complete error text expected for it, its newline included.
struct UsageCase {
    std::vector<std::string> arguments;
    std::string message;
};

// The cases cover no scene, two scenes, an unknown option, an option at the end without its value,
// and a name that cannot be a C++ identifier because it starts with a digit.
TEST(SceneToCpp, WrongUsageExitsWithTwoAndOneLine) {
    const std::string scene = std::string(EXAMPLE_SCENES_DIR) + "/status.scene";
    const std::vector<UsageCase> cases = {
        {{}, "scene-to-cpp: no scene file given (see --help)\n"},
        {{scene, scene}, "scene-to-cpp: one scene file at a time (see --help)\n"},
        {{"--colour", scene},
         "scene-to-cpp: unknown option, or one without its value: --colour (see --help)\n"},
        {{scene, "--name"},
         "scene-to-cpp: unknown option, or one without its value: --name (see --help)\n"},
        {{"--name", "2fast", scene}, "scene-to-cpp: --name takes a C++ identifier: 2fast\n"},
    };
    for (const UsageCase& c : cases) {
        const ToolRun run = run_scene_to_cpp(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.errors, c.message);
        // A caller that redirects the output into a file must not get the message in it.
        EXPECT_TRUE(run.output.empty());
    }
}

TEST(SceneToCpp, AMissingFileIsNamedWithTheReason) {
    const ToolRun run = run_scene_to_cpp({"/nonexistent/x.scene"});
    // Status 1 and not 2: the command line is well formed, only the scene cannot be read. The
    // message therefore starts with the path, as scene diagnostics do, and not with the tool's
    // name.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "/nonexistent/x.scene: cannot read the scene file: No such file or directory\n");
}

}  // namespace
