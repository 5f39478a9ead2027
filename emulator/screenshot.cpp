#include "screenshot.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>

#include "pbm.h"
#include "png_file.h"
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

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0 || errno != ENOENT;
}

// The file is written under a temporary name and then linked to its own, which fails
// rather than replace a file that appeared meanwhile.
bool write_new_file(const std::string& path,
                    const std::function<bool(const std::string&, std::string&)>& write,
                    std::string& error) {
    const std::string temporary = path + ".partial" + path.substr(path.rfind('.'));
    if (!write(temporary, error)) {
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

void write_screenshot(const uint8_t* bits, int32_t width, int32_t height,
                      const std::vector<uint8_t>& rgba, int32_t zoom) {
    const std::string stamp = time_stamp();
    int32_t attempt = 1;
    while (attempt < most_names_tried && (exists(stem_for(stamp, attempt) + ".png") ||
                                          exists(stem_for(stamp, attempt) + ".pbm"))) {
        ++attempt;
    }
    const std::string stem = stem_for(stamp, attempt);
    std::string error;
    const BitPicture picture(bits, width, height);
    const bool written =
        write_new_file(
            stem + ".png",
            [&](const std::string& path, std::string& failure) {
                return write_png_file(path, rgba.data(), width * zoom, height * zoom, failure);
            },
            error) &&
        write_new_file(
            stem + ".pbm",
            [&](const std::string& path, std::string& failure) {
                return write_pbm_file(path, picture, failure);
            },
            error);
    if (!written) {
        report_error("screenshot not saved: " + error);
        return;
    }
    report_error("screenshot " + stem + ".png (" + std::to_string(width * zoom) + " x " +
                 std::to_string(height * zoom) + "), bits in " + stem + ".pbm");
}
