// bdf-to-font: turns a BDF or PCF bitmap font into a C++ header: a glyph sheet of the library's
// own ASCII-art format that compiles into a FontTable for LowLevelRenderer::set_font when the
// font fits the 6 x 8 cell, or else a Font of any size for draw_text.
#include <getopt.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "cpp_source.h"
#include "font_header.h"
#include "import/bdf_font.h"
#include "import/pcf_font.h"
#include "pbm.h"
#include "text/font_sheet.h"
#include "tool_arguments.h"

namespace {

constexpr int exit_failure = 1;  // the font could not be read or does not fit

// The sheet's slots are counted from first_code: make_sheet stores a glyph at code - first_code,
// so 'A' (65) is slot 33, and band_labels turns the slot back into a code the same way. The two
// must change together.
constexpr int first_code = 32;
constexpr int last_code = 126;
// The cell size comes from the library, but the help text, the messages and the generated comment
// spell out 6 x 8 and 0 to 8 as plain words, so a change of size there has to be repeated by hand
// here.
constexpr int cell_columns = font_sheet::glyph_columns;
constexpr int cell_rows = font_sheet::glyph_rows;
// Must be at least last_code - first_code + 1 = 95, because make_sheet checks a code against that
// range only and then uses it as an index.
constexpr int sheet_glyphs = font_sheet::band_count * font_sheet::glyphs_per_band;

const char* const help_text =
    R"(usage: bdf-to-font [--name NAME] [--descent N] [--crop | --sheet | --any-size]
                   [--range LIST] [--output FILE.h] FONT.bdf|FONT.pcf|FONT.pcf.gz

Prints the BDF or PCF bitmap font FONT (a PCF file gzipped or not; - for standard
input) as a C++ header. When the characters 32 to 126 all fit the 6 x 8 cell, the
header holds them as a glyph sheet, the library's own ASCII-art format
(text/font_sheet.h), that compiles into a table for LowLevelRenderer::set_font:

  #include "font_sketch.h"
  renderer.set_font(font_sketch);

Otherwise it holds every glyph of the font, of any size and code point, as a
Font (text/font.h) for draw_text, which also takes UTF-8 text:

  #include "font_6x10.h"
  draw_text(renderer, font_6x10, x, y, "21.5\xC2\xB0C");

Glyphs the font format cannot hold (wider than 64 pixels, taller than 255, or
outside the encoding) are left out and named on standard error.

In the sheet each glyph is placed in the 6 x 8 cell by its BBX offsets: its
origin at the cell's left edge, on the baseline, which lies above the cell's last
N rows, N the font's descent (FONT_DESCENT, or else the depth of FONTBOUNDINGBOX
below the baseline, kept from 0 to 8). Only lit pixels count: blank rows or
columns of a bitmap may reach out of the cell. A glyph whose lit pixels do not all
fall in the cell sends the font to the font format (with --sheet it is an error,
listed with the others); characters the font lacks become blank, and are named on
standard error. Code 127 is blank.

  --name NAME      the table's name, a C++ identifier (default: font_ and the
                   file's name, such as font_sketch for sketch.bdf); the sheet is
                   NAME_sheet
  --descent N      the rows below the baseline, 0 to 8, in place of the font's
  --crop           write the sheet, glyphs that do not fit cut to the cell, with a
                   warning that names them
  --sheet          write the sheet or refuse the font: glyphs that do not fit the
                   cell are an error, listed together
  --any-size       write the font format even when the font fits the cell
  --range LIST     keep only these code points in the font format, as first-last
                   ranges or single values, decimal or 0x hexadecimal, separated
                   by commas (such as 32-126,160-255,0x20AC)
  --output FILE    write to FILE instead of standard output; the file is written
                   under a temporary name and renamed, so a failed run leaves none
  --help           show this text

Exit status: 0 written; 1 the font could not be read (missing, damaged: the line
or the byte is named), has glyphs larger than the cell with --sheet, or the
output could not be written, in one line on standard error; 2 wrong usage.
)";

