// image-to-bitmap: turns a PNG, PBM or XBM picture into a C++ header with the picture as a
// constexpr byte array, for LowLevelRenderer's bitmap calls in firmware.
#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cpp_source.h"
#include "display/display_size.h"
#include "import/xbm_reader.h"
#include "one_bit.h"
#include "panel_export.h"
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
constexpr int default_threshold = default_grey_threshold;
// A row shows as a comment of '#' and '.' beside its bytes up to this width.
constexpr int32_t widest_drawn_row = 64;
// A row of up to 96 pixels fits on one line of the array; array_lines breaks longer bands.
constexpr size_t bytes_per_line = 12;

const char* const help_text =
    R"(usage: image-to-bitmap [options] IMAGE

Prints the picture IMAGE (PNG, PBM or XBM; - for standard input) as a C++ header
for firmware, or writes it as a binary PBM when the output file's name ends in .pbm:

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
  --dither KIND     PNG only, for photos and gradients: floyd-steinberg or
                    atkinson (error diffusion; the threshold still decides each
                    pixel) or ordered (a 4 x 4 Bayer matrix, no --threshold)
  --invert          flip every pixel, after the threshold
  --format LAYOUT   the bytes as a panel takes them: rows (the default, above),
                    rows-lsb (the least significant bit of a byte is the leftmost
                    pixel: the XBM order, for draw_xbm and draw_xbm_opaque), pages
                    (vertical bytes, bit 0 the top row of a page of eight rows, pages
                    top to bottom: SSD1306, SH1106, ST7565) or pages-msb (bit 7 on
                    top); the sizes are then those of the turned picture
  --lsb-first       the same as --format rows-lsb
  --rotate DEG      turn the picture 0, 90, 180 or 270 degrees clockwise first
  --mirror x|y      then mirror it left-right (x) or top-bottom (y)
  --output FILE     write to FILE instead of standard output; the file is written
                    under a temporary name and renamed, so a failed run leaves none
  --help            show this text

Exit status: 0 written; 1 the picture could not be read (missing, an unsupported
format, damaged, too large) or the output could not be written, in one line on
standard error; 2 wrong usage.
)";

// Everything the command line sets. threshold_given tells an explicit --threshold 128 from the
// default of the same value, which matters where the option is refused altogether: with ordered
// dithering and for pictures that are not PNG.
struct Options {
    SourceToolArguments source;  // the input is the picture
    int threshold = default_threshold;
    bool threshold_given = false;
    bool invert = false;
    PanelLayout layout;  // its invert stays off: --invert flips the picture's pixels
    bool layout_given = false;
    Dither dither = Dither::none;
};

// The options without a short letter. Their codes start at 256, above any character, so they
// cannot collide with the letters that the other options return.
enum OwnOptionCode { format_option = 256, rotate_option, mirror_option, dither_option };

bool pbm_output(const Options& options) {
    return has_extension(options.source.output, ".pbm");
}

// Both kinds stack eight rows into a page and differ in bit order alone, so sizes, page notes and
// the generated check treat them alike.
bool pages_layout(const PanelLayout& layout) {
    return layout.format == PanelFormat::pages || layout.format == PanelFormat::pages_msb;
}

// Also handed to the argument parser and to write_source as their way to report, so their messages
// carry the same program name in front.
void report(const std::string& line) {
    std::fprintf(stderr, "image-to-bitmap: %s\n", line.c_str());
}

// Accepts 0 to 256, one more than the highest grey level, because a pixel is lit when its level is
// below the threshold: 255 would still leave white dark. The whole text must be a number, and
// threshold keeps its old value when it is not.
bool parse_threshold(const char* text, int& threshold) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 0 || value > 256) {
        return false;
    }
    threshold = static_cast<int>(value);
    return true;
}

// Unlike a font's name, the stem gets a prefix only where it needs one: a stem of 3d, which starts
// with a digit, becomes image_3d, while wifi_on stays as it is.
std::string default_name(const std::string& path) {
    const std::string stem = identifier_from_file_name(path);
    return is_cpp_identifier(stem) ? stem : "image_" + stem;
}

