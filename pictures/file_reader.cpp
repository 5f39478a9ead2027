/*
 * Reads a file's bytes under a size limit and reports a failure as an action and a reason. Opening
 * checks the kind and size of the file on the very descriptor it will read from, so the path is
 * looked up just once. After that read_more appends one piece per call and keeps a running total,
 * and the whole-file functions loop on it until at_end(). open must succeed before read_more is
 * called, because it sets the descriptor and the limit.
 */
#include "file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

bool fail(FileReadProblem& problem, const char* action, const std::string& reason) {
    problem.action = action;
    problem.reason = reason;
    return false;
}

std::string system_reason() {
    return std::strerror(errno);
}

std::string larger_than(const FileReadLimit& limit) {
    return "larger than " +
           (limit.name.empty() ? std::to_string(limit.max_bytes) + " bytes" : limit.name);
}

}  // namespace

FileReader::~FileReader() {
    // Standard input is borrowed: open leaves owned_ false for it, so it stays open after the
    // reader goes.
    if (owned_) {
        close(descriptor_);
    }
}

bool FileReader::open(const std::string& path, const FileReadLimit& limit,
                      FileReadProblem& problem) {
    limit_ = limit;
    if (limit.standard_input_by_dash && path == "-") {
        descriptor_ = STDIN_FILENO;
        return true;
    }
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0) {
        return fail(problem, "cannot open", system_reason());
    }
    // Set before the checks below, so that the destructor also closes a file they refuse.
    owned_ = true;
    struct stat status {};
    if (fstat(descriptor_, &status) != 0) {
        return fail(problem, "cannot read", system_reason());
    }
    if (S_ISDIR(status.st_mode)) {
        return fail(problem, "cannot read", "it is a folder");
    }
    if (!S_ISREG(status.st_mode)) {
        return fail(problem, "cannot read",
                    S_ISFIFO(status.st_mode) ? "it is a pipe, not a regular file"
                                             : "it is not a regular file");
    }
    // Judged by its size before a byte is read; a file that grows meanwhile is stopped at
    // the limit all the same.
    if (limit.whole_file && static_cast<uint64_t>(status.st_size) > limit.max_bytes) {
        return fail(problem, "cannot read", larger_than(limit));
    }
    return true;
}

bool FileReader::read_more(std::string& bytes, size_t count, FileReadProblem& problem) {
    const size_t start = bytes.size();
    // One byte past the limit tells a file that holds more from one that ends there.
    const size_t room = limit_.max_bytes == SIZE_MAX ? SIZE_MAX : limit_.max_bytes + 1 - read_;
    // With max_bytes 10 and a large count, a 10-byte file is asked for 11, gives 10 and then
    // reports its end; an 11-byte file gives 11 and fails the total test below.
    bytes.resize(start + std::min(count, room));
    size_t filled = start;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(descriptor_, &bytes[filled], bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            bytes.resize(start);
            return fail(problem, "cannot read", system_reason());
        }
        // Only a read of zero bytes is the end; a short read just goes round the loop again.
        if (got == 0) {
            at_end_ = true;
            break;
        }
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    read_ += filled - start;
    if (read_ > limit_.max_bytes) {
        return fail(problem, "cannot read", larger_than(limit_));
    }
    return true;
}

bool read_file(const std::string& path, std::string& bytes, FileReadProblem& problem,
               const FileReadLimit& limit) {
    FileReader reader;
    if (!reader.open(path, limit, problem)) {
        return false;
    }
    // Collected apart from the caller's string, which keeps its old value if a later piece fails.
    std::string contents;
    constexpr size_t piece = 1 << 20;
    while (!reader.at_end()) {
        if (!reader.read_more(contents, piece, problem)) {
            return false;
        }
    }
    bytes = std::move(contents);
    return true;
}

bool read_file(const std::string& path, std::string& bytes, std::string& error, size_t max_bytes,
               const std::string& limit_name) {
    FileReadLimit limit;
    limit.max_bytes = max_bytes;
    limit.name = limit_name;
    FileReadProblem problem;
    if (!read_file(path, bytes, problem, limit)) {
        error = problem.action + " " + path + ": " + problem.reason;
        return false;
    }
    return true;
}
