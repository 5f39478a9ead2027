/*
 * Turns a BitPicture into bytes in a chosen panel layout, either raw or as the text of a C header.
 * One table ties each format to its option name and its wording, so option parsing, the layout
 * description and the header's layout string agree. panel_export_bytes does the conversion through
 * write_panel_frame; panel_c_header prints its result as source, and turned_picture unpacks it
 * into a picture again. No state is kept between calls.
 */
#include "panel_export.h"

#include <cctype>
#include <cstdio>

namespace {

struct NamedFormat {
    const char* name;
    PanelFormat format;
    const char* description;
};

// The first row doubles as the fallback of panel_format_name, so its place matters. The error text
// in take_layout_option spells the four names out separately and has to follow when a row is
// added.
const NamedFormat formats[] = {
    {"rows", PanelFormat::rows,
     "rows of whole bytes, the leftmost pixel in the most significant bit"},
    {"rows-lsb", PanelFormat::rows_lsb,
     "rows of whole bytes, the leftmost pixel in the least significant bit"},
    {"pages", PanelFormat::pages,
     "vertical bytes, bit 0 the top row of a page of eight rows, pages top to bottom"},
    {"pages-msb", PanelFormat::pages_msb,
     "vertical bytes, bit 7 the top row of a page of eight rows, pages top to bottom"},
};

std::string hex_byte(uint8_t byte) {
    // A byte prints as four characters, 10 as 0x0a, so with the terminator five of the eight
    // places are used.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

std::string upper(std::string text) {
    for (char& c : text) {
        // toupper is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

// Matches the exact, case-sensitive name; when none matches, format keeps its old value.
bool panel_format_from_name(const std::string& name, PanelFormat& format) {
    for (const NamedFormat& named : formats) {
        if (name == named.name) {
            format = named.format;
            return true;
        }
    }
    return false;
}

const char* panel_format_name(PanelFormat format) {
    for (const NamedFormat& named : formats) {
        if (named.format == format) {
            return named.name;
        }
    }
    return formats[0].name;
}

// A refused value leaves the layout as it was. An option other than these three also gives "" and
// changes nothing, so an empty result alone doesn't show that the option was one of them.
std::string take_layout_option(const std::string& option, const std::string& value,
                               PanelLayout& layout) {
    if (option == "format") {
        if (!panel_format_from_name(value, layout.format)) {
            return "--format takes rows, rows-lsb, pages or pages-msb, not \"" + value + "\"";
        }
    } else if (option == "rotate") {
        if (value != "0" && value != "90" && value != "180" && value != "270") {
            return "--rotate takes 0, 90, 180 or 270 (degrees clockwise), not \"" + value + "\"";
        }
        // Only the four accepted strings get here, so stoi can't throw. The comparison is by text:
        // "090" is refused although it would parse as 90.
        layout.rotation = std::stoi(value);
    } else if (option == "mirror") {
        if (value != "x" && value != "y") {
            return "--mirror takes x (left-right) or y (top-bottom), not \"" + value + "\"";
        }
        layout.mirror = value == "x" ? PanelMirror::x : PanelMirror::y;
    }
    return "";
}

std::vector<uint8_t> panel_export_bytes(const BitPicture& picture, const PanelLayout& layout) {
    const PanelFrame frame{picture.bits.data(), picture.width, picture.height};
    // The parentheses make a vector of that many zero bytes; braces would make a list holding the
    // size as an element. The same frame and layout must go to both calls so that the buffer fits
    // what is written.
    std::vector<uint8_t> bytes(panel_bytes(frame, layout));
    write_panel_frame(frame, layout, bytes.data(), bytes.size());
    return bytes;
}

BitPicture turned_picture(const BitPicture& picture, const PanelLayout& layout) {
    // Only rotation and mirror are taken over. The format is fixed to rows because the loop below
    // indexes the bytes that way, and invert is off so that the pixels keep their values whatever
    // the layout asks.
    const PanelLayout rows{PanelFormat::rows, layout.rotation, layout.mirror, false};
    const PanelFrame frame{picture.bits.data(), picture.width, picture.height};
    const std::vector<uint8_t> bytes = panel_export_bytes(picture, rows);
    // The sides are those after the rotation: a 128 x 64 picture turned by 90 degrees becomes 64 x
    // 128.
    BitPicture turned(panel_width(frame, rows), panel_height(frame, rows));
    const size_t row_bytes = panel_band_bytes(frame, rows);
    for (int32_t y = 0; y < turned.height; ++y) {
        for (int32_t x = 0; x < turned.width; ++x) {
            const uint8_t byte =
                bytes[static_cast<size_t>(y) * row_bytes + static_cast<size_t>(x) / 8];
            // The leftmost pixel sits in bit 7. With 16 bytes a row, pixel x = 10, y = 2 is in
            // byte 2 * 16 + 10 / 8 = 33, at bit 7 - 10 % 8 = 5.
            turned.set(x, y, ((byte >> (7 - x % 8)) & 1) != 0);
        }
    }
    return turned;
}

std::string layout_description(const PanelLayout& layout) {
    std::string text = panel_format_name(layout.format);
    for (const NamedFormat& named : formats) {
        if (named.format == layout.format) {
            text += std::string(" (") + named.description + ")";
        }
    }
    if (layout.rotation != 0) {
        text += ", turned " + std::to_string(layout.rotation) + " degrees clockwise";
    }
    if (layout.mirror != PanelMirror::none) {
        text += layout.mirror == PanelMirror::x ? ", mirrored left-right" : ", mirrored top-bottom";
    }
    text += layout.invert ? "; a 1 bit is a dark pixel" : "; a 1 bit is a lit pixel";
    return text;
}

// name goes unchanged into the array and constant names and in upper case into the guard and the
// _LAYOUT macro, so it must already be a C identifier.
std::string panel_c_header(const std::string& name, const std::string& origin,
                           const BitPicture& picture, const PanelLayout& layout) {
    const PanelFrame frame{picture.bits.data(), picture.width, picture.height};
    const std::vector<uint8_t> bytes = panel_export_bytes(picture, layout);
    const std::string width = std::to_string(panel_width(frame, layout));
    const std::string height = std::to_string(panel_height(frame, layout));
    const std::string guard = upper(name) + "_H";
    // The short form for NAME_LAYOUT names only what differs from the plain layout, for instance
    // "pages rotate 90 mirror x invert".
    std::string layout_name = panel_format_name(layout.format);
    if (layout.rotation != 0) {
        layout_name += " rotate " + std::to_string(layout.rotation);
    }
    if (layout.mirror != PanelMirror::none) {
        layout_name += layout.mirror == PanelMirror::x ? " mirror x" : " mirror y";
    }
    if (layout.invert) {
        layout_name += " invert";
    }
    std::string text = "/* " + origin + ": " + width + " x " + height + " pixels, " +
                       std::to_string(bytes.size()) + " bytes.\n   " + layout_description(layout) +
                       ". */\n";
    text += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
    text += "enum { " + name + "_width = " + width + ", " + name + "_height = " + height + ", " +
            name + "_bytes = " + std::to_string(bytes.size()) + " };\n";
    text += "#define " + upper(name) + "_LAYOUT \"" + layout_name + "\"\n\n";
    text += "static const uint8_t " + name + "[" + std::to_string(bytes.size()) + "] = {\n";
    // A line a band for the page layouts' short bands; sixteen bytes a line otherwise.
    const size_t band = panel_band_bytes(frame, layout);
    // A band of 8 bytes gets a line of 8, in row layouts too; a band of 50 is cut into lines of 16
    // that ignore where bands start. A band of 0 must not become the step, or the loop below would
    // never advance.
    const size_t per_line = band > 0 && band <= 16 ? band : 16;
    for (size_t i = 0; i < bytes.size(); i += per_line) {
        text += "   ";
        // The second condition ends a short last line: 20 bytes at 16 a line give lines of 16 and
        // 4. The comma after the last byte is valid in C and C++ initialisers.
        for (size_t j = i; j < i + per_line && j < bytes.size(); ++j) {
            text += " " + hex_byte(bytes[j]) + ",";
        }
        text += "\n";
    }
    text += "};\n\n#endif\n";
    return text;
}
