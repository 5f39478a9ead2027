// Bitmaps in scene files: PBM files read beside the scene, their problems, and their export.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "one_bit.h"
#include "pixel_pattern.h"
#include "png_file.h"
#include "scene.h"
#include "scratch_files.h"

namespace {

// Checks how scene files take in pictures, from the path in the scene text to the drawn pixels,
// the diagnostics and the exported C++ code. Most tests write small picture files and a scene into
// a fresh folder, load the scene with load_scene_file, and then look at a canvas, at the
// diagnostics or at the parsed calls. One test hands parse_scene a reader of its own instead, so
// that it can count the reads without touching the disk. The expected places in diagnostics are
// line and column, both counted from 1.
std::string scratch(const std::string& name) {
    return fresh_folder(std::string(TEST_OUTPUT_DIR) + "/scene_bitmaps", name);
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next line of a test can load it. Binary mode keeps bytes such as 0xF0 as they are. A stream
// creates no folders, which is why tests make "icons" before writing into it.
void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A 5 x 3 picture whose rows take one byte each.
const std::string arrow_pbm = std::string("P4\n5 3\n") + "\x20\xF0\x20";

// The arrow is 5 x 3 and drawn at 1,1, so it covers columns 1 to 5 and rows 1 to 3; its tip
// column, the third, lands in column 3. The inverted rectangle covers columns 7 and 8 over the
// full height, and on a clear canvas inverting lights them.
TEST(SceneBitmaps, PathsAreTakenFromTheScenesFolder) {
    const std::string folder = scratch("beside");
    fresh_folder(folder, "icons");
    write_file(folder + "/icons/arrow.pbm", arrow_pbm);
    write_file(folder + "/menu.scene",
               "size 9 5\ndraw_bitmap 1 1 \"icons/arrow.pbm\"\ninvert_rectangle 7 0 2 5\n");
    Scene scene;
    std::vector<std::string> diagnostics;
    // The message is evaluated only when the load fails, so diagnostics[0] is not touched while
    // the list is empty after a good load.
    ASSERT_TRUE(load_scene_file(folder + "/menu.scene", scene, diagnostics)) << diagnostics[0];
    Canvas canvas(scene.width, scene.height);
    draw_scene(scene, canvas.renderer, "");
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0,
                                {
                                    ".......##",
                                    "...#...##",
                                    ".####..##",
                                    "...#...##",
                                    ".......##",
                                }));
}

// One scene line that must be refused, and the diagnostic expected for it without the scene's path
// in front. Some tests compare it as the beginning of the real diagnostic, others as the whole.
struct ProblemCase {
    std::string line;
    std::string diagnostic;
};

// The diagnostics of a scene whose one line is `line`, written as s.scene in folder; the scene
// must fail to load.
std::vector<std::string> problems_of(const std::string& folder, const ProblemCase& c) {
    // Each call overwrites the same s.scene, so the cases of a test do not add up.
    write_file(folder + "/s.scene", c.line + "\n");
    Scene scene;
    std::vector<std::string> diagnostics;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that returns one.
    EXPECT_FALSE(load_scene_file(folder + "/s.scene", scene, diagnostics)) << c.line;
    return diagnostics;
}

// A PNG icon is taken by the rule of the picture tools: a pixel is lit when its grey over
// white is below 128, so the arrow drawn in dark grey on a transparent ground is the PBM's.
TEST(SceneBitmaps, PngIconsAreLitWhereTheyAreDarkerThanMidGrey) {
    const std::string folder = scratch("png");
    fresh_folder(folder, "icons");
    const char* const arrow[] = {"..#..", "####.", "..#.."};
    std::vector<uint8_t> rgba;
    for (const char* row : arrow) {
        for (const char* pixel = row; *pixel != '\0'; ++pixel) {
            // Grey 90 opaque for the arrow; white at alpha 0 (dark) and light grey 200 around.
            const bool on = *pixel == '#';
            // In "..#.." the first pixel gets opaque grey 200, the arrow pixel 90 and the other
            // three transparent white. Over white, 90 is below 128 and lit, while 200 and 255 stay
            // unlit. In "####." the first pixel belongs to the arrow, so 90 wins over 200.
            const uint8_t grey = on ? 90 : (pixel == row ? 200 : 255);
            // Four bytes a pixel, row after row: 5 x 3 pixels make 60 bytes. Alpha is 255 for the
            // arrow and the first column, 0 elsewhere; laid over black instead of white, those
            // transparent pixels would come out dark and be lit.
            rgba.insert(rgba.end(),
                        {grey, grey, grey, static_cast<uint8_t>(on || pixel == row ? 255 : 0)});
        }
    }
    std::string error;
    ASSERT_TRUE(write_png_file(folder + "/icons/arrow.png", rgba, 5, 3, error)) << error;
    write_file(folder + "/icons/arrow.pbm", arrow_pbm);
    write_file(folder + "/png.scene", "size 7 5\ndraw_bitmap 1 1 \"icons/arrow.png\"\n");
    write_file(folder + "/pbm.scene", "size 7 5\ndraw_bitmap 1 1 \"icons/arrow.pbm\"\n");
    Canvas from_png(7, 5);
    Canvas from_pbm(7, 5);
    // The pairs hold pointers since the loop variables are copies; the drawing must land in the
    // two canvases above, which are compared after the loop.
    for (auto [file, canvas] : {std::pair{"/png.scene", &from_png}, {"/pbm.scene", &from_pbm}}) {
        Scene scene;
        std::vector<std::string> diagnostics;
        // The reader passed last takes PNG as well as PBM files, and both scenes go through it, so
        // the only difference between the two runs is the picture file.
        ASSERT_TRUE(load_scene_file(folder + file, scene, diagnostics, read_one_bit_picture_file))
            << diagnostics[0];
        draw_scene(scene, canvas->renderer, "");
    }
    EXPECT_TRUE(matches_pattern(from_png.renderer, 0, 0,
                                {
                                    ".......",
                                    "...#...",
                                    ".####..",
                                    "...#...",
                                    ".......",
                                }));
    EXPECT_EQ(from_png.bits, from_pbm.bits);
}

