/*
 * Turns colour pictures into one-bit ones by comparing each pixel's grey level with a limit. The
 * limit is either one threshold for the whole picture or an entry of a repeating matrix, and the
 * error-diffusing dithers also carry each pixel's rounding error on to its neighbours. Loading a
 * file looks at its signature first, sends a PNG through this conversion and leaves the rest to
 * the PBM reader.
 */
#include "one_bit.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The errors are kept in sixteenths of a grey level, so that every share is a whole number.
constexpr int error_scale = 16;

struct ErrorShare {
    int dx;
    int dy;
    int sixteenths;
};

// The shares point right or to rows below, at pixels the scan has not reached yet, which lets
// diffused work in place on one array.
const ErrorShare floyd_steinberg_shares[] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
const ErrorShare atkinson_shares[] = {{1, 0, 2}, {2, 0, 2}, {-1, 1, 2},
                                      {0, 1, 2}, {1, 1, 2}, {0, 2, 2}};

// Entries 0 to 15 give limits from 8 to 248, so grey 0 is lit and grey 255 dark at every position.
const int bayer_4x4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

template <size_t count>
BitPicture diffused(const RgbaPicture& rgba, int threshold, const ErrorShare (&shares)[count]) {
    const int32_t width = rgba.width;
    const int32_t height = rgba.height;
    std::vector<int> level(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            level[static_cast<size_t>(y) * width + x] =
                grey_over_white(rgba.colour(x, y), rgba.alpha(x, y)) * error_scale;
        }
    }
    BitPicture picture(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const int value = level[static_cast<size_t>(y) * width + x];
            const bool lit = value < threshold * error_scale;
            picture.set(x, y, lit);
            // A lit pixel stands for grey 0 and a dark one for 255. Grey 100 at threshold 128 is
            // 1600 < 2048, so it is lit with error 1600, which Floyd-Steinberg splits into 700,
            // 300, 500 and 100.
            const int error = value - (lit ? 0 : 255 * error_scale);
            for (const ErrorShare& share : shares) {
                const int32_t nx = x + share.dx;
                const int32_t ny = y + share.dy;
                // Shares that fall off the sides or the bottom are dropped. No dy is negative, so
                // ny needs no lower test.
                if (nx >= 0 && nx < width && ny < height) {
                    level[static_cast<size_t>(ny) * width + nx] += error * share.sixteenths / 16;
                }
            }
        }
    }
    return picture;
}

}  // namespace

bool dither_from_name(const std::string& name, Dither& dither) {
    if (name == "floyd-steinberg") {
        dither = Dither::floyd_steinberg;
    } else if (name == "atkinson") {
        dither = Dither::atkinson;
    } else if (name == "ordered") {
        dither = Dither::ordered;
    } else {
        return false;
    }
    return true;
}

int grey_over_white(Rgb colour, int alpha) {
    const auto over_white = [alpha](int channel) {
        // Adding 127 before dividing by 255 rounds to nearest: channel 0 at alpha 128 gives 32512
        // / 255 = 127.
        return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
    };
    return (299 * over_white(colour.red) + 587 * over_white(colour.green) +
            114 * over_white(colour.blue) + 500) /
           1000;
}

BitPicture one_bit_picture(const RgbaPicture& rgba, int threshold, Dither dither) {
    switch (dither) {
        case Dither::floyd_steinberg:
            return diffused(rgba, threshold, floyd_steinberg_shares);
        case Dither::atkinson:
            return diffused(rgba, threshold, atkinson_shares);
        default:
            break;
    }
    BitPicture picture(rgba.width, rgba.height);
    for (int32_t y = 0; y < rgba.height; ++y) {
        for (int32_t x = 0; x < rgba.width; ++x) {
            const int grey = grey_over_white(rgba.colour(x, y), rgba.alpha(x, y));
            const int limit =
                dither == Dither::ordered ? 16 * bayer_4x4[y % 4][x % 4] + 8 : threshold;
            picture.set(x, y, grey < limit);
        }
    }
    return picture;
}

bool read_one_bit_picture_file(const std::string& path, BitPicture& picture, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    unsigned char signature[8] = {};
    // A file that cannot be opened counts as zero bytes read and goes on to the PBM reader, which
    // words the error.
    const size_t read = file == nullptr ? 0 : std::fread(signature, 1, sizeof signature, file);
    if (file != nullptr) {
        std::fclose(file);
    }
    const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (read == sizeof signature && std::equal(signature, signature + 8, png)) {
        RgbaPicture rgba;
        if (!read_png_file(path, rgba, error)) {
            return false;
        }
        picture = one_bit_picture(rgba);
        return true;
    }
    return read_pbm_file(path, picture, error);
}
