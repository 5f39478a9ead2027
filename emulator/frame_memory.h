// The bit buffer a run of the emulator draws into: the caller's own, or one it owns.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

class FrameMemory {
  public:
    FrameMemory(uint8_t* callers_buffer, int32_t width, int32_t height)
        : size_((static_cast<size_t>(width) * static_cast<size_t>(height) + 7) / 8) {
        if (callers_buffer == nullptr) {
            owned_.resize(size_);
            bits_ = owned_.data();
        } else {
            bits_ = callers_buffer;
        }
    }
    FrameMemory(const FrameMemory&) = delete;
    FrameMemory& operator=(const FrameMemory&) = delete;

    uint8_t* bits() const { return bits_; }
    size_t size() const { return size_; }
    void clear() { std::memset(bits_, 0, size_); }

  private:
    size_t size_;
    std::vector<uint8_t> owned_;
    uint8_t* bits_ = nullptr;
};