// Called by the shared parser for the options that are this tool's own. Returns "" when the option
// was taken, or else the problem in words. A value is present for each option declared with a
// required argument; --invert and --lsb-first do not look at it.
std::string take_own_option(int code, const char* value, Options& options) {
    switch (code) {
        case 'i':
            options.invert = true;
            return "";
        case 'l':
            options.layout.format = PanelFormat::rows_lsb;
            return "";
        case 't':
            if (!parse_threshold(value, options.threshold)) {
                return std::string("--threshold takes a whole number from 0 to 256: ") + value;
            }
            // Set after the value has been accepted, as conflict and read_picture take the flag to
            // mean that the user chose a threshold.
            options.threshold_given = true;
            return "";
        case dither_option:
            if (!dither_from_name(value, options.dither)) {
                return std::string("--dither takes floyd-steinberg, atkinson or ordered, not \"") +
                       value + "\"";
            }
            return "";
        // Format, rotate and mirror share the layout parser, which is told the option by name. A
        // code that is neither format nor rotate is taken for mirror here, so a new option needs a
        // case of its own above.
        default:
            options.layout_given = true;
            return take_layout_option(code == format_option   ? "format"
                                      : code == rotate_option ? "rotate"
                                                              : "mirror",
                                      value, options.layout);
    }
}

// What does not go together, once every option is read: "" or the problem.
std::string conflict(const Options& options) {
    // Checked once all options are in, since either of the two may come first. Error diffusion
    // passes, because there the threshold still decides each pixel.
    if (options.dither == Dither::ordered && options.threshold_given) {
        return "--dither ordered takes its thresholds from its matrix: leave out --threshold";
    }
    // The rule depends on the output's name, which may follow --format on the command line.
    // Turning and mirroring remain allowed for a PBM, as they change the picture and not the bit
    // order.
    if (pbm_output(options) && options.layout.format != PanelFormat::rows) {
        return "a PBM file holds rows, the leftmost pixel in the most significant bit: "
               "--format and --lsb-first are for a C++ header";
    }
    return "";
}

// Returns -1 to go on, or the exit status.
int parse_arguments(int argc, char** argv, Options& options) {
    static const option long_options[] = {{"help", no_argument, nullptr, 'h'},
                                          {"name", required_argument, nullptr, 'n'},
                                          {"threshold", required_argument, nullptr, 't'},
                                          {"invert", no_argument, nullptr, 'i'},
                                          {"lsb-first", no_argument, nullptr, 'l'},
                                          {"output", required_argument, nullptr, 'o'},
                                          {"format", required_argument, nullptr, format_option},
                                          {"rotate", required_argument, nullptr, rotate_option},
                                          {"mirror", required_argument, nullptr, mirror_option},
                                          {"dither", required_argument, nullptr, dither_option},
                                          {nullptr, 0, nullptr, 0}};
    const SourceTool tool{help_text, "hn:t:ilo:", long_options, "picture", default_name, report};
    // The shared parser fills in the input, output and name, and passes the remaining options to
    // the callback, which writes into the same Options object. A status of 0 or more means the run
    // ends here, as parse_arguments' own callers expect too.
    const int status = parse_source_tool_arguments(
        argc, argv, tool, options.source,
        [&](int code, const char* value) { return take_own_option(code, value, options); });
    if (status >= 0) {
        return status;
    }
    const std::string problem = conflict(options);
    if (!problem.empty()) {
        report(problem);
        return 2;
    }
    return -1;
}

enum class Format { png, pbm, xbm, unknown };

// Looks at the content alone. compare shortens its range to what the string holds, so an empty or
// very short file compares unequal instead of throwing. XBM comes last because it is C source text
// without a fixed signature at its start.
Format format_of(const std::string& bytes) {
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        return Format::png;
    }
    if (bytes.compare(0, 2, "P1") == 0 || bytes.compare(0, 2, "P4") == 0) {
        return Format::pbm;
    }
    return looks_like_xbm(bytes) ? Format::xbm : Format::unknown;
}