struct Options {
    SourceToolArguments source;  // the input is the font
    // A negative value means that --descent was not given; parse_descent stores only 0 to 8, so
    // the user cannot produce it.
    int descent = -1;            // from the font
    // At most one of these three is set once parsing succeeds. With none set, main writes a sheet
    // if every glyph fits and the font format if one does not.
    bool crop = false;
    bool sheet = false;
    bool any_size = false;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // all code points when empty
};

// Messages go to standard error because the header itself may be going to standard output. The
// argument parser and the writers get this function as a callback, so their messages carry the
// same prefix.
void report(const std::string& line) {
    std::fprintf(stderr, "bdf-to-font: %s\n", line.c_str());
}

// Leaves descent untouched when it returns false.
bool parse_descent(const char* text, int& descent) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The first test catches an empty argument: strtol converts nothing there and end also points
    // at the terminating zero, so the second test alone would accept it as 0. A number too large
    // for long comes back as its limit and fails the range test.
    if (*text == '\0' || *end != '\0' || value < 0 || value > cell_rows) {
        return false;
    }
    descent = static_cast<int>(value);
    return true;
}

// Returns -1 to go on, or the exit status.
int parse_arguments(int argc, char** argv, Options& options) {
    // Each long option carries the letter of its short form, so both spellings reach the callback
    // below as the same code.
    static const option long_options[] = {{"help", no_argument, nullptr, 'h'},
                                          {"name", required_argument, nullptr, 'n'},
                                          {"descent", required_argument, nullptr, 'd'},
                                          {"crop", no_argument, nullptr, 'c'},
                                          {"sheet", no_argument, nullptr, 's'},
                                          {"any-size", no_argument, nullptr, 'a'},
                                          {"range", required_argument, nullptr, 'r'},
                                          {"output", required_argument, nullptr, 'o'},
                                          {nullptr, 0, nullptr, 0}};
    const SourceTool tool{help_text, "hn:d:csar:o:",    long_options,
                          "font",    default_font_name, report};
    // The callback returns an error message, or an empty string when the option is accepted.
    return parse_source_tool_arguments(
        argc, argv, tool, options.source, [&](int code, const char* value) -> std::string {
            if (code == 'r') {
                return parse_code_point_ranges(value, options.ranges)
                           ? ""
                           : std::string(
                                 "--range takes code points and first-last ranges up to "
                                 "0x10FFFF, separated by commas: ") +
                                 value;
            }
            // The three flags share one branch: the reference picks the member to set, so the
            // exclusion test is written once.
            if (code == 'c' || code == 's' || code == 'a') {
                bool& flag = code == 'c'   ? options.crop
                             : code == 's' ? options.sheet
                                           : options.any_size;
                flag = true;
                // The flags add up as 0 or 1, so a sum above 1 means two different ones were
                // given. Repeating one flag is harmless, and the order does not matter because the
                // test runs after each of them.
                return options.crop + options.sheet + options.any_size > 1
                           ? "--crop, --sheet and --any-size exclude each other"
                           : "";
            }
            // Whatever code is not handled above is taken as --descent, so a new option needs its
            // own branch before this point.
            if (!parse_descent(value, options.descent)) {
                return std::string("--descent takes a whole number from 0 to 8: ") + value;
            }
            return "";
        });
}

// The rows to keep below the baseline, by priority: --descent, the font's own descent, then the
// depth of its bounding box.
int font_descent(const BitmapFont& font, const Options& options) {
    if (options.descent >= 0) {
        return options.descent;
    }
    // The box offset is negative when the box reaches below the baseline, hence the sign change:
    // an offset of -2 gives 2 rows. An offset of 1 gives -1, which the clamp raises to 0, and a
    // descent of 12 is lowered to 8.
    const int32_t descent = font.has_descent ? font.descent : -font.box_y_offset;
    return std::clamp<int32_t>(descent, 0, cell_rows);
}

