// Runs display-snapshot as a user would and checks its files, messages and exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "emulator.h"
#include "pbm.h"
#include "png_reading.h"
#include "scene.h"
#include "scratch_files.h"

namespace {

// The tests expect status 0 for success, 1 when a file cannot be used or written or a check finds
// a difference, and 2 for wrong usage.
struct ToolRun {
    int status;
    std::string output;  // standard output and standard error together
};

// Quotes the arguments one by one, so a space, tab or shell character inside one does not split or
// change it. The redirection is added unquoted because the shell itself has to act on it. An empty
// list runs the tool with no arguments at all.
ToolRun run_tool(const std::vector<std::string>& arguments) {
    std::string command = shell_quoted(DISPLAY_SNAPSHOT);
    for (const std::string& argument : arguments) {
        command += " " + shell_quoted(argument);
    }
    const CommandRun run = run_command(command + " 2>&1");
    return {run.status, run.output};
}

// The tests here use different names, and a new test needs its own: several of them count the
// entries of their folder, which a shared folder would upset. The callers add the slash before a
// file name.
std::string scratch_folder(const std::string& name) {
    return fresh_folder(std::string(SCRATCH_DIR) + "/snapshot_scratch", name);
}

// Uses EXPECT_TRUE because gtest's ASSERT macros return without a value and do not compile in a
// function that returns one. After a failed read the test is marked as failed but goes on with
// whatever the picture holds.
BitPicture demo_reference() {
    BitPicture reference;
    std::string error;
    EXPECT_TRUE(read_pbm_file(DEMO_SCENE_PBM, reference, error)) << error;
    return reference;
}

// Searching backwards from position 0 can match only at the start, which makes rfind a prefix
// test. The first newline must also be the last character, so a second line or a missing final
// newline fails. Empty output fails on the prefix, before size() - 1 can wrap round.
bool one_line_message(const std::string& output) {
    return output.rfind("display-snapshot: ", 0) == 0 && output.find('\n') == output.size() - 1;
}

// Carries on after a failed read as demo_reference does, so assert the size of the result before
// looking up pixels in it.
RgbaPicture png_picture(const std::string& path) {
    RgbaPicture picture;
    std::string error;
    EXPECT_TRUE(read_png_file(path, picture, error)) << error;
    return picture;
}

// Asking for help is a success, unlike running the tool with no arguments, which is wrong usage
// and gives status 2.
TEST(DisplaySnapshot, HelpExplainsTheOptions) {
    const ToolRun run = run_tool({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* word : {"usage:", "--text", "--check", ".pbm", ".png", "Exit status"}) {
        EXPECT_NE(run.output.find(word), std::string::npos) << word;
    }
}

TEST(DisplaySnapshot, WrongUsageIsOneLineAndStatusTwoAndWritesNothing) {
    const std::string folder = scratch_folder("usage");
    const std::string out = folder + "/out.pbm";
    // Covers unknown options, options without their argument, a missing or second output,
    // unsupported file endings, and texts or scales out of range. The look options are refused
    // where they do not apply: --grid with a .pbm output and --theme with --check.
    const std::vector<std::vector<std::string>> cases = {
        {"--frobnicate", out},
        {"-x", out},
        {out, "--text"},
        {"--check"},
        {},
        {"--text", "no output"},
        {folder + "/out.jpg"},
        {folder + "/out"},
        {out, folder + "/second.pbm"},
        {"--text", std::string(256, 'a'), out},
        {"--text", "tab\there", out},
        {"--text", "\xC3\xA9", out},
        {"--scale", "0", folder + "/out.png"},
        {"--scale", "41", folder + "/out.png"},
        {"--scale", "2x", folder + "/out.png"},
        {"--theme", "sepia", folder + "/out.png"},
        {"--grid", out},
        {"--theme", "e-paper", "--check", DEMO_SCENE_PBM},
    };
    for (const auto& arguments : cases) {
        const ToolRun run = run_tool(arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_TRUE(one_line_message(run.output)) << run.output;
    }
    // The output paths in the cases all lie in this folder, so one look after the loop covers them
    // together.
    EXPECT_TRUE(folder_entries(folder).empty());
}

TEST(DisplaySnapshot, UnwritablePathIsStatusOneAndLeavesNoFile) {
    const std::string folder = scratch_folder("unwritable");
    // A folder at the target path stops the write even for root, whom read-only permissions would
    // not hold back.
    ASSERT_EQ(mkdir((folder + "/taken.pbm").c_str(), 0755), 0);  // a folder where the file goes
    ASSERT_EQ(mkdir((folder + "/taken.png").c_str(), 0755), 0);
    for (const std::string& target : {folder + "/missing/out.pbm", folder + "/missing/out.png",
                                      folder + "/taken.pbm", folder + "/taken.png"}) {
        const ToolRun run = run_tool({target});
        EXPECT_EQ(run.status, 1) << target << ": " << run.output;
        EXPECT_TRUE(one_line_message(run.output)) << run.output;
        // The message has to name the path that failed, not just say that writing failed.
        EXPECT_NE(run.output.find(target), std::string::npos) << run.output;
    }
    // No temporary file stayed behind, and the two folders are still folders.
    EXPECT_EQ(folder_entries(folder).size(), 2u);
    EXPECT_TRUE(folder_entries(folder + "/taken.pbm").empty());
}

TEST(DisplaySnapshot, PbmSnapshotIsTheReferencePictureOfTheDemoScene) {
    const std::string out = scratch_folder("pbm") + "/frame.pbm";
    const ToolRun written = run_tool({out});
    ASSERT_EQ(written.status, 0) << written.output;
    // Comparing whole files holds the header and the padding bits to the reference as well as the
    // pixels.
    EXPECT_EQ(file_contents(out), file_contents(DEMO_SCENE_PBM));
    // With --check and no output path, the tool draws the frame afresh and compares it with the
    // given file, so this run does not depend on the one above.
    const ToolRun checked = run_tool({"--check", DEMO_SCENE_PBM});
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("equals"), std::string::npos) << checked.output;
}

TEST(DisplaySnapshot, PngSnapshotIsTheWindowPicture) {
    const std::string out = scratch_folder("png") + "/frame.png";
    const ToolRun run = run_tool({out});
    ASSERT_EQ(run.status, 0) << run.output;
    const RgbaPicture image = png_picture(out);
    // Without --scale one display pixel becomes one image pixel. The size is asserted first
    // because the loops below look up pixels across the full 400 x 300.
    ASSERT_EQ(image.width, 400);
    ASSERT_EQ(image.height, 300);
    const BitPicture reference = demo_reference();
    const Rgb white{255, 255, 255};
    const Rgb black{0, 0, 0};
    // Counting the mismatches gives one failure with a number instead of up to 120000 separate
    // messages.
    int32_t wrong = 0;
    for (int32_t y = 0; y < 300; ++y) {
        for (int32_t x = 0; x < 400; ++x) {
            wrong += image.colour(x, y) == (reference.lit(x, y) ? white : black) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Display pixel (10, 50) is lit and (0, 0) dark in the demo scene.
TEST(DisplaySnapshot, PngTakesTheScaleTheGridAndTheTheme) {
    const std::string out = scratch_folder("look") + "/frame.png";
    const ToolRun run = run_tool({"--scale", "3", "--grid", "--theme", "lcd-green", out});
    ASSERT_EQ(run.status, 0) << run.output;
    const RgbaPicture image = png_picture(out);
    // Scale 3 turns 400 x 300 into 1200 x 900; the grid lines lie inside the scaled pixels and add
    // nothing to the size.
    ASSERT_EQ(image.width, 1200);
    ASSERT_EQ(image.height, 900);
    const PanelColours& colours = theme_colours(Theme::lcd_green);
    // The theme's Colour and the picture's Rgb are different types, so the three channels are
    // compared one by one.
    const auto same = [](const Colour& colour, const Rgb& shown) {
        return colour.red == shown.red && colour.green == shown.green && colour.blue == shown.blue;
    };
    // At scale 3 display pixel (10, 50) covers x 30 to 32 and y 150 to 152. The grid takes the
    // last column and the last row of that block, which leaves a 2 x 2 lit square from (30, 150)
    // to (31, 151).
    EXPECT_TRUE(same(colours.lit, image.colour(30, 150)));
    EXPECT_TRUE(same(colours.lit, image.colour(31, 151)));
    EXPECT_TRUE(same(colours.gap, image.colour(32, 150)));
    EXPECT_TRUE(same(colours.gap, image.colour(30, 152)));
    EXPECT_TRUE(same(colours.dark, image.colour(0, 0)));
}

// The typed line drawn by the tool and by the independent model of the drawing rules.
TEST(DisplaySnapshot, TypedTextMatchesTheReferenceModel) {
    // The text contains characters the shell would act on, such as |, $, * and &, so both commands
    // rely on shell_quoted to deliver it unchanged.
    const std::string text =
        "ls -l /tmp | grep _x ~ 0123456789 ABCDEFGHIJ abcdefghij !#$%&*+,-./:<=>?@[]^{}";
    const std::string reference = scratch_folder("model") + "/typed.pbm";
    const CommandRun model =
        run_command(shell_quoted(PYTHON) + " " + shell_quoted(REFERENCE_SCENE_PY) + " --text " +
                    shell_quoted(text) + " " + shell_quoted(reference) + " 2>&1");
    // Without the model's picture the check below would fail for a reason that has nothing to do
    // with the drawing.
    ASSERT_EQ(model.status, 0) << model.output;
    const ToolRun run = run_tool({"--text", text, "--check", reference});
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(DisplaySnapshot, CheckReportsCountBoxAndWritesADifferencePicture) {
    const std::string folder = scratch_folder("check");
    BitPicture reference = demo_reference();
    // The rest of the test relies on these three pixels of the demo scene. If the scene changes so
    // that one of them no longer fits, this stops here, and the coordinates, the box and the
    // colours below need new values together.
    ASSERT_TRUE(reference.lit(10, 50) && reference.lit(110, 50) && !reference.lit(300, 20));
    reference.set(10, 50, false);  // so the new frame has a pixel the reference lacks
    reference.set(300, 20, true);  // and the reference one the frame lacks
    std::string error;
    ASSERT_TRUE(write_pbm_file(folder + "/ref.pbm", reference, error)) << error;

    const ToolRun run = run_tool({"--check", folder + "/ref.pbm"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("2 pixels differ"), std::string::npos) << run.output;
    // Pixel (300, 20) was set in the reference alone and (10, 50) now exists in the new frame
    // alone, which makes the two differences one of each kind.
    EXPECT_NE(run.output.find("1 only in the reference, 1 only in the new frame"),
              std::string::npos)
        << run.output;
    // The box includes its edges and spans both changed pixels, (10, 50) and (300, 20), so each
    // axis runs from the smaller coordinate to the larger.
    EXPECT_NE(run.output.find("bounding box x 10 to 300, y 20 to 50"), std::string::npos)
        << run.output;

    // The command printed to accept the new frame runs as printed, here as where the check ran.
    const std::string accept = rest_of_line_after(run.output, "accept it with: ");
    EXPECT_EQ(accept, shell_quoted(DISPLAY_SNAPSHOT) + " " + folder + "/ref.pbm") << run.output;

    // The difference picture lands beside the reference, with .diff.png in place of .pbm.
    const RgbaPicture diff = png_picture(folder + "/ref.diff.png");
    ASSERT_EQ(diff.width, 400) << run.output;
    // One pixel is looked up for each of four outcomes: the two changed ones, (110, 50) lit in
    // both pictures, and (0, 0) dark in both.
    EXPECT_EQ(diff.colour(300, 20), difference_colour(PixelChange::only_in_expected));
    EXPECT_EQ(diff.colour(10, 50), difference_colour(PixelChange::only_in_actual));
    EXPECT_EQ(diff.colour(110, 50), difference_colour(PixelChange::unchanged_lit));
    EXPECT_EQ(diff.colour(0, 0), difference_colour(PixelChange::unchanged_dark));
    // The edited reference and its difference picture are the two entries.
    EXPECT_EQ(folder_entries(folder).size(), 2u);

    // Accepting overwrites the edited reference with the tool's own frame, so this must come after
    // the checks of the difference, and a repeated check then finds none.
    ASSERT_EQ(run_command(accept).status, 0) << accept;
    EXPECT_EQ(run_tool({"--check", folder + "/ref.pbm"}).status, 0) << accept;
}

TEST(DisplaySnapshot, UnusableReferencesAreAClearErrorNotACrash) {
    const std::string folder = scratch_folder("references");
    std::string error;
    ASSERT_TRUE(write_pbm_file(folder + "/small.pbm", BitPicture(10, 10), error));
    const std::string full = file_contents(DEMO_SCENE_PBM);
    // The first half keeps the header, so the file is recognised as a PBM and the shortfall shows
    // up in its pixel data.
    ASSERT_TRUE(write_file_atomically(folder + "/cut.pbm", full.substr(0, full.size() / 2), error));
    ASSERT_TRUE(write_file_atomically(folder + "/text.pbm", "just some words\n", error));
    // The size alone must lead to the refusal: the header announces about 1.25 GB of pixels and no
    // pixel data follows.
    ASSERT_TRUE(write_file_atomically(folder + "/huge.pbm", "P4\n99999 99999\n", error));
    struct Case {
        std::string file;
        const char* reason;
    };
    // The empty file name stands for the scratch folder itself, which the loop passes without a
    // trailing slash. Nothing creates absent.pbm.
    const Case cases[] = {
        {"small.pbm", "is 10 x 10 pixels, the display 400 x 300"},
        {"cut.pbm", "bytes of pixel data"},
        {"text.pbm", "not a PBM file"},
        {"huge.pbm", "width and height"},
        {"absent.pbm", "cannot open"},
        {"", "it is a folder"},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_tool({"--check", c.file.empty() ? folder : folder + "/" + c.file});
        EXPECT_EQ(run.status, 1) << c.file << ": " << run.output;
        EXPECT_TRUE(one_line_message(run.output)) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
    // The four entries are small.pbm, cut.pbm, text.pbm and huge.pbm.
    EXPECT_EQ(folder_entries(folder).size(), 4u);  // no difference picture for any of them
}

// A device that never ends, a pipe and a file far larger than any PBM are refused unread,
// in one line, also under a memory limit that reading them whole would break.
TEST(DisplaySnapshot, ReferencesLargerThanAnyPbmAreRefusedWithoutReadingThemWhole) {
    const std::string endless = scratch_folder("endless") + "/endless.pbm";
    std::string error;
    ASSERT_TRUE(write_file_atomically(endless, "P4\n400 300\n", error)) << error;
    // The header is valid and matches the display, so the size of the file is what gives it away:
    // 256 MiB, where a 400 x 300 frame needs 300 rows of 50 bytes, 15000 in all.
    ASSERT_EQ(truncate(endless.c_str(), 256 << 20), 0);  // sparse: takes no disk space
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit;  // the address sanitizer needs far more address space
#else
    // The limit is counted in units of 1024 bytes. It is set in the shell that run_command starts
    // and inherited by the tool, so the test program itself is not restricted.
    const std::string limit = "ulimit -v 1000000; ";
#endif
    const std::string fifo = scratch_folder("fifo") + "/reference.pbm";
    // Nobody opens the writing end, so a plain blocking open for reading would wait here without
    // end.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string reference;
        std::string reason;
    } cases[] = {{"/dev/zero", "it is not a regular file"},
                 {fifo, "it is a pipe, not a regular file"},
                 {endless, "larger than any PBM file"}};
    for (const auto& c : cases) {
        // A pipe without a writer would hang a reader that waits for one.
        const CommandRun run = run_command(limit + "timeout 20 " + shell_quoted(DISPLAY_SNAPSHOT) +
                                           " --check " + shell_quoted(c.reference) + " 2>&1");
        EXPECT_EQ(run.status, 1) << c.reference << ": " << run.output;
        EXPECT_TRUE(one_line_message(run.output)) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

// A scene file drawn by the tool is the frame draw_scene gives in-process, at the file's size.
TEST(DisplaySnapshotScene, FramesAreWhatDrawSceneDrawsAtTheScenesSize) {
    const std::string folder = scratch_folder("scene");
    const std::string path = std::string(EXAMPLE_SCENES_DIR) + "/status.scene";
    Scene scene;
    std::vector<std::string> diagnostics;
    ASSERT_TRUE(load_scene_file(path, scene, diagnostics));
    BitPicture expected(scene.width, scene.height);
    // The renderer gets the picture's own buffer, so draw_scene fills expected in place. The
    // picture therefore has to have its final size before this line and must not be resized while
    // drawing goes on.
    LowLevelRenderer renderer(expected.bits.data(), scene.width, scene.height);
    // The same text goes to the tool through --text below; the two frames can match only while
    // both strings agree.
    draw_scene(scene, renderer, "set 25");

    const ToolRun written = run_tool({"--scene", path, "--text", "set 25", folder + "/s.pbm"});
    ASSERT_EQ(written.status, 0) << written.output;
    BitPicture frame;
    std::string error;
    ASSERT_TRUE(read_pbm_file(folder + "/s.pbm", frame, error)) << error;
    EXPECT_EQ(frame, expected);

    EXPECT_EQ(run_tool({"--scene", path, "--text", "set 25", "--check", folder + "/s.pbm"}).status,
              0);
    // Leaving out --text changes the frame, so the file just saved with "set 25" no longer matches
    // and the check ends with status 1.
    const ToolRun other = run_tool({"--scene", path, "--check", folder + "/s.pbm"});
    EXPECT_EQ(other.status, 1) << other.output;
    const std::string accept = rest_of_line_after(other.output, "accept it with: ");
    // The printed command has to repeat --scene, since without it the tool would draw the demo
    // scene over this reference.
    EXPECT_EQ(accept, shell_quoted(DISPLAY_SNAPSHOT) + " --scene " + shell_quoted(path) + " " +
                          shell_quoted(folder + "/s.pbm"))
        << other.output;
    // This replaces s.pbm with the frame drawn without a text, which is why the next check passes
    // without --text.
    ASSERT_EQ(run_command(accept).status, 0) << accept;
    EXPECT_EQ(run_tool({"--scene", path, "--check", folder + "/s.pbm"}).status, 0) << accept;

    // A small scene zooms further than the 400 x 300 demo may.
    ASSERT_TRUE(write_file_atomically(folder + "/tiny.scene", "size 3 1\nset_pixel 1 0\n", error));
    const ToolRun zoomed =
        run_tool({"--scene", folder + "/tiny.scene", "--scale", "500", folder + "/tiny.png"});
    ASSERT_EQ(zoomed.status, 0) << zoomed.output;
    const RgbaPicture image = png_picture(folder + "/tiny.png");
    // Three pixels by one at scale 500 give 1500 x 500. Display pixel (1, 0) starts at image x
    // 500, so the last comparison sets a dark pixel against a lit one.
    EXPECT_EQ(image.width, 1500);
    EXPECT_EQ(image.height, 500);
    EXPECT_FALSE(image.colour(0, 0) == image.colour(500, 0));
}

TEST(DisplaySnapshotScene, ProblemsAreReportedAndNothingIsWritten) {
    const std::string folder = scratch_folder("scene_problems");
    std::string error;
    // The misspelt operation starts the second line, hence position 2:1 in the expected message.
    ASSERT_TRUE(
        write_file_atomically(folder + "/bad.scene", "size 20 10\ndraw_circel 1 2 3\n", error));
    ASSERT_TRUE(write_file_atomically(folder + "/good.scene", "size 1000 10\n", error));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    // The largest scale depends on the scene: 1000 pixels across allow 16, a picture 16000 wide,
    // and refuse 17. A scale too large counts as wrong usage with status 2, while a scene that
    // cannot be read or parsed gives status 1.
    const Case cases[] = {
        {{"--scene", folder + "/bad.scene", folder + "/out.pbm"},
         1,
         "bad.scene:2:1: unknown operation \"draw_circel\" (did you mean \"draw_circle\"?)"},
        {{"--scene", folder + "/absent.scene", folder + "/out.pbm"}, 1, "cannot read"},
        {{"--scene", folder + "/good.scene", "--scale", "17", folder + "/out.png"},
         2,
         "--scale 17 is too large for a 1000 x 10 scene: at most 16"},
        {{"--scene"}, 2, "--scene needs an argument"},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_tool(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // Tests for a single closing newline without asking for the tool's name in front, as
        // one_line_message would.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    }
    // The two scene files written above are the entries, so neither out.pbm nor out.png was
    // created.
    EXPECT_EQ(folder_entries(folder).size(), 2u);
}

// The frame in a controller's layout. A 10 x 9 scene with its top-left pixel, its right column
// of the first row and a full last row lit; the bytes follow the layouts' rules: pages put row
// y in bit y % 8 of byte (y / 8) * width + x; rows put pixel x in bit 7 - x % 8.
const char* const scene_text =
    "size 10 9\n"
    "set_pixel 0 0\n"
    "set_pixel 9 0\n"
    "draw_line 0 8 9 8\n";

// Returns the path for --scene. The file has to be closed before the tool runs, because the text
// may still sit in the stream's buffer until then.
std::string write_scene(const std::string& folder) {
    const std::string scene = folder + "/frame.scene";
    std::FILE* file = std::fopen(scene.c_str(), "w");
    std::fputs(scene_text, file);
    std::fclose(file);
    return scene;
}

// Gives the file as two-digit hex with single spaces between bytes, so that a failed comparison
// shows readable bytes. An empty file gives an empty string.
std::string bytes_of(const std::string& path) {
    const std::string bytes = file_contents(path);
    std::string hex;
    for (const char c : bytes) {
        // Room for a space, two digits and the closing zero. The cast below matters where char is
        // signed: byte 80 would otherwise be widened as a negative number and print as more than
        // two digits.
        char text[4];
        std::snprintf(text, sizeof text, "%s%02X", hex.empty() ? "" : " ",
                      static_cast<unsigned char>(c));
        hex += text;
    }
    return hex;
}

TEST(DisplaySnapshotPanel, BinaryFilesHoldTheLayoutsBytes) {
    const std::string folder = scratch_folder("panel_bytes");
    const std::string scene = write_scene(folder);
    struct Case {
        std::vector<std::string> options;
        const char* bytes;
    };
    // The lengths follow from the size: nine rows need two pages of ten bytes, 20 in all, while
    // ten pixels need two bytes per row, 18 for nine rows. In rows, pixel 9 is bit 7 - 9 % 8 = 6
    // of the second byte, hence 40.
    const Case cases[] = {
        // Page 0: columns 0 and 9 hold row 0 (bit 0); page 1 holds row 8 in every column.
        {{"--format", "pages"}, "01 00 00 00 00 00 00 00 00 01 01 01 01 01 01 01 01 01 01 01"},
        {{"--format", "pages-msb"}, "80 00 00 00 00 00 00 00 00 80 80 80 80 80 80 80 80 80 80 80"},
        // Rows of two bytes: row 0 is 1000000001, rows 1 to 7 dark, row 8 all lit.
        {{"--format", "rows"}, "80 40 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF C0"},
        {{"--format", "rows-lsb"}, "01 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF 03"},
        // Turned half way: row 0 is the full row, row 8 has its two ends.
        {{"--format", "rows", "--rotate", "180"},
         "FF C0 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 40"},
        // Mirrored top to bottom and inverted: 1 bits for dark pixels, the padding too.
        {{"--format", "rows", "--mirror", "y", "--invert"},
         "00 3F FF FF FF FF FF FF FF FF FF FF FF FF FF FF 7F BF"},
        // Turned a quarter clockwise: 9 x 10, its left column is the frame's bottom row; two
        // pages of nine columns, column 0 all lit (rows 0 to 9), column 8 rows 0 and 9.
        {{"--format", "pages", "--rotate", "90"},
         "FF 00 00 00 00 00 00 00 01 03 00 00 00 00 00 00 00 02"},
    };
    for (const Case& c : cases) {
        const std::string out = folder + "/frame.bin";
        std::vector<std::string> arguments = {"--scene", scene};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(out);
        const ToolRun run = run_tool(arguments);
        // The cases share one output file, so a failed run must stop the test before bytes left by
        // the case before are compared.
        ASSERT_EQ(run.status, 0) << run.output;
        // The second option is the layout's name and labels the failure, so a new case needs
        // --format and its value first.
        EXPECT_EQ(bytes_of(out), c.bytes) << c.options[1];
    }
}

// The header compiles as C and as C++, warning-free, and holds the same bytes and sizes.
TEST(DisplaySnapshotPanel, TheHeaderCompilesAsCAndCxxWithItsSizes) {
    const std::string folder = scratch_folder("panel_header");
    const std::string scene = write_scene(folder);
    // The quarter turn swaps 10 x 9 to 9 x 10, so a header that gave the size before turning would
    // be noticed.
    ASSERT_EQ(run_tool({"--scene", scene, "--format", "pages", "--rotate", "90", "--name", "splash",
                        folder + "/splash.h"})
                  .status,
              0);
    const std::string check = folder + "/check.c";
    std::FILE* file = std::fopen(check.c_str(), "w");
    // The quoted include finds splash.h because both files lie in the same folder. The program
    // prints the sizes, the layout text and the first and last of the 18 bytes, and its exit
    // status tells whether the array's real size equals splash_bytes.
    std::fputs(
        "#include \"splash.h\"\n"
        "#include <stdio.h>\n"
        "int main(void) {\n"
        "    printf(\"%d %d %d %s %02X %02X\\n\", splash_width, splash_height, splash_bytes,\n"
        "           SPLASH_LAYOUT, splash[0], splash[17]);\n"
        "    return sizeof splash == splash_bytes ? 0 : 1;\n"
        "}\n",
        file);
    std::fclose(file);
    // The -x option makes the second compiler read check.c as C++ whatever its ending says.
    for (const char* compiler : {"cc -std=c99", "c++ -x c++ -std=c++17"}) {
        const std::string binary = folder + "/check";
        const CommandRun built =
            run_command(std::string(compiler) + " -Wall -Wextra -Werror -o " +
                        shell_quoted(binary) + " " + shell_quoted(check) + " 2>&1");
        // Both rounds build to the same path, so going on after a failed build could run the
        // program left by the first compiler.
        ASSERT_EQ(built.status, 0) << compiler << ": " << built.output;
        const CommandRun ran = run_command(shell_quoted(binary));
        EXPECT_EQ(ran.status, 0);
        // The first and last bytes, FF and 02, are those of the pages case turned by 90 in the
        // test above.
        EXPECT_EQ(ran.output, "9 10 18 pages rotate 90 FF 02\n") << compiler;
    }
}

TEST(DisplaySnapshotPanel, WrongUsageIsOneLineAndStatusTwo) {
    const std::string folder = scratch_folder("panel_usage");
    // A .bin output needs --format, which in turn does not go with .pbm. The name belongs to a .h
    // output and has to be usable as a C identifier, which "two words" is not.
    const std::vector<std::vector<std::string>> cases = {
        {folder + "/out.bin"},
        {"--format", "columns", folder + "/out.bin"},
        {"--format", "pages", "--rotate", "45", folder + "/out.bin"},
        {"--format", "pages", "--mirror", "z", folder + "/out.bin"},
        {"--format", "pages", folder + "/out.pbm"},
        {"--invert", folder + "/out.png"},
        {"--format", "pages", "--name", "splash", folder + "/out.bin"},
        {"--format", "pages", "--name", "two words", folder + "/out.h"},
    };
    for (const auto& arguments : cases) {
        const ToolRun run = run_tool(arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_TRUE(one_line_message(run.output)) << run.output;
    }
    // Refusal has to come before any output file is opened, otherwise an empty or partial file
    // would remain here.
    EXPECT_TRUE(folder_entries(folder).empty());
}

}  // namespace