// Reads, recognises and decodes the input into one bit per pixel. On false, error holds a single
// line that starts with the input's name where this function adds it. format is set as soon as the
// bytes are read, and main passes it on for the wording of the header.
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
    // Whether these options apply is known only after the file's first bytes have been seen, so
    // this ends with status 1 as a problem of the picture, and not with 2 like the conflicts
    // between options. If both were given, the message names --threshold.
    if (format != Format::png && (options.threshold_given || options.dither != Dither::none)) {
        error = options.source.input + ": " +
                (options.threshold_given ? "--threshold" : "--dither") +
                " is for PNG pictures; this one has one bit a pixel";
        return false;
    }
    if (format == Format::png) {
        RgbaPicture rgba;
        if (!decode_png(bytes, rgba, error, largest_side)) {
            error = options.source.input + ": " + error;
            return false;
        }
        // Grey and colour end here: the threshold or the dithering makes the one-bit picture that
        // the later steps share with PBM and XBM.
        picture = one_bit_picture(rgba, options.threshold, options.dither);
        return true;
    }
    // The two decoders take their arguments in a different order: the limit is last for PBM and
    // second for XBM.
    const bool decoded = format == Format::pbm ? decode_pbm(bytes, picture, error, largest_side)
                                               : decode_xbm(bytes, largest_side, picture, error);
    if (!decoded) {
        error =
            options.source.input + ": " + (format == Format::pbm ? "" : "damaged XBM: ") + error;
        return false;
    }
    // Applies the limit to both one-bit formats after decoding, whichever decoder ran: a side of
    // 4096 passes, 4097 is refused. PNG pictures have returned by now, their limit having gone to
    // decode_png.
    if (picture.width > largest_side || picture.height > largest_side) {
        error = options.source.input + ": " +
                oversized_picture_reason(picture.width, picture.height, largest_side);
        return false;
    }
    return true;
}

// Goes pixel by pixel and stays within the width, so the padding at the end of a row is not turned
// into lit bits. In a picture 13 pixels wide, the last three bits of each row are padding.
void invert(BitPicture& picture) {
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            picture.set(x, y, !picture.lit(x, y));
        }
    }
}

// Writes both digits even for small values, so 10 gives 0x0a and the columns of the array line up.
std::string hex_byte(uint8_t byte) {
    const char* const digits = "0123456789abcdef";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
}

std::string row_drawing(const BitPicture& picture, int32_t y) {
    std::string drawing;
    for (int32_t x = 0; x < picture.width; ++x) {
        drawing += picture.lit(x, y) ? '#' : '.';
    }
    return drawing;
}

// The bytes a band (a row, or a page of eight rows) a line, at most bytes_per_line on one; rows
// of narrow pictures drawn beside their bytes.
std::string array_lines(const BitPicture& turned, const PanelLayout& layout,
                        const std::vector<uint8_t>& bytes) {
    const PanelFrame frame{turned.bits.data(), turned.width, turned.height};
    // The picture passed in is already turned and mirrored, so the band size must be asked for
    // without either. A 13 x 7 picture turned by 90 degrees is 7 x 13 with one byte a row;
    // applying the rotation again would go back to rows of two bytes and cut the array in the
    // wrong places.
    const PanelLayout unturned{layout.format, 0, PanelMirror::none, false};
    const size_t band_bytes = panel_band_bytes(frame, unturned);
    // The drawing is made from the pixels and not from the bytes, so it reads left to right for
    // rows-lsb too. Pages get a number instead, because one of their bytes covers eight rows.
    const bool drawn = !pages_layout(layout) && turned.width <= widest_drawn_row;
    std::string lines;
    // bytes must hold whole bands: the inner loop reads band_bytes entries for each band that has
    // begun.
    for (size_t band = 0; band * band_bytes < bytes.size(); ++band) {
        std::string line = "   ";
        for (size_t i = 0; i < band_bytes; ++i) {
            // Breaks before byte 12, 24 and so on, not after every twelfth byte, so a band of
            // exactly 12 bytes leaves no empty line behind. A band of 30 bytes gives lines of 12,
            // 12 and 6, and the note follows the last of them.
            if (i > 0 && i % bytes_per_line == 0) {
                lines += line + "\n";
                line = "   ";
            }
            line += " " + hex_byte(bytes[band * band_bytes + i]) + ",";
        }
        const std::string note =
            drawn ? "  // " + row_drawing(turned, static_cast<int32_t>(band))
                  : (pages_layout(layout) ? "  // page " + std::to_string(band) : "");
        lines += line + note + "\n";
    }
    return lines;
}

