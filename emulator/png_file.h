/*
 * Writes RGBA pixels as an image, with a reason on failure.
 */
#pragma once
#include <cstdint>
#include <string>
bool write_png_file(const std::string& path, const uint8_t* rgba, int32_t width, int32_t height,
                    std::string& error);
