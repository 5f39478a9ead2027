// The one way the programs read a file they are given: a picture, a font, a scene, a
// reference, an input script. The file is opened without blocking (a FIFO with no writer
// would otherwise hang the program), anything but a regular file is refused (a FIFO, a
// device that never ends, a folder), it is read no further than a bound suited to what it
// is for, and once, so that what is checked is what is used. Standard input is read where
// a tool takes it by the name "-".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct FileReadLimit {
    size_t max_bytes = SIZE_MAX;
    // Said in "larger than ..." when the file holds more; empty: the number of bytes.
    std::string name;
    // "-" names standard input, which may then be a pipe or a terminal.
    bool standard_input_by_dash = false;
    // The file is for reading whole: one larger than max_bytes is refused before a byte is
    // read. A reader of a part (the first lines) stops only where it passes the limit.
    bool whole_file = true;
};

// Why a read failed: what could not be done and the reason, for callers that word their
// own line.
struct FileReadProblem {
    std::string action;  // "cannot open" or "cannot read"
    std::string reason;  // the system's, "it is a folder", "larger than ..."
};

// A file opened for reading by the rules above, read in pieces; the descriptor is closed
// when it goes.
class FileReader {
  public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool open(const std::string& path, const FileReadLimit& limit, FileReadProblem& problem);
    // Appends up to count bytes; false on a read error or on passing the limit. at_end()
    // tells when the file has no more.
    bool read_more(std::string& bytes, size_t count, FileReadProblem& problem);
    bool at_end() const { return at_end_; }

  private:
    int descriptor_ = -1;
    bool owned_ = false;
    bool at_end_ = false;
    size_t read_ = 0;
    FileReadLimit limit_;
};

// The whole file through a FileReader.
bool read_file(const std::string& path, std::string& bytes, FileReadProblem& problem,
               const FileReadLimit& limit);

// The whole file; false and a one-line reason naming the path when it cannot be read or
// holds more than max_bytes (said as "larger than <limit_name>" where one is given).
bool read_file(const std::string& path, std::string& bytes, std::string& error,
               size_t max_bytes = SIZE_MAX, const std::string& limit_name = "");
