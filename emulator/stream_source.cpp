/*
 * Feeds a ControllerStream from one descriptor, which open sets up and the destructor closes.
 * After a successful open, read_available takes what is there in bounded portions, while
 * read_to_end blocks until the text is over. Both finish the stream through end, whose ended_ flag
 * lets that happen only once.
 */
#include "stream_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr size_t read_size = 4096;

// Reads errno, so it has to be called before anything else can change it.
std::string reason(const std::string& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

// Whether a read on the descriptor would return at once.
bool readable_now(int descriptor) {
    pollfd watched{descriptor, POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&watched, 1, 0);
    } while (ready < 0 && errno == EINTR);
    // Also true for a hang-up or an error without POLLIN, so the following read gets to see the
    // end or the failure.
    return ready > 0;
}

}  // namespace

StreamSource::~StreamSource() {
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

bool StreamSource::open(const std::string& path, bool live, std::string& error) {
    path_ = path == "-" ? "stdin" : path;
    if (path == "-") {
        // The copy gets number 3 or higher, which keeps it clear of the standard descriptors and
        // lets descriptor 0 be replaced below.
        descriptor_ = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
        if (descriptor_ < 0) {
            error = reason(path_, "cannot read");
            return false;
        }
        const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (nothing >= 0) {
            dup2(nothing, STDIN_FILENO);
            close(nothing);
        }
    } else {
        struct stat status {};
        if (stat(path.c_str(), &status) != 0) {
            error = reason(path, "cannot open");
            return false;
        }
        // Opening a folder read-only would succeed and only the reads would fail, so it is refused
        // here with a clear reason.
        if (S_ISDIR(status.st_mode)) {
            error = path + ": is a folder, not a stream";
            return false;
        }
        fifo_ = S_ISFIFO(status.st_mode);
        const int flags = O_RDONLY | O_CLOEXEC | (fifo_ && live ? O_NONBLOCK : 0);
        // Without O_NONBLOCK, opening a FIFO waits for a writer, and a signal can interrupt that
        // wait; the open is then tried again.
        do {
            descriptor_ = ::open(path.c_str(), flags);
        } while (descriptor_ < 0 && errno == EINTR);
        if (descriptor_ < 0) {
            error = reason(path, "cannot open");
            return false;
        }
    }
    // From here on fifo_ means that a read of zero bytes is not the end. It stays false for
    // standard input, even if that is a FIFO.
    fifo_ = fifo_ && live;
    return true;
}

void StreamSource::end(ControllerStream& stream) {
    if (!ended_) {
        ended_ = true;
        stream.finish();
    }
}

void StreamSource::read_available(ControllerStream& stream, size_t budget) {
    char buffer[read_size];
    while (!ended_ && budget > 0 && readable_now(descriptor_)) {
        // With a budget of 10000, full reads take 4096, 4096 and then 1808 bytes; short reads
        // lower the budget only by what came.
        const size_t wanted = budget < read_size ? budget : read_size;
        const ssize_t count = read(descriptor_, buffer, wanted);
        if (count > 0) {
            stream.feed(buffer, static_cast<size_t>(count));
            budget -= static_cast<size_t>(count);
        } else if (count == 0) {
            // A FIFO's writer went away; another may open it, so it is read again later.
            if (!fifo_) {
                end(stream);
            }
            // Returns instead of looping, since a FIFO without a writer can keep polling as ready
            // and would spin here.
            return;
        } else if (errno != EINTR && errno != EAGAIN) {
            end(stream);
            return;
        }
    }
}

bool StreamSource::read_to_end(ControllerStream& stream, std::string& error) {
    char buffer[read_size];
    while (!ended_) {
        const ssize_t count = read(descriptor_, buffer, read_size);
        if (count > 0) {
            stream.feed(buffer, static_cast<size_t>(count));
        } else if (count == 0) {
            end(stream);
        } else if (errno != EINTR) {
            // The reason is built before end, because finishing the stream could change errno.
            // What was fed before the failure stays in the stream.
            error = reason(path_, "cannot read");
            end(stream);
            return false;
        }
    }
    return true;
}
