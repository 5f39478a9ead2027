#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "scene.h"

namespace {

// The whole file, or false and the reason: the system's, or a file that goes on past the
// largest scene (/dev/zero, a log file named by mistake), which is not read further.
bool read_whole_file(const std::string& path, std::string& contents, std::string& reason) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    char chunk[65536];
    size_t length;
    while ((length = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        if (contents.size() + length > largest_scene_file_bytes) {
            reason = "it is larger than " + std::to_string(largest_scene_file_bytes >> 20) +
                     " MiB, the most a scene file may hold";
            return false;
        }
        contents.append(chunk, length);
    }
    // A folder opens, and only its reading fails.
    if (std::ferror(file.get())) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool load_scene_file(const std::string& path, Scene& scene, std::vector<std::string>& diagnostics,
                     const BitmapReader& read_file) {
    std::string contents;
    std::string reason;
    if (!read_whole_file(path, contents, reason)) {
        diagnostics.push_back(path + ": cannot read the scene file: " + reason);
        return false;
    }
    if (!read_file) {
        return parse_scene(contents, path, scene, diagnostics);
    }
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    const BitmapReader read_beside_scene = [&folder, &read_file](const std::string& name,
                                                                 BitPicture& picture,
                                                                 std::string& error) {
        return read_file(!name.empty() && name[0] == '/' ? name : folder + name, picture, error);
    };
    return parse_scene(contents, path, scene, diagnostics, read_beside_scene);
}
