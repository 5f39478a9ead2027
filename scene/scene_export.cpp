// Writes a scene as C++ for firmware: the same calls, in the same order, on the renderer.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hex_digits.h"
#include "scene.h"
#include "scene_operations.h"
#include "text/utf8.h"

#ifdef LLR_SCENE_FONT_FILES
#include "import/bitmap_font.h"
#endif

namespace {

constexpr const char* command_parameter = "command";

std::string hex_escape(char c) {
    static const char digits[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    return std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
}

// How c stands inside a literal whose quotes are `quote`. In a string '?' is escaped, since two
// of them may start a trigraph, which compilers warn about even where they ignore it.
std::string escaped(char c, char quote) {
    if (c == quote || c == '\\' || (c == '?' && quote == '"')) {
        return std::string("\\") + c;
    }
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte < 127 ? std::string(1, c) : hex_escape(c);
}

// A hex escape goes on through every hex digit after it, so a literal is split after one
// that a hex digit follows: "\x80" "A".
std::string string_literal(const std::string& bytes) {
    std::string literal = "\"";
    bool after_hex_escape = false;
    for (const char c : bytes) {
        if (after_hex_escape && hex_digit_value(c) >= 0) {
            literal += "\" \"";
        }
        const std::string piece = escaped(c, '"');
        literal += piece;
        after_hex_escape = piece.size() == 4 && piece[1] == 'x';
    }
    return literal + "\"";
}

std::string integer_literal(int32_t value) {
    // -2147483648 would be the negation of a number too large for int.
    return value == INT32_MIN ? "(-2147483647 - 1)" : std::to_string(value);
}

// The vertex array of a polygon call, written before the function so that the call allocates
// nothing; named after the call's line, unique within its scene.
std::string vertex_array_name(const SceneCall& call, const std::string& function_name) {
    const std::string name = "vertices_line" + std::to_string(call.line);
    return function_name.empty() ? name : function_name + "_" + name;
}

std::string vertex_array(const SceneCall& call, const std::string& function_name) {
    const PointList& points = call.arguments[0].points;
    std::string code = "static const std::pair<int32_t, int32_t> " +
                       vertex_array_name(call, function_name) + "[] = {";
    // Eight vertices a line.
    for (size_t i = 0; i < points.size(); ++i) {
        code += (i % 8 == 0 ? "\n    {" : " {") + integer_literal(points[i].first) + ", " +
                integer_literal(points[i].second) + "},";
    }
    return code + "\n};\n\n";
}

bool takes_points(const SceneCall& call) {
    return call.arguments.size() == 1 && call.arguments[0].kind == ArgumentKind::points;
}

// The array and its length for a call's only argument, its points; a list with no vertex has no
// array, and none is read.
std::string points_arguments(const SceneCall& call, const std::string& function_name) {
    const PointList& points = call.arguments[0].points;
    if (points.empty()) {
        return "nullptr, 0";
    }
    return vertex_array_name(call, function_name) + ", " + std::to_string(points.size());
}

// draw_string takes the length of its std::string, NULs included, and a NUL draws nothing but
// keeps its place; a literal ends at its first NUL. So a text with NULs is written as one call for
// each stretch between them, at that stretch's place. A stretch placed beyond the 32-bit range
// lies, with every character after it, beyond every buffer's columns and is left out.
std::string text_pieces_to_cpp(const SceneCall& call) {
    const std::string& text = call.arguments[2].text;
    const int32_t y = call.arguments[1].number;
    const int32_t spacing = call.arguments[3].number;
    const int64_t advance = int64_t{spacing} + 6;
    const std::string colour = call.on ? "" : ", false";
    std::string statements;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\0', start), text.size());
        const int64_t x = call.arguments[0].number + static_cast<int64_t>(start) * advance;
        if (end > start && x >= INT32_MIN && x <= INT32_MAX) {
            statements += std::string(statements.empty() ? "" : " ") + "renderer.draw_string(" +
                          integer_literal(static_cast<int32_t>(x)) + ", " + integer_literal(y) +
                          ", " + string_literal(text.substr(start, end - start)) + ", " +
                          integer_literal(spacing) + colour + ");";
        }
        start = end + 1;
    }
    if (statements.empty()) {
        return "renderer.draw_string(" + integer_literal(call.arguments[0].number) + ", " +
               integer_literal(y) + ", \"\", " + integer_literal(spacing) + colour + ");";
    }
    return statements;
}

bool text_with_nul(const SceneCall& call) {
    return call.arguments.size() == 4 && call.arguments[2].kind == ArgumentKind::text &&
           !call.arguments[2].command_line &&
           call.arguments[2].text.find('\0') != std::string::npos;
}

// The name as a comment may hold it: on one line.
std::string one_line(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, '?');
    return text;
}

