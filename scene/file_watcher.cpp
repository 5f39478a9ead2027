#include "file_watcher.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The events by which the file's content can change under its name: written in place,
// renamed onto it or away, made, deleted.
constexpr uint32_t watched_events =
    IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;
// When the folder itself goes, its watch ends with IN_IGNORED.
constexpr uint32_t watch_lost = IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool FileWatcher::FileState::operator==(const FileState& other) const {
    return exists == other.exists && modified_ns == other.modified_ns && size == other.size &&
           inode == other.inode && device == other.device;
}

FileWatcher::FileWatcher(const std::string& path, Method method)
    : path_(path), name_(name_of(path)) {
    if (method == Method::inotify_or_polling) {
        start_inotify();
    }
    last_state_ = state_of(path_);
}

FileWatcher::~FileWatcher() {
    stop_inotify();
}

FileWatcher::FileState FileWatcher::state_of(const std::string& path) {
    FileState state;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        return state;
    }
    state.exists = true;
    state.modified_ns = int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
    state.size = info.st_size;
    state.inode = info.st_ino;
    state.device = info.st_dev;
    return state;
}

bool FileWatcher::start_inotify() {
    inotify_fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_fd_ < 0) {
        return false;
    }
    if (inotify_add_watch(inotify_fd_, folder_of(path_).c_str(), watched_events) < 0) {
        stop_inotify();
        return false;
    }
    return true;
}

void FileWatcher::stop_inotify() {
    if (inotify_fd_ >= 0) {
        close(inotify_fd_);
        inotify_fd_ = -1;
    }
}

// Reads every queued event; true if one names the file, or if events were lost and so might
// have. A watch that ends leaves the watcher comparing file states from then on.
bool FileWatcher::drain_events() {
    alignas(inotify_event) char events[4096];
    bool named = false;
    while (true) {
        const ssize_t length = read(inotify_fd_, events, sizeof events);
        if (length <= 0) {
            if (length < 0 && errno == EINTR) {
                continue;
            }
            return named;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                named = true;
            } else if (event->mask & watch_lost) {
                stop_inotify();
                return true;
            } else if (event->len > 0 && name_ == event->name) {
                named = true;
            }
        }
    }
}

bool FileWatcher::changed() {
    if (uses_inotify()) {
        // The state is kept up to date for the case that the watch ends later.
        const bool named = drain_events();
        if (named) {
            last_state_ = state_of(path_);
        }
        return named;
    }
    const FileState now = state_of(path_);
    const bool differs = !(now == last_state_);
    last_state_ = now;
    return differs;
}
