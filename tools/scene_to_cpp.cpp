// scene-to-cpp: prints a scene file as a C++ function that makes the same calls on a
// LowLevelRenderer, to paste into firmware once the picture is right.
#include <getopt.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cpp_source.h"
#include "one_bit.h"
#include "scene.h"
#include "tool_arguments.h"

namespace {

// Also the status when the input can't be read, since load_scene_input reports both cases by
// returning false.
constexpr int exit_failure = 1;  // the scene has problems

const char* const help_text =
    R"(usage: scene-to-cpp [--name NAME] [--output FILE.cpp] SCENE

Prints the scene file SCENE (- for standard input, its bitmaps then beside the
current folder) as a C++ function against LowLevelRenderer:

  void NAME(LowLevelRenderer& renderer, const char* command)

which makes the scene's calls in order, after setting the font of a new renderer
(font_acme_5_outlines) as the scene drawing does; command stands for $command.

  --name NAME      the function's name (default: draw_ and the file's name, such
                   as draw_status for status.scene)
  --output FILE    write to FILE instead of standard output; the file is written
                   under a temporary name and renamed, so a failed run leaves none
  --help           show this text

Exit status: 0 written; 1 the scene has problems (listed on standard error as
FILE:LINE:COLUMN: message) or a file could not be read or written; 2 wrong usage.
)";

void report(const std::string& line) {
    std::fprintf(stderr, "scene-to-cpp: %s\n", line.c_str());
}

// The scene file, or standard input for "-" (its bitmaps then beside the current folder).
bool load_scene_input(const std::string& input, Scene& scene,
                      std::vector<std::string>& diagnostics) {
    // Both branches fill the same scene and diagnostics. A file goes to load_scene_file along with
    // the function that reads its bitmaps; standard input is read whole first and then parsed as
    // text.
    if (input != standard_input_name) {
        return load_scene_file(input, scene, diagnostics, read_one_bit_picture_file);
    }
    std::string text;
    std::string error;
    if (!read_tool_input(input, largest_scene_file_bytes, text, error)) {
        // A read failure joins the parser's diagnostics, so main prints either kind in the same
        // loop.
        diagnostics.push_back(error);
        return false;
    }
    return parse_scene(text, "standard input", scene, diagnostics);
}

// Returns -1 to go on, or the exit status.
int parse_arguments(int argc, char** argv, SourceToolArguments& arguments) {
    // The row of nulls ends the table for getopt_long. The letters here must match the short
    // option string below, where a colon marks an option that takes a value.
    static const option long_options[] = {{"help", no_argument, nullptr, 'h'},
                                          {"name", required_argument, nullptr, 'n'},
                                          {"output", required_argument, nullptr, 'o'},
                                          {nullptr, 0, nullptr, 0}};
    // The values follow the member order of SourceTool. Several members are plain strings, so the
    // compiler wouldn't notice two of them swapped.
    const SourceTool tool{
        help_text,
        "hn:o:",
        long_options,
        "scene file",
        [](const std::string& path) { return "draw_" + identifier_from_file_name(path); },
        report};
    // No handler for own options is passed, so a letter added to the tables without one would be
    // refused as unknown.
    return parse_source_tool_arguments(argc, argv, tool, arguments);
}

}  // namespace

int main(int argc, char** argv) {
    SourceToolArguments arguments;
    const int status = parse_arguments(argc, argv, arguments);
    // Zero counts as finished too: after --help there is no input to load.
    if (status >= 0) {
        return status;
    }
    Scene scene;
    std::vector<std::string> diagnostics;
    if (!load_scene_input(arguments.input, scene, diagnostics)) {
        for (const std::string& diagnostic : diagnostics) {
            // Printed without the tool's name in front, unlike report, so that a line can begin
            // with FILE:LINE:COLUMN.
            std::fprintf(stderr, "%s\n", diagnostic.c_str());
        }
        return exit_failure;
    }
    // The whole source is built as an argument before write_source runs, so the output isn't
    // touched until the conversion is done.
    return write_source(arguments.output,
                        scene_to_cpp(scene, arguments.name, input_name(arguments.input)), report);
}
