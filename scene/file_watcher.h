// Tells whether a file was written, for reloading it while it is being edited.
//
// changed() is cheap and never blocks, so it can be asked on every frame. It watches the
// file's folder with inotify and keeps to the events that name the file, so that it sees
// editors that write in place, those that write a new file and rename it over the old one,
// and a file deleted and made again. Where inotify cannot be had (no instances left, a folder
// that is not there yet) it compares the file's modification time, size and inode instead,
// which misses a rewrite to the same size within the file system's timestamp granularity.
// A path that is a symbolic link is watched as a name: a write through another name of the
// target is seen only by polling.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

class FileWatcher {
  public:
    enum class Method { inotify_or_polling, polling };

    explicit FileWatcher(const std::string& path, Method method = Method::inotify_or_polling);
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    // Whether the file was written, replaced, created or deleted since the last call (the first
    // call: since construction).
    bool changed();

    // False while the watcher compares file states instead.
    bool uses_inotify() const { return inotify_fd_ >= 0; }

  private:
    struct FileState {
        bool exists = false;
        int64_t modified_ns = 0;
        int64_t size = 0;
        ino_t inode = 0;
        dev_t device = 0;

        bool operator==(const FileState& other) const;
    };

    static FileState state_of(const std::string& path);
    bool start_inotify();
    void stop_inotify();
    bool drain_events();

    std::string path_;
    std::string name_;
    int inotify_fd_ = -1;
    FileState last_state_;
};
