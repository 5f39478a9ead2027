// Animated GIF recordings of the display as the window shows it, in its theme and zoom:
// each picture stays for the time until the next one, in whole centiseconds whose running
// sum follows the pictures' own times, equal pictures in a row are one longer frame, and
// the file plays in a loop for ever. Frames are written as they end, each one the band of
// rows that changed, into a temporary file that becomes the named one only when complete.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panel_image.h"

struct GifFileType;

class GifRecording {
  public:
    GifRecording(int32_t width, int32_t height, const PanelLook& look);
    // An unfinished recording leaves no file behind.
    ~GifRecording();
    GifRecording(const GifRecording&) = delete;
    GifRecording& operator=(const GifRecording&) = delete;

    // Begins the file that finish names path; false and a one-line reason.
    bool start(const std::string& path, std::string& error);
    // The picture (a packed bit buffer) shown from milliseconds after the start on.
    void add(const uint8_t* bits, int64_t milliseconds);
    // Ends the last picture at milliseconds and gives the file its name: over an existing
    // file when replace, otherwise failing rather than replacing one. False and a reason
    // when anything could not be written; the temporary file is gone either way.
    bool finish(int64_t milliseconds, bool replace, std::string& error);

    int64_t frames_written() const { return frames_; }
    int32_t screen_width() const { return image_.screen_width(); }
    int32_t screen_height() const { return image_.screen_height(); }

  private:
    void write_frame(int64_t start, int64_t end);
    void write_delay(int32_t centiseconds);
    bool check(int result);
    void discard();

    PanelLook look_;
    PanelImage image_;
    std::string path_;
    std::string temporary_;
    GifFileType* gif_ = nullptr;
    std::string error_;
    std::vector<uint8_t> pending_;
    int64_t pending_since_ = -1;
    int64_t frames_ = 0;
    std::vector<uint8_t> line_;
};