std::string bitmap_array_name(const SceneBitmap& bitmap, const std::string& function_name) {
    return function_name.empty() ? bitmap.name : function_name + "_" + bitmap.name;
}

// The rows as a C++ array, sixteen bytes a line.
std::string bitmap_array(const SceneBitmap& bitmap, const std::string& function_name) {
    static const char digits[] = "0123456789abcdef";
    std::string code = "// " + one_line(bitmap.path) + ", " + std::to_string(bitmap.width) + " x " +
                       std::to_string(bitmap.height) + "\nstatic const uint8_t " +
                       bitmap_array_name(bitmap, function_name) + "[] = {";
    for (size_t i = 0; i < bitmap.rows.size(); ++i) {
        code += i % 16 == 0 ? "\n    " : " ";
        code += std::string("0x") + digits[bitmap.rows[i] >> 4] + digits[bitmap.rows[i] & 15] + ",";
    }
    return code + "\n};\n\n";
}

// Every bitmap of the scene once, in the order of first use.
std::vector<const SceneBitmap*> bitmaps_of(const Scene& scene) {
    std::vector<const SceneBitmap*> bitmaps;
    for (const SceneCall& call : scene.calls) {
        for (const SceneArgument& argument : call.arguments) {
            if (argument.bitmap &&
                std::find(bitmaps.begin(), bitmaps.end(), argument.bitmap.get()) == bitmaps.end()) {
                bitmaps.push_back(argument.bitmap.get());
            }
        }
    }
    return bitmaps;
}

std::string argument_to_cpp(const SceneCall& call, size_t i, const std::string& function_name) {
    const SceneArgument& argument = call.arguments[i];
    switch (argument.kind) {
        case ArgumentKind::integer:
            return integer_literal(argument.number);
        case ArgumentKind::character:
            return "'" + escaped(argument.character, '\'') + "'";
        case ArgumentKind::text:  // without NULs (text_pieces_to_cpp)
        case ArgumentKind::c_text:
            // The library reads no further than the first NUL.
            return argument.command_line
                       ? command_parameter
                       : string_literal(argument.text.substr(0, argument.text.find('\0')));
        case ArgumentKind::points:
            return points_arguments(call, function_name);
        case ArgumentKind::font:
            return argument.font->name;
        case ArgumentKind::bitmap:
        case ArgumentKind::xbm_bitmap:
            return bitmap_array_name(*argument.bitmap, function_name) + ", " +
                   std::to_string(argument.bitmap->width) + ", " +
                   std::to_string(argument.bitmap->height);
    }
    return "";
}

// A larger built-in font is its own object; a font of a `font` line is written as arrays named
// after the function.
std::string font_name(const SceneFont& font, const std::string& function_name) {
    return function_name.empty() || font.built_in ? font.name : function_name + "_" + font.name;
}

// Every font of the font format that a call uses, once, in the order of first use.
std::vector<const SceneFont*> fonts_of(const Scene& scene) {
    std::vector<const SceneFont*> fonts;
    for (const SceneCall& call : scene.calls) {
        const SceneFont* used =
            call.font ? call.font.get()
                      : (!call.arguments.empty() ? call.arguments[0].file_font.get() : nullptr);
        if (used != nullptr && std::find(fonts.begin(), fonts.end(), used) == fonts.end()) {
            fonts.push_back(used);
        }
    }
    return fonts;
}

#ifdef LLR_SCENE_FONT_FILES
// The code points the scene's texts draw with the font, as draw_text decodes them; false when a
// $command text draws with it, which may hold any.
bool code_points_drawn(const Scene& scene, const SceneFont& font, std::vector<uint32_t>& codes) {
    for (const SceneCall& call : scene.calls) {
        if (call.font.get() != &font) {
            continue;
        }
        const SceneArgument& text = call.arguments[2];
        if (text.command_line) {
            return false;
        }
        const std::string bytes =
            text.kind == ArgumentKind::character ? std::string(1, text.character) : text.text;
        for (Utf8Reader reader(bytes.c_str(), nullptr); !reader.at_end();) {
            codes.push_back(reader.next());
        }
    }
    return true;
}
#endif

// The font as constant arrays and a Font, as the font tools write it: only the glyphs the scene
// draws, unless the command line may draw any.
std::string font_arrays(const Scene& scene, const SceneFont& font,
                        const std::string& function_name) {
    std::string code = "// " + one_line(font.path) +
                       (font.size > 0 ? " at " + std::to_string(font.size) + " pixels" : "");
#ifdef LLR_SCENE_FONT_FILES
    std::vector<uint32_t> codes;
    const bool subset = code_points_drawn(scene, font, codes);
    code += subset ? ", the glyphs the scene draws\n" : "\n";
    code += font_definitions(subset ? font_subset(font.data, codes) : font.data,
                             font_name(font, function_name));
#else
    (void)scene;  // a build without font files has no scene with fonts
    (void)function_name;
#endif
    return code + "\n";
}

