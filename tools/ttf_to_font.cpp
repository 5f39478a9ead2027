// ttf-to-font: renders a TrueType or OpenType font at a pixel size, without anti-aliasing, into a
// C++ header of the library's font format (text/font.h) for draw_text.
#include <getopt.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "font_header.h"
#include "import/bitmap_font.h"
#include "tool_arguments.h"

namespace {

// The limits and defaults given here are plain text; the checks use largest_pixel_size and
// default_font_ranges(), so a change to either has to be repeated here.
const char* const help_text =
    R"(usage: ttf-to-font FILE --size PIXELS [--range 32-126,160-255,0x20AC]
                   [--fit-line] [--name NAME] [--output OUT.h]

Renders the TrueType or OpenType font FILE at PIXELS pixels per em with
FreeType's monochrome rasteriser (no grey levels) and prints the glyphs as a C++
header of the library's font format, a Font for draw_text (text/font.h):

  #include "font_DejaVuSans_16.h"
  draw_text(renderer, font_DejaVuSans_16, x, y, "Caf\xC3\xA9 21.5\xC2\xB0" "C");

The line's ascent and descent are the font's ascender and descender at that size;
each glyph keeps its own box, bearings and advance. Code points of the ranges that
the font has no glyph for are left out and counted on standard error.

  --size PIXELS    the pixel size, 1 to 255 (required)
  --range LIST     the code points, as first-last or single values, decimal or
                   0x hexadecimal, separated by commas (default 32-126,160-255,0x20AC)
  --fit-line       make the line box the glyphs' own extent above and below the
                   baseline instead of the font's ascender and descender (for a
                   font of digits, say)
  --name NAME      the font's name, a C++ identifier (default: font_, the file's
                   name and the size, such as font_DejaVuSans_16)
  --output FILE    write to FILE instead of standard output; the file is written
                   under a temporary name and renamed, so a failed run leaves none
  --help           show this text

Exit status: 0 written; 1 the font could not be read or rendered, or the output
could not be written, in one line on standard error; 2 wrong usage.
)";

void report(const std::string& line) {
    std::fprintf(stderr, "ttf-to-font: %s\n", line.c_str());
}

// What the command line asks for. A size of 0 means that --size wasn't given, as accepted sizes
// begin at 1; the ranges start out as the defaults, so a run without --range needs no special
// case.
struct Options {
    SourceToolArguments source;
    int32_t size = 0;
    std::vector<std::pair<uint32_t, uint32_t>> ranges = default_font_ranges();
    bool fit_line = false;
};

// Gives -1 to go on or an exit status, like the shared parser it wraps.
int parse_arguments(int argc, char** argv, Options& options) {
    static const option long_options[] = {{"help", no_argument, nullptr, 'h'},
                                          {"name", required_argument, nullptr, 'n'},
                                          {"size", required_argument, nullptr, 's'},
                                          {"range", required_argument, nullptr, 'r'},
                                          {"fit-line", no_argument, nullptr, 'f'},
                                          {"output", required_argument, nullptr, 'o'},
                                          {nullptr, 0, nullptr, 0}};
    // The default name takes the size, which may come after the file.
    const SourceTool tool{help_text, "hn:s:r:fo:", long_options, "font", default_font_name, report};
    // The shared parser fills options.source, while the handler writes the tool's own settings
    // into the same Options. The handler captures by reference, which is fine because it is called
    // only while the parser runs.
    const int status = parse_source_tool_arguments(
        argc, argv, tool, options.source, [&](int code, const char* value) -> std::string {
            // --fit-line takes no value, so value is null here. It must be dealt with before the
            // code below, which reads value.
            if (code == 'f') {
                options.fit_line = true;
                return "";
            }
            if (code == 'r') {
                return parse_code_point_ranges(value, options.ranges)
                           ? ""
                           : std::string(
                                 "--range takes code points and first-last ranges "
                                 "up to 0x10FFFF, separated by commas: ") +
                                 value;
            }
            // Only --size is left at this point; another option added to the tables needs its own
            // branch above, or its value would be read as a pixel size.
            char* end = nullptr;
            const long size = std::strtol(value, &end, 10);
            // *end must be the terminator, so "16px" is refused at the p rather than read as 16. A
            // number too large for long comes back as the largest long and fails the upper bound.
            // The test is made on the long, before the cast to int32_t could change the value.
            if (*value == '\0' || *end != '\0' || size < 1 || size > largest_pixel_size) {
                return std::string("--size takes a whole number of pixels from 1 to ") +
                       std::to_string(largest_pixel_size) + ": " + value;
            }
            options.size = static_cast<int32_t>(size);
            return "";
        });
    // This comes before the size check so that --help, which gives 0, doesn't end in a complaint
    // about a missing --size.
    if (status >= 0) {
        return status;
    }
    // The shared parser knows nothing of required options, so a missing size is caught here and
    // gets the same status 2 as other wrong usage.
    if (options.size == 0) {
        report("--size PIXELS is required (ttf-to-font --help)");
        return 2;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const int status = parse_arguments(argc, argv, options);
    if (status >= 0) {
        return status;
    }
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        named = named || argument == "--name" || argument.compare(0, 7, "--name=") == 0 ||
                argument == "-n" || argument.compare(0, 2, "-n") == 0;
    }
    if (!named) {
        // Added only now because --size may come after the file, and the parser makes the default
        // name without it. With size 16, font_DejaVuSans becomes font_DejaVuSans_16; digits and an
        // underscore at the end keep it an identifier.
        options.source.name += "_" + std::to_string(options.size);
    }
    BitmapFont font;
    std::string error;
    // Reading and rendering happen before any output is opened, so a font that fails leaves no
    // header behind.
    if (!read_font_file(options.source.input, options.size, options.ranges, font, error)) {
        report(error);
        return 1;
    }
    // Works on the glyphs that were rendered, so it has to follow the reading and come before the
    // header is written.
    if (options.fit_line) {
        fit_line_to_glyphs(font);
    }
    size_t asked = 0;
    for (const auto& [first, last] : options.ranges) {
        // Both ends belong to a range: 32-126 counts 126 - 32 + 1 = 95 code points, and a range
        // whose ends are equal counts 1.
        asked += last - first + 1;
    }
    // Only a note: the header is still written with the glyphs there are, and the exit status
    // doesn't change. If 192 code points were asked for and 190 glyphs came back, it reports 2 of
    // the 192.
    if (font.glyphs.size() < asked) {
        report("note: " + options.source.input + ": " + std::to_string(asked - font.glyphs.size()) +
               " of the " + std::to_string(asked) +
               " code points asked for are not in the font, left out");
    }
    // The third argument records where the font came from: the input, the font's own name and the
    // size. The result of the writing becomes the exit status.
    return write_font_header(font, options.source,
                             "rendered by ttf-to-font from " + options.source.input + " (" +
                                 font.name + ") at " + std::to_string(options.size) + " pixels",
                             report);
}
