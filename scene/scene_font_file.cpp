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
    FontData data = convert_font(bitmap_font, dropped);
    if (data.glyphs.empty()) {
        error = path + ": no glyph of the font fits the font format";
        return false;
    }
    font.glyphs = std::move(data.glyphs);
    font.bitmap = std::move(data.bitmap);
    font.ascent = data.ascent;
    font.descent = data.descent;
    font.default_glyph = data.default_glyph;
    return true;
}
#else
bool read_scene_font(const std::string& path, int32_t, SceneFont&, std::string& error) {
    error = path + ": this build reads no font files (it was built without zlib and FreeType)";
    return false;
}
#endif
