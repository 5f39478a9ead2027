// The page's module: the scene library and the drawing library behind a few C functions that
// the page's script calls. The page hands over the scene's text and the bytes of the icon
// files it knows; the module parses, draws into a bit buffer of the scene's size exactly as
// display-snapshot --scene does, and gives back the buffer, the diagnostics, the window's
// picture of the panel, the PBM file and the C++ export. Nothing here reads a file.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "emulator.h"
#include "panel_image.h"
#include "pbm.h"
#include "scene.h"

namespace {

// The name the diagnostics start with; the page shows them from the line number on.
constexpr const char* scene_name = "scene";

struct Page {
    std::map<std::string, std::string> files;  // icon bytes by path, or by file name alone
    std::string command_line;                  // what $command stands for
    Scene scene;
    bool scene_good = false;
    std::vector<std::string> diagnostics;
    BitPicture frame;
    std::vector<uint8_t> panel;
    std::string text;  // the last string handed back: PBM bytes, C++ source
};

Page& page() {
    static Page the_page;
    return the_page;
}

// An icon the page was given, as a PBM file; the reasons read as the native reader's do.
bool read_given_file(const std::string& path, BitPicture& picture, std::string& error) {
    const std::map<std::string, std::string>& files = page().files;
    auto file = files.find(path);
    if (file == files.end()) {
        file = files.find(path.substr(path.find_last_of('/') + 1));
    }
    if (file == files.end()) {
        error = path + ": no such icon: choose or drop a PBM or PNG file of that name";
        return false;
    }
    if (!decode_pbm(file->second, picture, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void draw_frame() {
    Page& p = page();
    p.frame = BitPicture(p.scene.width, p.scene.height);
    LowLevelRenderer renderer(p.frame.bits.data(), p.scene.width, p.scene.height);
    draw_scene(p.scene, renderer, p.command_line.c_str());
}

}  // namespace

extern "C" {

// Room for a string or file of length bytes that the page fills before the next call.
EMSCRIPTEN_KEEPALIVE char* page_text_buffer(size_t length) {
    page().text.assign(length, '\0');
    return page().text.data();
}

// The bytes last put in the text buffer become the icon file at path (a NUL-terminated
// string); an empty file forgets it. A scene's path that no file has finds the file named as
// its last part, so a dropped battery.pbm serves "icons/battery.pbm".
EMSCRIPTEN_KEEPALIVE void page_set_file(const char* path) {
    Page& p = page();
    if (p.text.empty()) {
        p.files.erase(path);
    } else {
        p.files[path] = p.text;
    }
}

// The text last put in the text buffer becomes the command line that $command stands for.
EMSCRIPTEN_KEEPALIVE void page_set_command_line() {
    page().command_line = page().text.c_str();
}

// Parses the text last put in the text buffer and draws it. A scene with problems keeps the
// picture of the last good one, as the emulator's window does. Returns the number of
// diagnostics. The text is refused as a file of that size is.
EMSCRIPTEN_KEEPALIVE int page_parse_and_draw() {
    Page& p = page();
    p.diagnostics.clear();
    if (p.text.size() > largest_scene_file_bytes) {
        p.diagnostics.push_back(std::string(scene_name) + ":1:1: the scene is larger than " +
                                std::to_string(largest_scene_file_bytes >> 20) +
                                " MiB, the most a scene file may hold");
    } else {
        Scene scene;
        if (parse_scene(p.text, scene_name, scene, p.diagnostics, read_given_file)) {
            p.scene = std::move(scene);
            p.scene_good = true;
        }
    }
    draw_frame();
    return static_cast<int>(p.diagnostics.size());
}

// Only draws the scene last parsed: the page times this.
EMSCRIPTEN_KEEPALIVE void page_draw() {
    draw_frame();
}

// Diagnostic i without the scene's name: LINE:COLUMN: message.
EMSCRIPTEN_KEEPALIVE const char* page_diagnostic(int i) {
    const std::string& line = page().diagnostics.at(static_cast<size_t>(i));
    return line.c_str() + std::string(scene_name).size() + 1;
}

EMSCRIPTEN_KEEPALIVE int page_width() {
    return page().frame.width;
}

EMSCRIPTEN_KEEPALIVE int page_height() {
    return page().frame.height;
}

// The bit buffer as the library drew it: (width * height + 7) / 8 bytes.
EMSCRIPTEN_KEEPALIVE const uint8_t* page_bits() {
    return page().frame.bits.data();
}

EMSCRIPTEN_KEEPALIVE size_t page_bits_size() {
    return page().frame.bits.size();
}

// The window's picture of the panel: RGBA, (width * zoom) x (height * zoom) pixels.
EMSCRIPTEN_KEEPALIVE const uint8_t* page_panel_image(int theme, int zoom, int grid) {
    Page& p = page();
    PanelLook look;
    look.theme = named_themes[theme >= 0 && theme < theme_count ? theme : 0].theme;
    look.zoom = zoom < 1 ? 1 : zoom;
    look.grid = grid != 0;
    p.panel = panel_image(p.frame.bits.data(), p.frame.width, p.frame.height, look);
    return p.panel.data();
}

EMSCRIPTEN_KEEPALIVE int page_theme_count() {
    return theme_count;
}

EMSCRIPTEN_KEEPALIVE const char* page_theme_name(int i) {
    return named_themes[i].name;
}

EMSCRIPTEN_KEEPALIVE const char* page_theme_description(int i) {
    return named_themes[i].description;
}

// The picture as a binary PBM file; its length from page_text_size.
EMSCRIPTEN_KEEPALIVE const char* page_pbm() {
    page().text = encode_pbm(page().frame);
    return page().text.data();
}

// The last good scene as scene-to-cpp writes it, for a function of the given name and a
// scene file of the given name.
EMSCRIPTEN_KEEPALIVE const char* page_cpp(const char* function_name, const char* source_name) {
    page().text = scene_to_cpp(page().scene, function_name, source_name);
    return page().text.c_str();
}

EMSCRIPTEN_KEEPALIVE size_t page_text_size() {
    return page().text.size();
}

}  // extern "C"