TEST(SceneBitmaps, AnUnreadableOrBadFileIsNamedAtItsPlace) {
    const std::string folder = scratch("problems");
    write_file(folder + "/text.pbm", "GIF89a");
    // A row of 9 pixels takes two bytes, so two rows need four; the file holds one.
    write_file(folder + "/short.pbm", "P4\n9 2\n\xFF");
    const std::vector<ProblemCase> cases = {
        {"draw_bitmap 1 2 \"missing.pbm\"",
         ":1:17: cannot open " + folder + "/missing.pbm: No such file or directory"},
        {"draw_bitmap 1 2 \"text.pbm\"",
         ":1:17: " + folder + "/text.pbm: not a PBM file (it does not start with P4 or P1)"},
        {"draw_bitmap_opaque 1 2 \"short.pbm\" off", ":1:24: " + folder + "/short.pbm: "},
        {"draw_bitmap 1 2 \".\"", ":1:17: cannot read " + folder + "/.: it is a folder"},
        {"draw_bitmap 1 2 icon.pbm",
         ":1:17: expected the path of a PBM or PNG file in double quotes, found \"icon.pbm\""},
        {"draw_bitmap 1 2", ":1:1: draw_bitmap takes x y \"pbm\" [on|off] (found 2 arguments)"},
        {"invert_rectangle 1 2 3 4 off", ":1:26: invert_rectangle takes no colour"},
    };
    for (const ProblemCase& c : cases) {
        const std::string scene_path = folder + "/s.scene";
        const std::vector<std::string> diagnostics = problems_of(folder, c);
        ASSERT_EQ(diagnostics.size(), 1u) << c.line;
        // Only as many characters as the expected text has are compared. This leaves the wording
        // after "short.pbm: " open, while the path, the place and the file name are fixed. The
        // columns point at the argument at fault: after "draw_bitmap 1 2 " the path begins in
        // column 17.
        EXPECT_EQ(diagnostics[0].compare(0, scene_path.size() + c.diagnostic.size(),
                                         scene_path + c.diagnostic),
                  0)
            << diagnostics[0];
        // A diagnostic must stay on one line, whatever the named file holds.
        EXPECT_EQ(diagnostics[0].find('\n'), std::string::npos);
    }
}