// The header of each larger built-in font the scene uses, text/NAME.h (large_fonts.h), then the
// arrays of each font of a `font` line.
std::string fonts_to_cpp(const Scene& scene, const std::vector<const SceneFont*>& fonts,
                         const std::string& function_name) {
    std::string includes = fonts.empty() ? "" : "#include \"text/font.h\"\n";
    std::string arrays;
    for (const SceneFont* font : fonts) {
        if (font->built_in) {
            includes += "#include \"text/" + font->name + ".h\"\n";
        } else {
            arrays += font_arrays(scene, *font, function_name);
        }
    }
    return includes + "\n" + arrays;
}

// A text call drawn with a font of the font format: draw_text or draw_text_opaque, the text up to
// its first NUL, as the scene draws it.
std::string text_font_call_to_cpp(const SceneCall& call, const std::string& function_name) {
    const std::string name = call.operation->name;
    const bool opaque = name.find("_opaque") != std::string::npos;
    const bool scaled = name.find("_scaled") != std::string::npos;
    const bool character = call.arguments[2].kind == ArgumentKind::character;
    const std::string text =
        character ? string_literal(std::string(1, call.arguments[2].character)
                                       .substr(0, call.arguments[2].character == '\0' ? 0 : 1))
                  : argument_to_cpp(call, 2, function_name);
    std::string statement = std::string(opaque ? "draw_text_opaque" : "draw_text") + "(renderer, " +
                            font_name(*call.font, function_name) + ", " +
                            integer_literal(call.arguments[0].number) + ", " +
                            integer_literal(call.arguments[1].number) + ", " + text + ", " +
                            (scaled ? integer_literal(call.arguments[3].number) : "1");
    if (!character) {
        statement += ", " + integer_literal(call.arguments[scaled ? 4 : 3].number) + ", " +
                     (call.on ? "true" : "false");
    }
    return statement + ");";
}

bool shows_command_line(const Scene& scene) {
    return std::any_of(scene.calls.begin(), scene.calls.end(), [](const SceneCall& call) {
        return std::any_of(call.arguments.begin(), call.arguments.end(),
                           [](const SceneArgument& a) { return a.command_line; });
    });
}

}  // namespace

std::string scene_call_to_cpp(const SceneCall& call, const std::string& function_name) {
    if (call.font) {
        return text_font_call_to_cpp(call, function_name);
    }
    if (!call.arguments.empty() && call.arguments[0].file_font) {
        return "// set_font " + call.arguments[0].file_font->name +
               ": the text calls below draw with " +
               font_name(*call.arguments[0].file_font, function_name);
    }
    if (text_with_nul(call)) {
        return text_pieces_to_cpp(call);
    }
    std::string statement = std::string("renderer.") + call.operation->name + "(";
    for (size_t i = 0; i < call.arguments.size(); ++i) {
        statement += (i > 0 ? ", " : "") + argument_to_cpp(call, i, function_name);
    }
    // draw_string and draw_string_scaled light without a colour; only their dark text names one.
    const std::string name = call.operation->name;
    const bool lights_without_colour = name == "draw_string" || name == "draw_string_scaled";
    if (call.operation->takes_colour && (!lights_without_colour || !call.on)) {
        statement += std::string(call.arguments.empty() ? "" : ", ") + (call.on ? "true" : "false");
    }
    return statement + ");";
}

std::string scene_to_cpp(const Scene& scene, const std::string& function_name,
                         const std::string& source_name) {
    const std::string size = std::to_string(scene.width) + " x " + std::to_string(scene.height);
    std::string code = "// Written by scene-to-cpp from " + one_line(source_name) + ", a " + size +
                       " picture.\n"
                       "// Draws over what the buffer holds; clear it first for the picture "
                       "alone.\n"
                       "#include <cstdint>\n"
                       "#include <utility>\n\n"
                       "#include \"renderer/low_level_renderer.h\"\n";
    code += fonts_to_cpp(scene, fonts_of(scene), function_name);
    for (const SceneBitmap* bitmap : bitmaps_of(scene)) {
        code += bitmap_array(*bitmap, function_name);
    }
    for (const SceneCall& call : scene.calls) {
        if (takes_points(call) && !call.arguments[0].points.empty()) {
            code += vertex_array(call, function_name);
        }
    }
    const std::string parameter = shows_command_line(scene)
                                      ? command_parameter
                                      : std::string("/*") + command_parameter + "*/";
    code +=
        "void " + function_name + "(LowLevelRenderer& renderer, const char* " + parameter + ") {\n";
    // As draw_scene does: the first font is that of a new renderer, whatever the last call left.
    code += "    renderer.set_font(font_acme_5_outlines);\n";
    for (const SceneCall& call : scene.calls) {
        code += "    " + scene_call_to_cpp(call, function_name) + "\n";
    }
    return code + "}\n";
}
