// The screenshot key: the display as the window shows it, and its bit buffer.
#pragma once

#include <cstdint>
#include <vector>

// Writes display-<date>-<time>.png (the window's picture, rgba at the given zoom) and
// .pbm (the bits) in the current folder, under names that no file has yet, and prints
// the path on standard error; a failure is one line there too.
void write_screenshot(const uint8_t* bits, int32_t width, int32_t height,
                      const std::vector<uint8_t>& rgba, int32_t zoom);