TEST(SceneBitmaps, EachFileIsReadOnceAndExportedOnceUnderItsOwnName) {
    int reads = 0;
    // Every path yields the same arrow, so bitmaps can be told apart by their paths alone and not
    // by their pixels.
    const BitmapReader read = [&reads](const std::string& path, BitPicture& picture,
                                       std::string& error) {
        ++reads;
        return decode_pbm(arrow_pbm, picture, error) && !path.empty();
    };
    Scene scene;
    std::vector<std::string> diagnostics;
    ASSERT_TRUE(
        parse_scene("draw_bitmap 0 0 \"a/arrow.pbm\"\n"
                    "draw_bitmap_opaque 4 4 \"a/arrow.pbm\" off\n"
                    "draw_bitmap 8 0 \"b/arrow.pbm\"\n"
                    "draw_bitmap 8 0 \"b/2-up.pbm\"\n",
                    "t.scene", scene, diagnostics, read));
    // Four lines name three different paths; the second use of a/arrow.pbm must not call the
    // reader again.
    EXPECT_EQ(reads, 3);
    const std::string code = scene_to_cpp(scene, "draw_menu", "t.scene");
    EXPECT_NE(code.find("// a/arrow.pbm, 5 x 3\n"
                        "static const uint8_t draw_menu_arrow[] = {\n"
                        "    0x20, 0xf0, 0x20,\n"
                        "};\n"),
              std::string::npos)
        << code;
    // The array is named after the function and the file without its folder. The second arrow.pbm,
    // from folder b, would clash and gets _2; 2-up starts with a digit and holds a hyphen, so it
    // becomes image_2_up.
    EXPECT_NE(code.find("static const uint8_t draw_menu_arrow_2[] = {"), std::string::npos);
    EXPECT_NE(code.find("static const uint8_t draw_menu_image_2_up[] = {"), std::string::npos);
    // Searches on from just behind the first definition: the array used by two calls may be
    // defined only once.
    EXPECT_EQ(code.find("draw_menu_arrow[]", code.find("draw_menu_arrow[]") + 1),
              std::string::npos);
    // A line without a colour is exported with true, one with off with false.
    EXPECT_NE(code.find("    renderer.draw_bitmap(0, 0, draw_menu_arrow, 5, 3, true);\n"
                        "    renderer.draw_bitmap_opaque(4, 4, draw_menu_arrow, 5, 3, false);\n"
                        "    renderer.draw_bitmap(8, 0, draw_menu_arrow_2, 5, 3, true);\n"),
              std::string::npos)
        << code;
}

// One file named by several spellings, a link among them, is one bitmap read once: a scene
// that names a large picture many ways costs what naming it once costs.
TEST(SceneBitmaps, OneFileHoweverSpelledIsOneBitmap) {
    const std::string folder = scratch("spellings");
    fresh_folder(folder, "icons");
    write_file(folder + "/icons/arrow.pbm", arrow_pbm);
    // The link's target is relative to the folder the link is in. Creating it fails if the name is
    // already taken, so the folder has to be fresh.
    ASSERT_EQ(symlink("icons/arrow.pbm", (folder + "/link.pbm").c_str()), 0);
    write_file(folder + "/s.scene",
               "draw_bitmap 0 0 \"icons/arrow.pbm\"\n"
               "draw_bitmap 1 0 \"./icons/arrow.pbm\"\n"
               "draw_bitmap 2 0 \"icons//arrow.pbm\"\n"
               "draw_bitmap 3 0 \"icons/../icons/arrow.pbm\"\n"
               "draw_bitmap 4 0 \"" +
                   folder +
                   "/icons/arrow.pbm\"\n"
                   "draw_bitmap 5 0 \"link.pbm\"\n");
    Scene scene;
    std::vector<std::string> diagnostics;
    ASSERT_TRUE(load_scene_file(folder + "/s.scene", scene, diagnostics)) << diagnostics[0];
    ASSERT_EQ(scene.calls.size(), 6u);
    // Arguments 0 and 1 are x and y; the path is argument 2.
    const auto& first = scene.calls[0].arguments[2].bitmap;
    for (const SceneCall& call : scene.calls) {
        EXPECT_EQ(call.arguments[2].bitmap, first) << call.line;
    }
}

// No scene shows more than 4096 pixels on a side, so no bitmap may be larger; a pipe or a
// device named as a bitmap is refused unread.
TEST(SceneBitmaps, OnlyRegularFilesThatAScenesCanShowAreRead) {
    const std::string folder = scratch("limits");
    // One pixel over the limit. 4097 pixels need 513 bytes, and all are there, so the size is the
    // only thing wrong with the file.
    write_file(folder + "/wide.pbm", "P4\n4097 1\n" + std::string(513, '\0'));
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo((folder + "/fifo.pbm").c_str(), 0600), 0);
    const std::vector<ProblemCase> cases = {
        {"draw_bitmap 1 2 \"wide.pbm\"",
         ":1:17: " + folder + "/wide.pbm: 4097 x 1 pixels, more than 4096 on a side"},
        {"draw_bitmap 1 2 \"fifo.pbm\"",
         ":1:17: cannot read " + folder + "/fifo.pbm: it is a pipe, not a regular file"},
        {"draw_bitmap 1 2 \"/dev/zero\"", ":1:17: cannot read /dev/zero: it is not a regular file"},
    };
    for (const ProblemCase& c : cases) {
        const std::vector<std::string> diagnostics = problems_of(folder, c);
        ASSERT_EQ(diagnostics.size(), 1u) << c.line;
        EXPECT_EQ(diagnostics[0], folder + "/s.scene" + c.diagnostic);
    }
}

}  // namespace