// A glyph placed in its cell: the lit pixels that fall in it, and the extent of all of them
// in cell coordinates, which may reach beyond it.
struct PlacedGlyph {
    bool lit[cell_rows][cell_columns] = {};
    // The extent starts inside out, so the first lit pixel sets all four sides through min and
    // max. A glyph without lit pixels, such as a space, keeps 6, -1, 8, -1, which fits() accepts.
    int64_t left = cell_columns, right = -1, top = cell_rows, bottom = -1;

    bool fits() const {
        return left >= 0 && right < cell_columns && top >= 0 && bottom < cell_rows;
    }
};

// Moves a glyph's bitmap into cell coordinates, where row 0 is the top. With descent 2 the
// baseline row is 6; a glyph 5 rows high with y_offset 0 then takes rows 1 to 5, and with y_offset
// -2 rows 3 to 7.
PlacedGlyph place(const BitmapFont& font, const BitmapGlyph& glyph, int descent) {
    PlacedGlyph placed;
    const int64_t baseline_row = cell_rows - descent;  // the first row below the baseline
    for (int32_t r = 0; r < glyph.height; ++r) {
        // Row r of the bitmap stands y_offset + (height - 1 - r) rows above the baseline.
        const int64_t row = baseline_row - 1 - (int64_t{glyph.y_offset} + glyph.height - 1 - r);
        for (int32_t c = 0; c < glyph.width; ++c) {
            // Dark pixels are skipped before the extent is updated, so blank margins of a bitmap
            // never make a glyph count as too large.
            if (!font.lit(glyph, c, r)) {
                continue;
            }
            const int64_t column = int64_t{glyph.x_offset} + c;
            // The extent takes in every lit pixel, also those the test below drops. That is how
            // fits() can tell a cut glyph from a whole one after the pixels are gone.
            placed.left = std::min(placed.left, column);
            placed.right = std::max(placed.right, column);
            placed.top = std::min(placed.top, row);
            placed.bottom = std::max(placed.bottom, row);
            // Guards the array index as well as cutting the glyph: row and column may be negative
            // or beyond the cell here.
            if (column >= 0 && column < cell_columns && row >= 0 && row < cell_rows) {
                placed.lit[row][column] = true;
            }
        }
    }
    return placed;
}

// Writes a printable code as a C++ character literal: 65 gives 'A', while a quote or a backslash
// gets a backslash in front. The result is three or four characters long, which band_labels relies
// on for its padding.
std::string character_literal(int code) {
    const char c = static_cast<char>(code);
    return c == '\'' || c == '\\' ? std::string("'\\") + c + "'" : std::string("'") + c + "'";
}

// Columns and rows count from 0 at the cell's top left, so a glyph one column too wide reads
// "lights columns 0 to 6", and a negative number means it reaches out to the left or above.
std::string describe_overflow(int code, const PlacedGlyph& placed) {
    return character_literal(code) + " (" + std::to_string(code) + ") lights columns " +
           std::to_string(placed.left) + " to " + std::to_string(placed.right) + " and rows " +
           std::to_string(placed.top) + " to " + std::to_string(placed.bottom);
}

std::vector<std::string> words_of_text(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        // For the last word find returns npos, which min turns into the end of the text; start
        // then becomes size + 1 and the loop stops.
        const size_t end = std::min(text.find(' ', start), text.size());
        // Two spaces in a row give an empty piece, which is dropped.
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : separator) + part;
    }
    return text;
}

