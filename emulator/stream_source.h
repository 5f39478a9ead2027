// Where a controller stream's text comes from: a file, a FIFO, or standard input ("-"), read
// as it arrives without ever waiting in a live window, or to its end for a headless run.
#pragma once

#include <cstddef>
#include <string>

#include "controller_stream.h"

class StreamSource {
  public:
    StreamSource() = default;
    StreamSource(const StreamSource&) = delete;
    StreamSource& operator=(const StreamSource&) = delete;
    ~StreamSource();

    // Opens the stream; false and a one-line reason when it cannot be read. Standard input is
    // taken over: the process's own descriptor 0 then reads nothing, so that a window's command
    // line does not take the stream's bytes. live: a FIFO is opened without waiting for a writer
    // and read from every writer that comes; otherwise its opening waits for the first one and
    // its end is that writer's.
    bool open(const std::string& path, bool live, std::string& error);

    // Hands what has arrived, at most `budget` bytes, to the stream without waiting. Once the
    // text has ended (a file's or a pipe's end) the stream is finished, once, and ended() holds.
    void read_available(ControllerStream& stream, size_t budget);
    // Reads everything up to the end, waiting for it, and finishes the stream; false and a
    // reason when a read fails.
    bool read_to_end(ControllerStream& stream, std::string& error);

    bool ended() const { return ended_; }

  private:
    void end(ControllerStream& stream);

    std::string path_;
    int descriptor_ = -1;
    bool fifo_ = false;
    bool ended_ = false;
};