// How the bytes hold the picture, as the header's comment says it.
std::string bytes_description(const PanelLayout& layout, const BitPicture& turned) {
    std::string text;
    if (pages_layout(layout)) {
        text = "pages of " + std::to_string(turned.width) + " vertical bytes, bit " +
               (layout.format == PanelFormat::pages ? "0" : "7") +
               " the top row of eight (for a panel's page memory)";
    } else {
        // Rounds up to whole bytes: 13 pixels give (13 + 7) / 8 = 2 bytes, 8 pixels give 1 and the
        // singular.
        const int32_t row_bytes = (turned.width + 7) / 8;
        text = "rows of " + std::to_string(row_bytes) + " byte" + (row_bytes == 1 ? "" : "s") +
               ", " +
               (layout.format == PanelFormat::rows_lsb
                    ? "least significant bit leftmost (XBM order, for draw_xbm)"
                    : "most significant bit leftmost (PBM order, for draw_bitmap)");
    }
    // Named in the order in which they are applied, rotation first. The sizes in the text are
    // those after the turn.
    if (layout.rotation != 0) {
        text += ", turned " + std::to_string(layout.rotation) + " degrees clockwise";
    }
    if (layout.mirror != PanelMirror::none) {
        text += layout.mirror == PanelMirror::x ? ", mirrored left-right" : ", mirrored top-bottom";
    }
    return text;
}

// Builds the whole header as one string. The picture comes in upright and already inverted if that
// was asked for, so the invert option and the format change the wording here and not the bits.
std::string header_text(const Options& options, const BitPicture& picture, Format format) {
    const std::string& name = options.source.name;
    const BitPicture turned = turned_picture(picture, options.layout);
    // Takes the original picture, because the export applies the rotation and mirror of the layout
    // itself; given the turned one it would apply them twice. turned serves for the sizes, the
    // description and the drawing, and has to come from the same layout to agree with these bytes.
    const std::vector<uint8_t> bytes = panel_export_bytes(picture, options.layout);
    const bool pages = pages_layout(options.layout);
    std::string reading = "a 1 bit is a lit pixel";
    if (format == Format::png) {
        reading += options.dither == Dither::none
                       ? ", grey below " + std::to_string(options.threshold) + " over white"
                       : ", dithered";
    }
    if (options.invert) {
        reading += ", inverted";
    }
    // The size as an expression over the generated names, for a static_assert that the firmware's
    // compiler checks. For 13 x 7 it gives (13 + 7) / 8 * 7 = 14 bytes in rows, and 13 * ((7 + 7)
    // / 8) = 13 bytes in pages.
    const std::string size_rule = pages ? name + "_width * ((" + name + "_height + 7) / 8)"
                                        : "(" + name + "_width + 7) / 8 * " + name + "_height";
    return "// Written by image-to-bitmap from " + comment_safe(input_name(options.source.input)) +
           ": " + std::to_string(turned.width) + " x " + std::to_string(turned.height) +
           " pixels,\n// " + bytes_description(options.layout, turned) + ";\n// " + reading +
           ".\n" + "#pragma once\n\n#include <cstdint>\n\n" + "constexpr int32_t " + name +
           "_width = " + std::to_string(turned.width) + ";\n" + "constexpr int32_t " + name +
           "_height = " + std::to_string(turned.height) + ";\n" + "constexpr uint8_t " + name +
           "_bits[] = {\n" + array_lines(turned, options.layout, bytes) + "};\n" +
           "static_assert(sizeof(" + name + "_bits) == " + size_rule + ",\n              \"" +
           name + ": " + (pages ? "pages of eight rows" : "rows padded to whole bytes") + "\");\n";
}

// A binary PBM of the turned picture: its rows are the bytes of the rows layout.
std::string pbm_text(const Options& options, const BitPicture& picture) {
    // Relies on conflict having refused other formats for a .pbm output: the layout is then plain
    // rows, which is the byte order that P4 asks for. As above, the export does its own turning.
    const BitPicture turned = turned_picture(picture, options.layout);
    const std::vector<uint8_t> rows = panel_export_bytes(picture, options.layout);
    // A single line break ends the P4 header, and the pixel bytes start right behind it. The
    // string is built from a range, so zero bytes among the pixels are kept.
    return "P4\n" + std::to_string(turned.width) + " " + std::to_string(turned.height) + "\n" +
           std::string(rows.begin(), rows.end());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const int status = parse_arguments(argc, argv, options);
    // -1 means go on; 0 and above are exit statuses, for help as well as for wrong usage.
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
    // Done before the picture is turned and exported, so the header and the PBM both get the
    // flipped pixels and neither has to deal with the option. The layout's own invert stays off,
    // or the two would cancel out.
    if (options.invert) {
        invert(picture);
    }
    // The text is complete before the output is opened, so a picture that cannot be read or
    // decoded leaves an earlier output as it was. For a PBM it holds binary data in spite of its
    // name.
    const std::string text =
        pbm_output(options) ? pbm_text(options, picture) : header_text(options, picture, format);
    return write_source(options.source.output, text, report);
}
