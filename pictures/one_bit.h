// Pictures of any colour made one bit a pixel, as the tools and scene files take them: a pixel
// is lit when its grey level is below the threshold, the grey level being
// (299 red + 587 green + 114 blue) / 1000, rounded, of the pixel composited over white (each
// channel c of alpha a becomes (c a + 255 (255 - a)) / 255, rounded), so a transparent pixel is
// dark. Photos and gradients may be dithered instead.
#pragma once

#include <cstdint>
#include <string>

#include "pbm.h"
#include "png_file.h"

constexpr int default_grey_threshold = 128;

enum class Dither { none, floyd_steinberg, atkinson, ordered };

// "floyd-steinberg", "atkinson", "ordered"; false for another name.
bool dither_from_name(const std::string& name, Dither& dither);

int grey_over_white(Rgb colour, int alpha);

// The lit pixels: grey below the threshold; with an error-diffusing dither the threshold
// decides each pixel after the errors of its neighbours were added (Floyd-Steinberg: 7/16
// right, 3/16, 5/16 and 1/16 below left, below and below right; Atkinson: 1/8 to the two
// right, the three below and the one two rows below, three quarters of the error in all);
// ordered: lit where grey < 16 M + 8, M the 4 x 4 Bayer matrix's entry at (x % 4, y % 4),
// with no threshold.
BitPicture one_bit_picture(const RgbaPicture& picture, int threshold = default_grey_threshold,
                           Dither dither = Dither::none);

// A PNG (made one bit a pixel by the threshold rule) or a PBM, told by the file's first bytes;
// false and a one-line reason that starts with the path.
bool read_one_bit_picture_file(const std::string& path, BitPicture& picture, std::string& error);
