// A bit buffer between two guard zones, for the fuzzers and the differential driver that draw
// into it: after each call, damage() tells whether the call wrote outside the buffer's bytes or
// into the unused bits after its last pixel.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class GuardedBuffer {
  public:
    // Every byte of the buffer starts as fill and every guard byte as guard; a width or height
    // of 0 or less has no bytes.
    GuardedBuffer(int32_t width, int32_t height, uint8_t fill, uint8_t guard = 0xA5)
        : guard_value_(guard) {
        const int64_t pixels = int64_t{std::max(width, 0)} * std::max(height, 0);
        bytes_ = static_cast<size_t>((pixels + 7) / 8);
        spare_bits_ = static_cast<int>(bytes_ * 8 - static_cast<size_t>(pixels));
        storage_.assign(bytes_ + 2 * guard_bytes, guard_value_);
        std::fill_n(storage_.begin() + guard_bytes, bytes_, fill);
        keep_spare_bits();
    }

    uint8_t* pixels() { return storage_.data() + guard_bytes; }
    size_t size() const { return bytes_; }

    // After the pixels were given other starting contents: the unused bits after the last pixel
    // as they are now are the ones that must stay.
    void keep_spare_bits() {
        if (bytes_ > 0) {
            spare_bits_value_ = storage_[guard_bytes + bytes_ - 1] & spare_mask();
        }
    }

    // What was damaged, or null when nothing was.
    const char* damage() const {
        for (size_t i = 0; i < guard_bytes; ++i) {
            if (storage_[i] != guard_value_ || storage_[guard_bytes + bytes_ + i] != guard_value_) {
                return "wrote into a guard zone";
            }
        }
        if (bytes_ > 0 &&
            (storage_[guard_bytes + bytes_ - 1] & spare_mask()) != spare_bits_value_) {
            return "wrote a bit after the last pixel";
        }
        return nullptr;
    }

  private:
    static constexpr size_t guard_bytes = 64;

    uint8_t spare_mask() const { return static_cast<uint8_t>((1u << spare_bits_) - 1); }

    uint8_t guard_value_;
    size_t bytes_;
    int spare_bits_;
    uint8_t spare_bits_value_ = 0;
    std::vector<uint8_t> storage_;
};
