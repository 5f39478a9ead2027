#include "standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool standard_output_written(std::string& error) {
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return true;
    }
    error = std::string("cannot write standard output: ") +
            (errno != 0 ? std::strerror(errno) : "write error");
    return false;
}
