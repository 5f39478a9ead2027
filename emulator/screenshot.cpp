#include "screenshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "panel_file.h"
#include "report.h"

namespace {

// Screenshots taken within one second get -2, -3, ... after the time.
constexpr int32_t most_names_tried = 1000;

std::string time_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

std::string stem_for(const std::string& stamp, int32_t attempt) {
    const std::string stem = "display-" + stamp;
    return attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
}

// Any entry takes a name, a symbolic link whose target is gone included.
bool exists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

// The file is written under a temporary name and then linked to its own, which fails
// rather than replace a file that appeared meanwhile.
bool write_new_file(const std::string& path, const BitPicture& frame, const PanelLook& look,
                    std::string& error) {
    const std::string temporary = path + ".partial" + path.substr(path.rfind('.'));
    if (!write_panel_file(temporary, frame, look, error)) {
        // The user asked for path; the temporary name is this function's business.
        const std::string about_temporary = "cannot write " + temporary;
        if (error.compare(0, about_temporary.size(), about_temporary) == 0) {
            error = "cannot write " + path + error.substr(about_temporary.size());
        }
        return false;
    }
    const bool linked = link(temporary.c_str(), path.c_str()) == 0;
    const int link_error = errno;
    unlink(temporary.c_str());
    if (!linked) {
        error = "cannot write " + path + ": " + std::strerror(link_error);
    }
    return linked;
}

}  // namespace

std::string unused_display_stem(const std::vector<std::string>& extensions) {
    const std::string stamp = time_stamp();
    const auto taken = [&stamp, &extensions](int32_t attempt) {
        for (const std::string& extension : extensions) {
            if (exists(stem_for(stamp, attempt) + extension)) {
                return true;
            }
        }
        return false;
    };
    int32_t attempt = 1;
    while (attempt < most_names_tried && taken(attempt)) {
        ++attempt;
    }
    return stem_for(stamp, attempt);
}

void write_screenshot(const BitPicture& frame, const PanelLook& look) {
    const std::string stem = unused_display_stem({".png", ".pbm"});
    std::string error;
    if (!write_new_file(stem + ".png", frame, look, error) ||
        !write_new_file(stem + ".pbm", frame, look, error)) {
        report_error("screenshot not saved: " + error);
        return;
    }
    report_error("screenshot " + stem + ".png (" + std::to_string(frame.width * look.zoom) + " x " +
                 std::to_string(frame.height * look.zoom) + "), bits in " + stem + ".pbm");
}
