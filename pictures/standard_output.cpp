#include "standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool standard_output_written(std::string& error) {
    // A write that failed before (stdio writes a full buffer at once) left its reason in errno.
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return true;
    }
    error = std::string("cannot write standard output: ") +
            (errno != 0 ? std::strerror(errno) : "write error");
    return false;
}
