/*
 * Turns a bitmap font into C++ source in one pass: the conversion yields the glyph data and a list
 * of what it left out, the metrics and that list become the leading comment, and both go to the
 * source writer. The list also reaches the caller through the report, as a note that leaves the
 * exit status alone.
 */
#include "font_header.h"

#include <vector>

#include "cpp_source.h"

namespace {

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    return text;
}

}  // namespace

std::string default_font_name(const std::string& path) {
    return "font_" + identifier_from_file_name(path);
}

int write_font_header(const BitmapFont& font, const SourceToolArguments& arguments,
                      const std::string& origin, const ProblemReport& report) {
    std::vector<std::string> dropped;
    const FontData data = convert_font(font, dropped);
    // Tested before the output is touched, so a font without a usable glyph does not replace an
    // existing file.
    if (data.glyphs.empty()) {
        report(arguments.input + ": no glyph of the font fits the font format");
        return 1;
    }
    std::string comment = "// " + arguments.name + ": " + comment_safe(origin) + ", " +
                          std::to_string(data.glyphs.size()) + " glyphs, ascent " +
                          std::to_string(data.ascent) + ", descent " +
                          std::to_string(data.descent) + ".\n";
    if (!dropped.empty()) {
        const std::string list = std::to_string(dropped.size()) + " glyph" +
                                 (dropped.size() == 1 ? "" : "s") + " left out: " + joined(dropped);
        report("note: " + arguments.input + ": " + list);
        comment += "// " + comment_safe(list) + "\n";
    }
    return write_source(arguments.output, font_source(data, arguments.name, comment), report);
}
