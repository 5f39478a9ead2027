/*
 * Reads a whole scene file into memory under a size limit and passes the text to parse_scene;
 * where the caller supplies a bitmap reader, it is wrapped so that relative bitmap names start at
 * the scene's folder.
 */
#include <string>
#include <vector>

#include "file_reader.h"
#include "scene.h"

bool load_scene_file(const std::string& path, Scene& scene, std::vector<std::string>& diagnostics,
                     const BitmapReader& read_bitmap_file) {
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
    if (!read_bitmap_file) {
        return parse_scene(contents, path, scene, diagnostics);
    }
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the folder is empty;
    // "a/b.scene" gives "a/".
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    const BitmapReader read_beside_scene = [&folder, &read_bitmap_file](const std::string& name,
                                                                        BitPicture& picture,
                                                                        std::string& error) {
        return read_bitmap_file(!name.empty() && name[0] == '/' ? name : folder + name, picture,
                                error);
    };
    return parse_scene(contents, path, scene, diagnostics, read_beside_scene);
}