// Adds the plural s for every count but 1: "0 rows", "1 row", "2 rows".
std::string count_of(size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The text as // comment lines of at most comment_width characters, broken at spaces.
std::string comment_lines(const std::string& text) {
    constexpr size_t comment_width = 96;
    std::string lines;
    std::string line = "//";
    for (const std::string& word : words_of_text(text)) {
        // The size test counts the space before the word: a line of 90 characters takes a word of
        // 5 but not of 6. A line that is still a bare "//" is never flushed, so a word longer than
        // the width gets a line of its own without an empty comment line before it.
        if (line.size() > 2 && line.size() + 1 + word.size() > comment_width) {
            lines += line + "\n";
            line = "//";
        }
        line += " " + word;
    }
    return lines + line + "\n";
}

// Slots that no glyph fills stay blank, since PlacedGlyph starts with every pixel dark.
struct Sheet {
    PlacedGlyph glyphs[sheet_glyphs];
    std::vector<std::string> overflowing;  // described
    std::vector<std::string> missing;      // as character literals
};

// Places the font's glyphs into their slots, then looks for the slots that stayed empty. Glyphs
// that overflow are stored already cut, so it is up to main to refuse, divert or accept the
// result.
Sheet make_sheet(const BitmapFont& font, int descent) {
    Sheet sheet;
    // Kept apart from the pixels because a blank glyph, such as the space, looks the same as a
    // missing one.
    bool present[sheet_glyphs] = {};
    for (const BitmapGlyph& glyph : font.glyphs) {
        if (glyph.code < first_code || glyph.code > last_code) {
            continue;
        }
        const int index = glyph.code - first_code;
        // If a font holds the same code twice, the later glyph takes the slot.
        sheet.glyphs[index] = place(font, glyph, descent);
        present[index] = true;
        if (!sheet.glyphs[index].fits()) {
            sheet.overflowing.push_back(describe_overflow(glyph.code, sheet.glyphs[index]));
        }
    }
    // Stops at last_code, so the blank slot for 127 is not reported as missing.
    for (int code = first_code; code <= last_code; ++code) {
        if (!present[code - first_code]) {
            sheet.missing.push_back(character_literal(code));
        }
    }
    return sheet;
}

// The labels above a band, as the built-in sheets have them.
std::string band_labels(int band) {
    std::string labels = "    //";
    for (int cell = 0; cell < font_sheet::glyphs_per_band; ++cell) {
        const int code = first_code + band * font_sheet::glyphs_per_band + cell;
        std::string label = code > last_code ? "DEL" : character_literal(code);
        labels += " " + label;
        // Label and padding fill 6 characters, so that with the space in front each cell takes 7,
        // the same step as a glyph and its gap in the rows below. A label has at most 4
        // characters, so the unsigned subtraction cannot wrap. The last label gets no padding,
        // which avoids trailing spaces.
        if (cell + 1 < font_sheet::glyphs_per_band) {
            labels += std::string(static_cast<size_t>(cell_columns - label.size()), ' ');
        }
    }
    return labels + "\n";
}

// Writes each pixel row of a band as a string literal of its own; the compiler joins adjacent
// literals into one array. The label lines between them are comments and add nothing to it.
std::string sheet_rows(const Sheet& sheet) {
    std::string rows;
    for (int band = 0; band < font_sheet::band_count; ++band) {
        rows += band_labels(band);
        for (int row = 0; row < cell_rows; ++row) {
            rows += "    \"";
            for (int cell = 0; cell < font_sheet::glyphs_per_band; ++cell) {
                const PlacedGlyph& glyph = sheet.glyphs[band * font_sheet::glyphs_per_band + cell];
                for (int column = 0; column < cell_columns; ++column) {
                    rows += glyph.lit[row][column] ? '#' : '.';
                }
                // After the last cell comes an escaped line end inside the literal, the closing
                // quote, and then a real line end in the header.
                rows += cell + 1 < font_sheet::glyphs_per_band ? " " : "\\n\"\n";
            }
        }
    }
    // The text ends with a quote and a line end, so inserting one character before the end puts
    // the semicolon right after the last literal.
    rows.insert(rows.size() - 1, ";");
    return rows;
}

// Builds the whole header. The name goes into the code as it stands, so it must already be a valid
// identifier, while the file's and the font's names only appear in a comment and pass through
// comment_safe.
std::string header_text(const Options& options, const BitmapFont& font, const Sheet& sheet,
                        int descent) {
    const std::string& name = options.source.name;
    std::string text = comment_lines(
        name + ": imported by bdf-to-font from " + comment_safe(options.source.input) +
        (font.name.empty() ? "" : " (" + comment_safe(font.name) + ")") +
        ", characters 32 to 126 in 6 x 8 cells, the baseline above the last " +
        count_of(static_cast<size_t>(descent), "row") + ".");
    if (!sheet.missing.empty()) {
        text += comment_lines("Not in the font, left blank: " + joined(sheet.missing, " "));
    }
    // Only reached with entries under --crop; main returns earlier for an overflowing font
    // otherwise.
    if (!sheet.overflowing.empty()) {
        text += comment_lines("Cut to the cell: " + joined(sheet.overflowing, "; ") + ".");
    }
    return text + "#pragma once\n\n#include \"text/font_sheet.h\"\n\n// clang-format off\n" +
           "inline constexpr char " + name + "_sheet[] =\n" + sheet_rows(sheet) +
           "// clang-format on\n\nstatic_assert(font_sheet::check(" + name +
           "_sheet) == font_sheet::Error::none,\n              \"" + name +
           ": malformed glyph sheet\");\n\ninline constexpr font_sheet::Glyphs " + name +
           "_glyphs = font_sheet::parse(" + name + "_sheet);\n// The table for set_font.\n" +
           "inline constexpr const FontTable& " + name + " = " + name + "_glyphs.bytes;\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const int status = parse_arguments(argc, argv, options);
    if (status >= 0) {
        return status;
    }
    std::string bytes;
    std::string error;
    BitmapFont font;
    if (!read_tool_input(options.source.input, largest_font_file, bytes, error)) {
        report(error);
        return exit_failure;
    }
    // A PCF file, gzipped or not, by its first bytes; anything else is read as BDF.
    if (looks_like_gzip(bytes) || looks_like_pcf(bytes)) {
        if (!read_font_bytes(options.source.input, std::move(bytes), 0, {}, font, error)) {
            report(error);
            return exit_failure;
        }
    } else if (!parse_bdf(bytes, font, error)) {
        report(options.source.input + ":" + error);
        return exit_failure;
    }
    // The font is filled by now, so the file's buffer is released before the header is built.
    bytes = std::string();
    const std::string origin = "imported by bdf-to-font from " + options.source.input +
                               (font.name.empty() ? "" : " (" + font.name + ")");
    // Filtering comes before the choice of format, so it affects the sheet too: with --range 65-90
    // the letter 'a' counts as missing, and a dropped glyph can no longer overflow the cell.
    if (!options.ranges.empty()) {
        keep_code_points(font, options.ranges);
    }
    // Returns before any placement, so --descent has no effect here.
    if (options.any_size) {
        return write_font_header(font, options.source, origin, report);
    }
    const int descent = font_descent(font, options);
    const Sheet sheet = make_sheet(font, descent);
    // Overflowing glyphs lead three ways: --sheet fails, --crop warns and goes on with the cut
    // glyphs, and with neither the font is written in the font format instead.
    if (!sheet.overflowing.empty()) {
        const std::string list = count_of(sheet.overflowing.size(), "glyph") +
                                 " larger than the 6 x 8 cell: " + joined(sheet.overflowing, "; ");
        if (options.sheet) {
            report(options.source.input + ": " + list + " (--crop cuts them to the cell)");
            return exit_failure;
        }
        if (!options.crop) {
            report("note: " + options.source.input + ": " +
                   count_of(sheet.overflowing.size(), "glyph") +
                   " larger than the 6 x 8 cell, so the font is written in the font format of "
                   "any size (--crop cuts them to the cell instead)");
            return write_font_header(font, options.source, origin, report);
        }
        report("warning: " + options.source.input + ": cut to the cell, " + list);
    }
    // Missing characters are only a note, and only for a sheet, where they show up as blank cells.
    if (!sheet.missing.empty()) {
        report("note: " + options.source.input + ": " +
               count_of(sheet.missing.size(), "character") +
               " not in the font, left blank: " + joined(sheet.missing, " "));
    }
    return write_source(options.source.output, header_text(options, font, sheet, descent), report);
}
