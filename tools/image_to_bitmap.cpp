// image-to-bitmap: turns a PNG, PBM or XBM picture into a C++ header with the picture as a
// constexpr byte array, for LowLevelRenderer's bitmap calls in firmware.
#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cpp_source.h"
#include "emulator/display_size.h"
#include "import/xbm_reader.h"
#include "pbm.h"
#include "png_file.h"
#include "tool_arguments.h"

namespace {

constexpr int exit_failure = 1;  // a file could not be read or decoded

// The largest picture taken: the largest display the emulator shows.
constexpr int32_t largest_side = largest_display_side;
// More than any picture of that size takes in any of the formats (a plain PBM of
// 4096 x 4096 with a space after every digit is 32 MiB).
constexpr size_t largest_file = size_t{64} << 20;
constexpr int default_threshold = 128;
// A row shows as a comment of '#' and '.' beside its bytes up to this width.
constexpr int32_t widest_drawn_row = 64;
constexpr size_t bytes_per_line = 12;

const char* const help_text =
    R"(usage: image-to-bitmap [options] IMAGE

Prints the picture IMAGE (PNG, PBM or XBM; - for standard input) as a C++ header
for firmware:

  constexpr int32_t NAME_width = 13;
  constexpr int32_t NAME_height = 7;
  constexpr uint8_t NAME_bits[] = { ... };

needing nothing but <cstdint>. Each row is padded to whole bytes, the most
significant bit of a byte the leftmost pixel (the layout of a binary PBM, for
draw_bitmap and draw_bitmap_opaque), and a 1 bit is a lit pixel. Rows up to 64
pixels wide are drawn beside their bytes as a comment ('#' lit, '.' dark).

The format is told by the file's first bytes, not its name:
  PNG   any colour type and depth. A pixel is lit when its grey level is below the
        threshold, the grey level being (299 red + 587 green + 114 blue) / 1000,
        rounded, of the pixel composited over white (each channel c of alpha a
        becomes (c a + 255 (255 - a)) / 255, rounded): a transparent pixel is dark.
  PBM   binary (P4) or plain (P1); a 1 (black) pixel is lit.
  XBM   the C source that image editors export; a 1 bit is lit.
At most 4096 pixels on a side, the largest display the emulator takes, and files of
at most 64 MiB.

  --name NAME       the prefix of the three names, a C++ identifier (default: the
                    file's name, such as wifi_on for wifi-on.png, with image_ in
                    front where that is not an identifier)
  --threshold N     PNG only: grey levels below N are lit, N from 0 (none) to 256
                    (all); default 128
  --invert          flip every pixel, after the threshold
  --lsb-first       the least significant bit of a byte is the leftmost pixel (the
                    XBM order, for draw_xbm and draw_xbm_opaque)
  --output FILE     write to FILE instead of standard output; the file is written
                    under a temporary name and renamed, so a failed run leaves none
  --help            show this text

Exit status: 0 written; 1 the picture could not be read (missing, an unsupported
format, damaged, too large) or the output could not be written, in one line on
standard error; 2 wrong usage.
)";

struct Options {
    SourceToolArguments source;  // the input is the picture
    int threshold = default_threshold;
    bool threshold_given = false;
    bool invert = false;
    bool lsb_first = false;
};

void report(const std::string& line) {
    std::fprintf(stderr, "image-to-bitmap: %s\n", line.c_str());
}

bool parse_threshold(const char* text, int& threshold) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 0 || value > 256) {
        return false;
    }
    threshold = static_cast<int>(value);
    return true;
}

std::string default_name(const std::string& path) {
    const std::string stem = identifier_from_file_name(path);
    return is_cpp_identifier(stem) ? stem : "image_" + stem;
}

// Returns -1 to go on, or the exit status.
int parse_arguments(int argc, char** argv, Options& options) {
    static const option long_options[] = {{"help", no_argument, nullptr, 'h'},
                                          {"name", required_argument, nullptr, 'n'},
                                          {"threshold", required_argument, nullptr, 't'},
                                          {"invert", no_argument, nullptr, 'i'},
                                          {"lsb-first", no_argument, nullptr, 'l'},
                                          {"output", required_argument, nullptr, 'o'},
                                          {nullptr, 0, nullptr, 0}};
    const SourceTool tool{help_text, "hn:t:ilo:", long_options, "picture", default_name, report};
    return parse_source_tool_arguments(
        argc, argv, tool, options.source, [&](int code, const char* value) -> std::string {
            if (code == 'i') {
                options.invert = true;
            } else if (code == 'l') {
                options.lsb_first = true;
            } else if (parse_threshold(value, options.threshold)) {
                options.threshold_given = true;
            } else {
                return std::string("--threshold takes a whole number from 0 to 256: ") + value;
            }
            return "";
        });
}

enum class Format { png, pbm, xbm, unknown };

Format format_of(const std::string& bytes) {
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        return Format::png;
    }
    if (bytes.compare(0, 2, "P1") == 0 || bytes.compare(0, 2, "P4") == 0) {
        return Format::pbm;
    }
    return looks_like_xbm(bytes) ? Format::xbm : Format::unknown;
}

int grey_over_white(Rgb colour, int alpha) {
    const auto over_white = [alpha](int channel) {
        return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
    };
    return (299 * over_white(colour.red) + 587 * over_white(colour.green) +
            114 * over_white(colour.blue) + 500) /
           1000;
}

