// Writes a scene as C++ for firmware: the same calls, in the same order, on the renderer.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hex_digits.h"
#include "scene.h"
#include "scene_operations.h"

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

std::string points_literal(const PointList& points) {
    std::string literal = "PointList{";
    for (size_t i = 0; i < points.size(); ++i) {
        literal += (i > 0 ? ", {" : "{") + integer_literal(points[i].first) + ", " +
                   integer_literal(points[i].second) + "}";
    }
    return literal + "}";
}

// draw_string takes the length of its std::string, NULs included; a literal would end at the
// first NUL, so such a text is written with its length.
std::string text_argument(const std::string& text) {
    if (text.find('\0') == std::string::npos) {
        return string_literal(text);
    }
    return "std::string(" + string_literal(text) + ", " + std::to_string(text.size()) + ")";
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

std::string argument_to_cpp(const SceneArgument& argument, const std::string& function_name) {
    switch (argument.kind) {
        case ArgumentKind::integer:
            return integer_literal(argument.number);
        case ArgumentKind::character:
            return "'" + escaped(argument.character, '\'') + "'";
        case ArgumentKind::text:
            return argument.command_line ? command_parameter : text_argument(argument.text);
        case ArgumentKind::c_text:
            // The library reads no further than the first NUL.
            return argument.command_line
                       ? command_parameter
                       : string_literal(argument.text.substr(0, argument.text.find('\0')));
        case ArgumentKind::points:
            return points_literal(argument.points);
        case ArgumentKind::font:
            return argument.font->name;
        case ArgumentKind::bitmap:
            return bitmap_array_name(*argument.bitmap, function_name) + ", " +
                   std::to_string(argument.bitmap->width) + ", " +
                   std::to_string(argument.bitmap->height);
    }
    return "";
}

bool shows_command_line(const Scene& scene) {
    return std::any_of(scene.calls.begin(), scene.calls.end(), [](const SceneCall& call) {
        return std::any_of(call.arguments.begin(), call.arguments.end(),
                           [](const SceneArgument& a) { return a.command_line; });
    });
}

}  // namespace

std::string scene_call_to_cpp(const SceneCall& call, const std::string& function_name) {
    std::string statement = std::string("renderer.") + call.operation->name + "(";
    for (size_t i = 0; i < call.arguments.size(); ++i) {
        statement += (i > 0 ? ", " : "") + argument_to_cpp(call.arguments[i], function_name);
    }
    if (call.operation->takes_colour) {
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
                       "#include <string>\n\n"
                       "#include \"renderer/low_level_renderer.h\"\n\n";
    for (const SceneBitmap* bitmap : bitmaps_of(scene)) {
        code += bitmap_array(*bitmap, function_name);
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
