// PNG files of RGBA pictures, written through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes rgba, width x height pixels of 4 bytes (red, green, blue, alpha) row-major from
// the top-left, as an 8-bit RGBA PNG at path: encoded in memory, then written through
// write_file_atomically (pbm.h), so a failed write leaves no partial file. The bytes
// depend on the pixels alone: no time or text chunk, so two runs that draw the same
// picture write the same file. Returns false and a one-line reason when the file cannot be written
// or rgba does not hold the pixels.
bool write_png_file(const std::string& path, const std::vector<uint8_t>& rgba, int32_t width,
                    int32_t height, std::string& error);
