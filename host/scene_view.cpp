#include "scene_view.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <vector>

#include "command_line.h"
#include "file_watcher.h"
#include "one_bit.h"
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

    ~SceneView() {
        if (loading_.valid()) {
            loading_.wait();
        }
    }

    // The scene again once the file (or a font file it reads) changed, has been left alone for a
    // moment and has been read; false until then.
    bool reload_if_changed() {
        const Clock::time_point now = Clock::now();
        bool changed = watcher_.changed();
        for (const std::unique_ptr<FileWatcher>& font_watcher : font_watchers_) {
            changed = font_watcher->changed() || changed;
        }
        if (changed) {
            last_change_ = now;
            change_pending_ = true;
        }
        if (loading_.valid()) {
            return take_loaded_scene();
        }
        if (!change_pending_ || now - last_change_ < quiet_period) {
            return false;
        }
        change_pending_ = false;
        start_loading();
        return false;
    }

    void draw(LowLevelRenderer& renderer) const { draw_scene(scene_, renderer, command_buffer); }

  private:
    void watch_font_files(const Scene& scene) {
        font_watchers_.clear();
        for (const std::string& file : scene.font_files) {
            font_watchers_.push_back(std::make_unique<FileWatcher>(file));
        }
    }

    struct Loaded {
        bool parsed = false;
        Scene scene;
        std::vector<std::string> diagnostics;
    };

    // Reading and parsing (bitmaps of megabytes included) run beside the window's loop,
    // which goes on drawing the last picture meanwhile.
    void start_loading() {
        loading_ = std::async(std::launch::async, [path = path_] {
            Loaded loaded;
            loaded.parsed =
                load_scene_file(path, loaded.scene, loaded.diagnostics, read_one_bit_picture_file);
            return loaded;
        });
    }

    bool take_loaded_scene() {
        if (loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        Loaded loaded = loading_.get();
        if (!loaded.parsed) {
            print_diagnostics(loaded.diagnostics);
            mark(false);
            return false;
        }
        report_size_change(loaded.scene);
        watch_font_files(loaded.scene);
        scene_.calls = std::move(loaded.scene.calls);
        mark(true);
        return true;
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

    using Clock = std::chrono::steady_clock;
    // An editor that saves in place truncates the file and writes it in pieces: a save is
    // read once the file has had no write for this long, never half-written. Well within
    // a tick, so that a save still shows at the next one.
    static constexpr std::chrono::milliseconds quiet_period{150};

    std::string path_;
    Scene scene_;
    FileWatcher watcher_;
    std::vector<std::unique_ptr<FileWatcher>> font_watchers_;
    Clock::time_point last_change_;
    bool change_pending_ = false;
    std::future<Loaded> loading_;
};

}  // namespace

int run_scene_view(const std::string& path, EmulatorOptions options) {
    Scene first;
    std::vector<std::string> diagnostics;
    const bool parsed = load_scene_file(path, first, diagnostics, read_one_bit_picture_file);
    if (!parsed) {
        print_diagnostics(diagnostics);
        // A file that is not there at all, or not a file (a folder, a pipe), is a mistyped
        // name, not one being edited.
        struct stat status {};
        if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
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
