#include <string>
#include <vector>

#include "file_reader.h"
#include "scene.h"

bool load_scene_file(const std::string& path, Scene& scene, std::vector<std::string>& diagnostics) {
    std::string contents;
    FileReadLimit limit;
    limit.max_bytes = largest_scene_file_bytes;
    limit.name =
        std::to_string(largest_scene_file_bytes >> 20) + " MiB, the most a scene file may hold";
    FileReadProblem problem;
    if (!read_file(path, contents, problem, limit)) {
        diagnostics.push_back(path + ": cannot read the scene file: " + problem.reason);
        return false;
    }
    return parse_scene(contents, path, scene, diagnostics);
}
