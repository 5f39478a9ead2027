#include "scene_view.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "command_line.h"
#include "file_watcher.h"
#include "scene.h"

namespace {

constexpr int exit_unreadable = 1;

std::string file_name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void print_diagnostics(const std::vector<std::string>& diagnostics) {
    for (const std::string& line : diagnostics) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

// The last scene that parsed stays on the display while the file does not.
class SceneView {
  public:
    SceneView(const std::string& path, const Scene& first, bool first_parsed)
        : path_(path), scene_(first), watcher_(path) {
        watch_font_files(first);
        mark(first_parsed);
    }

    // The scene again once the file, or a font file it reads, changed; false while none has.
    bool reload_if_changed() {
        bool changed = watcher_.changed();
        for (const std::unique_ptr<FileWatcher>& font_watcher : font_watchers_) {
            changed = font_watcher->changed() || changed;
        }
        if (!changed) {
            return false;
        }
        Scene next;
        std::vector<std::string> diagnostics;
        if (!load_scene_file(path_, next, diagnostics)) {
            print_diagnostics(diagnostics);
            mark(false);
            return false;
        }
        report_size_change(next);
        watch_font_files(next);
        scene_.calls = std::move(next.calls);
        mark(true);
        return true;
    }

    void draw(LowLevelRenderer& renderer) const { draw_scene(scene_, renderer, command_buffer); }

  private:
    void watch_font_files(const Scene& scene) {
        font_watchers_.clear();
        for (const std::string& file : scene.font_files) {
            font_watchers_.push_back(std::make_unique<FileWatcher>(file));
        }
    }

    // The display keeps the size the window was opened with.
    void report_size_change(const Scene& next) const {
        if (next.width != scene_.width || next.height != scene_.height) {
            std::fprintf(stderr,
                         "%s: the size %d x %d takes effect when display-emulator is started "
                         "again; drawn at %d x %d until then\n",
                         path_.c_str(), next.width, next.height, scene_.width, scene_.height);
        }
    }

    static void mark(bool parsed) {
        set_title_note(parsed ? "" : "[error: last good picture shown]");
    }

    std::string path_;
    Scene scene_;
    FileWatcher watcher_;
    std::vector<std::unique_ptr<FileWatcher>> font_watchers_;
};

}  // namespace

int run_scene_view(const std::string& path, EmulatorOptions options) {
    Scene first;
    std::vector<std::string> diagnostics;
    const bool parsed = load_scene_file(path, first, diagnostics);
    if (!parsed) {
        print_diagnostics(diagnostics);
        // A file that is not there at all is a mistyped name, not one being edited.
        if (access(path.c_str(), F_OK) != 0) {
            return exit_unreadable;
        }
    }
    options.width = first.width;
    options.height = first.height;
    options.buffer = nullptr;
    options.title = "display-emulator: " + file_name_of(path);
    SceneView view(path, first, parsed);
    EmulatorHandlers handlers;
    handlers.draw = [&view](LowLevelRenderer& renderer, const FrameInfo&) { view.draw(renderer); };
    handlers.poll = [&view]() { return view.reload_if_changed(); };
    return run_emulator(options, handlers);
}