BitPicture threshold_picture(const RgbaPicture& rgba, int threshold) {
    BitPicture picture(rgba.width, rgba.height);
    for (int32_t y = 0; y < rgba.height; ++y) {
        for (int32_t x = 0; x < rgba.width; ++x) {
            picture.set(x, y, grey_over_white(rgba.colour(x, y), rgba.alpha(x, y)) < threshold);
        }
    }
    return picture;
}

bool read_picture(const Options& options, BitPicture& picture, Format& format, std::string& error) {
    std::string bytes;
    if (!read_tool_input(options.source.input, largest_file, bytes, error)) {
        return false;
    }
    format = format_of(bytes);
    if (format == Format::unknown) {
        error =
            options.source.input + ": unsupported format: not a PNG, PBM (P1 or P4) or XBM file";
        return false;
    }
    if (format != Format::png && options.threshold_given) {
        error = options.source.input +
                ": --threshold is for PNG pictures; this one has one bit a pixel";
        return false;
    }
    if (format == Format::png) {
        RgbaPicture rgba;
        if (!decode_png(bytes, rgba, error, largest_side)) {
            error = options.source.input + ": " + error;
            return false;
        }
        picture = threshold_picture(rgba, options.threshold);
        return true;
    }
    const bool decoded = format == Format::pbm ? decode_pbm(bytes, picture, error, largest_side)
                                               : decode_xbm(bytes, largest_side, picture, error);
    if (!decoded) {
        error =
            options.source.input + ": " + (format == Format::pbm ? "" : "damaged XBM: ") + error;
        return false;
    }
    if (picture.width > largest_side || picture.height > largest_side) {
        error = options.source.input + ": " +
                oversized_picture_reason(picture.width, picture.height, largest_side);
        return false;
    }
    return true;
}

void invert(BitPicture& picture) {
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            picture.set(x, y, !picture.lit(x, y));
        }
    }
}

std::string hex_byte(uint8_t byte) {
    const char* const digits = "0123456789abcdef";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
}

uint8_t row_byte(const BitPicture& picture, int32_t y, int32_t first_x, bool lsb_first) {
    uint8_t byte = 0;
    for (int32_t bit = 0; bit < 8; ++bit) {
        if (picture.lit(first_x + bit, y)) {
            byte |= static_cast<uint8_t>(lsb_first ? 1u << bit : 0x80u >> bit);
        }
    }
    return byte;
}

std::string row_drawing(const BitPicture& picture, int32_t y) {
    std::string drawing;
    for (int32_t x = 0; x < picture.width; ++x) {
        drawing += picture.lit(x, y) ? '#' : '.';
    }
    return drawing;
}

std::string array_rows(const BitPicture& picture, bool lsb_first) {
    const int32_t row_bytes = (picture.width + 7) / 8;
    const bool drawn = picture.width <= widest_drawn_row;
    std::string rows;
    for (int32_t y = 0; y < picture.height; ++y) {
        std::string line = "   ";
        for (int32_t i = 0; i < row_bytes; ++i) {
            if (i > 0 && i % bytes_per_line == 0) {
                rows += line + "\n";
                line = "   ";
            }
            line += " " + hex_byte(row_byte(picture, y, i * 8, lsb_first)) + ",";
        }
        rows += line + (drawn ? "  // " + row_drawing(picture, y) : "") + "\n";
    }
    return rows;
}

std::string header_text(const Options& options, const BitPicture& picture, Format format) {
    const std::string& name = options.source.name;
    const int32_t row_bytes = (picture.width + 7) / 8;
    const std::string order = options.lsb_first
                                  ? "least significant bit leftmost (XBM order, for draw_xbm)"
                                  : "most significant bit leftmost (PBM order, for draw_bitmap)";
    std::string reading = "a 1 bit is a lit pixel";
    if (format == Format::png) {
        reading += ", grey below " + std::to_string(options.threshold) + " over white";
    }
    if (options.invert) {
        reading += ", inverted";
    }
    return "// Written by image-to-bitmap from " + comment_safe(input_name(options.source.input)) +
           ": " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
           " pixels,\n// rows of " + std::to_string(row_bytes) + " byte" +
           (row_bytes == 1 ? "" : "s") + ", " + order + ";\n// " + reading + ".\n" +
           "#pragma once\n\n#include <cstdint>\n\n" + "constexpr int32_t " + name +
           "_width = " + std::to_string(picture.width) + ";\n" + "constexpr int32_t " + name +
           "_height = " + std::to_string(picture.height) + ";\n" + "constexpr uint8_t " + name +
           "_bits[] = {\n" + array_rows(picture, options.lsb_first) + "};\n" +
           "static_assert(sizeof(" + name + "_bits) == (" + name + "_width + 7) / 8 * " + name +
           "_height,\n              \"" + name + ": rows padded to whole bytes\");\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const int status = parse_arguments(argc, argv, options);
    if (status >= 0) {
        return status;
    }
    BitPicture picture;
    Format format = Format::unknown;
    std::string error;
    if (!read_picture(options, picture, format, error)) {
        report(error);
        return exit_failure;
    }
    if (options.invert) {
        invert(picture);
    }
    return write_source(options.source.output, header_text(options, picture, format), report);
}
