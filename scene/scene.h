// Scene files: a picture written as calls of LowLevelRenderer, one a line, read at run time so
// that a picture can be tried out without compiling.
//
//   size 128 64
//   draw_rounded_rectangle 0 0 128 64 6        # colour: an optional last word on or off
//   set_font font_5x5
//   draw_string_scaled 8 8 "READY" 2 1
//   draw_filled_polygon 60,40 70,40 65,50 off
//   draw_string 8 52 $command 0                # the command line handed to draw_scene
//   draw_bitmap 100 2 "icons/battery.pbm"      # a PBM file, read once, when the scene is read
//   font clock "fonts/digits.bdf"              # a font file (BDF, PCF, .pcf.gz; "x.ttf" SIZE)
//   set_font clock                             # text calls now draw with it, UTF-8 text
//   set_font font_digits_32                    # as do the larger built-in fonts (large_fonts.h)
//   draw_string_opaque 4 20 "21.5\xC2\xB0" 1 off
//
// Parsing goes on after a bad line, so that one pass shows the first problem of every line;
// each diagnostic reads FILE:LINE:COLUMN: message, the column counting bytes from 1.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../display/display_size.h"
#include "../import/font_data.h"
#include "../renderer/low_level_renderer.h"
#include "../text/font.h"

// What an argument of a scene call holds. text is a std::string whose length counts, NULs
// included (draw_string); c_text a NUL-terminated one that ends at its first NUL
// (draw_string_scaled).
enum class ArgumentKind { integer, character, text, c_text, points, font, bitmap, xbm_bitmap };

// A one-bit image read from a PBM file, kept as its call takes it: rows of whole bytes, the
// leftmost pixel in the most significant bit (draw_bitmap) or the least (draw_xbm).
struct SceneBitmap {
    std::string path;  // as the scene wrote it
    std::string name;  // an identifier for the exported array, unique within its scene
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rows;
};

// A font in the font format of text/font.h: one read from a file named by a `font` line (BDF,
// PCF gzipped or not, or TrueType at a pixel size), or one of the larger built-in fonts of
// text/large_fonts.h, which holds no data of its own.
struct SceneFont {
    std::string name;  // as the scene names it, an identifier for the exported arrays too
    std::string path;  // as the scene wrote it; empty for a built-in font
    int32_t size = 0;  // the pixel size of a TrueType font, 0 for a bitmap font
    FontData data;
    const Font* built_in = nullptr;  // a larger built-in font, drawn in place of data

    Font font() const { return built_in != nullptr ? *built_in : data.font(); }
};

struct SceneArgument {
    ArgumentKind kind = ArgumentKind::integer;
    int32_t number = 0;               // integer
    char character = 0;               // character
    std::string text;                 // text, c_text
    bool command_line = false;        // text, c_text: $command, the command line given when drawing
    PointList points;                 // points
    const NamedFont* font = nullptr;  // font: a built-in one, or
    std::shared_ptr<const SceneFont> file_font;  // a larger one, or one that a `font` line read
    std::shared_ptr<const SceneBitmap> bitmap;   // shared by every call that names the same file
};

struct SceneOperation;

struct SceneCall {
    const SceneOperation* operation = nullptr;
    int32_t line = 0;
    std::vector<SceneArgument> arguments;  // in the operation's order, the colour not among them
    bool on = true;                        // for operations that take a colour
    // For the text calls: the font of the font format that set_font chose (a `font` line's or a
    // larger built-in one), null for the 6 x 8 font the renderer holds.
    std::shared_ptr<const SceneFont> font;
};

struct Scene {
    int32_t width = default_display_width;
    int32_t height = default_display_height;
    std::vector<SceneCall> calls;
    // The files that `font` lines read, as opened, so that a viewer can watch them too.
    std::vector<std::string> font_files;
};

// At most this many diagnostics come from one parse; the last then says that it stopped.
constexpr size_t most_scene_diagnostics = 20;

// Reads the PBM file that a bitmap argument names, the path as the scene wrote it; on failure
// gives a one-line reason.
struct BitPicture;
using BitmapReader =
    std::function<bool(const std::string& path, BitPicture& picture, std::string& error)>;

// Parses the text of a scene file; file_name prefixes the diagnostics, and the PBM paths of
// bitmaps are taken relative to its folder. Returns true and fills scene when there is no
// diagnostic; otherwise scene is left as it was.
bool parse_scene(const std::string& text, const std::string& file_name, Scene& scene,
                 std::vector<std::string>& diagnostics);
// The same with the PBM files read by read_bitmap.
bool parse_scene(const std::string& text, const std::string& file_name, Scene& scene,
                 std::vector<std::string>& diagnostics, const BitmapReader& read_bitmap);

// A scene file is read whole; one larger than this is refused, without reading it to its end.
constexpr size_t largest_scene_file_bytes = size_t{4} << 20;

// Reads and parses a file. One that cannot be read gives a single diagnostic naming the path
// and the system's reason. read_bitmap_file, when given, reads the bitmaps' files instead of the
// PBM reader, at their paths relative to the scene's folder: the programs that have libpng pass
// read_one_bit_picture_file (pictures/one_bit.h), which takes PNG icons too.
bool load_scene_file(const std::string& path, Scene& scene, std::vector<std::string>& diagnostics,
                     const BitmapReader& read_bitmap_file = {});

// Reads the font file of a `font` line (the path as opened): BDF, PCF gzipped or not, or TrueType
// and OpenType at `size` pixels, the code points 32 to 126, 160 to 255 and U+20AC; on failure
// gives a one-line reason that names the file.
bool read_scene_font(const std::string& path, int32_t size, SceneFont& font, std::string& error);

// Replays the calls over what the buffer holds (the caller clears it). The font is set to
// font_acme_5_outlines first, the font of a new renderer, so that a renderer kept from one
// frame to the next draws every frame alike. command_line stands for $command; null reads as
// an empty line.
void draw_scene(const Scene& scene, LowLevelRenderer& renderer, const char* command_line);

// The scene as a C++ function against LowLevelRenderer that draws what draw_scene draws:
//   void NAME(LowLevelRenderer& renderer, const char* command)
// where command (not null) stands for $command. source_name goes into its comment. Each bitmap
// is written before the function as `static const uint8_t NAME_BITMAP[] = {...};`, and each
// polygon's vertices as `static const std::pair<int32_t, int32_t> NAME_vertices_lineN[]`, N the
// call's line: the function calls only the forms of the library that allocate nothing. A larger
// built-in font is drawn from its own header, text/NAME.h.
std::string scene_to_cpp(const Scene& scene, const std::string& function_name,
                         const std::string& source_name);
// One call as a C++ statement, such as `renderer.draw_circle(10, 20, 5, true);`, or for a
// draw_string whose text holds NULs, one statement for each stretch between them. A bitmap is
// named by its array, function_name + "_" + its name, and a vertex list likewise.
std::string scene_call_to_cpp(const SceneCall& call, const std::string& function_name = "");
