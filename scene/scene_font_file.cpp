// The font files of `font` lines, read by the import library where this build has it.
#include <string>
#include <vector>

#include "scene.h"

#ifdef LLR_SCENE_FONT_FILES
#include "import/bitmap_font.h"

bool read_scene_font(const std::string& path, int32_t size, SceneFont& font, std::string& error) {
    BitmapFont bitmap_font;
    if (!read_font_file(path, size, default_font_ranges(), bitmap_font, error)) {
        return false;
    }
    std::vector<std::string> dropped;
    font.data = convert_font(bitmap_font, dropped);
    if (font.data.glyphs.empty()) {
        error = path + ": no glyph of the font fits the font format";
        return false;
    }
    return true;
}
#else
bool read_scene_font(const std::string& path, int32_t, SceneFont&, std::string& error) {
    error = path + ": this build reads no font files (it was built without zlib and FreeType)";
    return false;
}
#endif
