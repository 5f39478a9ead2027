// Runs a program built on the emulator library under the DISPLAY_EMULATOR_* variables, as
// CI would: no X display, standard input from /dev/null. Checks the files, the messages
// and the exit statuses.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "emulator.h"
#include "pbm.h"
#include "pixel_pattern.h"
#include "png_reading.h"
#include "scratch_files.h"

namespace {

using Environment = std::map<std::string, std::string>;

// What a finished run left behind. The status is the program's exit code, or -1 when the command
// did not exit normally; the two streams are kept apart because the tests check which one a
// message goes to.
struct AppRun {
    int status;
    std::string out;
    std::string err;
};

// The program in folder, with only the given DISPLAY_EMULATOR_* variables and no DISPLAY.
AppRun run_in(const std::string& folder, const Environment& environment,
              const std::vector<std::string>& arguments = {},
              const std::string& program = HEADLESS_APP, const std::string& limits = "") {
    // CI, which decides whether a missing reference is recorded, only where a test sets it.
    std::string command = "cd " + shell_quoted(folder) + " && " + limits + "env -u DISPLAY -u CI";
    // Clears these variables from the environment the tests were started in, so that a developer's
    // own settings cannot change a run. The -u options must all come before the assignments added
    // below, since env stops reading options at the first NAME=VALUE.
    for (const char* name : {"DUMP", "CHECK", "UPDATE", "TICKS", "INPUT", "RECORD"}) {
        command += std::string(" -u DISPLAY_EMULATOR_") + name;
    }
    for (const auto& variable : environment) {
        // The value is quoted for the shell, so paths with spaces or a % pattern arrive unchanged,
        // and an empty value is still set, which differs from unset.
        command += " " + variable.first + "=" + shell_quoted(variable.second);
    }
    command += " " + shell_quoted(program);
    for (const std::string& argument : arguments) {
        command += " " + shell_quoted(argument);
    }
    // The output goes one level above the folder, so that tests counting the folder's entries see
    // just what the program wrote. The path is used after the cd and again by this process, so
    // folder must be absolute.
    const std::string out = folder + "/../run.out";
    const std::string err = folder + "/../run.err";
    // The redirections belong to the env command, the last in the line; a limit set before it has
    // already taken effect in the same shell and is inherited by the program.
    command += " </dev/null >" + shell_quoted(out) + " 2>" + shell_quoted(err);
    // The result is a wait status, not an exit code: on Linux an exit with 2 comes back as 512, so
    // it has to be unpacked before it is compared.
    const int status = std::system(command.c_str());
    // A crash or a sanitizer abort shows as -1, never as one of the program's statuses.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_contents(out), file_contents(err)};
}

// A fresh folder for one test's files, inside one of its own for the run's output.
std::string scratch_folder(const std::string& name) {
    // Gives SCRATCH_DIR/name/files, and the run's output lands in SCRATCH_DIR/name. Each test
    // needs a name of its own, or two tests would work in the same place.
    return fresh_folder(fresh_folder(SCRATCH_DIR, name), "files");
}

// A failed read is recorded and the function still returns, because the ASSERT macros cannot be
// used in a function that returns a value. Callers that index into the picture should assert its
// size first.
BitPicture pbm_picture(const std::string& path) {
    BitPicture picture;
    std::string error;
    EXPECT_TRUE(read_pbm_file(path, picture, error)) << error;
    return picture;
}

// Reports a failed read in the same way as pbm_picture, without stopping the test.
RgbaPicture png_picture(const std::string& path) {
    RgbaPicture picture;
    std::string error;
    EXPECT_TRUE(read_png_file(path, picture, error)) << error;
    return picture;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// True when the first line break is also the last character, so "a\nb\n" fails (1 is not 3), and
// so does text without a line break. The test for empty text has to come first: size() - 1 would
// wrap round to npos and match a search that found nothing.
bool is_one_line(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

// Compares the three colour channels and nothing else that either type may hold.
bool same_colour(const Colour& colour, const Rgb& shown) {
    return colour.red == shown.red && colour.green == shown.green && colour.blue == shown.blue;
}

::testing::AssertionResult picture_is(const BitPicture& picture, const Picture& expected) {
    // Compares from the top left corner; the pattern given is the whole 37 x 21 picture in these
    // tests.
    return matches_pattern(picture.bits.data(), picture.width, picture.height, 0, 0, expected);
}

// Tick 0 with nothing typed: its number alone.
const Picture first_tick = {
    ".....................................", ".#####...............................",
    ".#..##...............................", ".#.#.#...............................",
    ".##..#...............................", ".#####...............................",
    ".....................................", ".....................................",
    ".....................................", ".....................................",
    ".....................................", ".....................................",
    ".....................................", ".....................................",
    ".....................................", ".....................................",
    ".....................................", ".....................................",
    ".....................................", ".....................................",
    ".....................................",
};

// With no tick count set, a dump runs a single tick. The one line on standard output is printed by
// the program's own draw handler; the library itself must add nothing on either stream.
TEST(Headless, DumpPbmIsTheFirstTickAndSaysNothing) {
    const std::string folder = scratch_folder("dump_pbm");
    const AppRun run = run_in(folder, {{"DISPLAY_EMULATOR_DUMP", "frame.pbm"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "tick 0 at 0 ms\n");
    const BitPicture frame = pbm_picture(folder + "/frame.pbm");
    ASSERT_EQ(frame.width, 37);
    ASSERT_EQ(frame.height, 21);
    EXPECT_TRUE(picture_is(frame, first_tick))
        << "to see it: DISPLAY_EMULATOR_DUMP=frame.pbm " << HEADLESS_APP;
    // The picture is the only file in the folder, so no temporary file has been left next to it.
    EXPECT_EQ(folder_entries(folder).size(), 1u);
}

// At scale 4 display pixel (2, 1) becomes the block from (8, 4) to (11, 7). With the grid its
// column 11 and row 7 take the gap colour and the remaining 3 x 3 pixels the lit one.
TEST(Headless, DumpPngIsThePanelInTheOptionsThemeScaleAndGrid) {
    const std::string folder = scratch_folder("dump_png");
    const AppRun run =
        run_in(folder, {{"DISPLAY_EMULATOR_DUMP", "frame.png"}}, {"oled-blue", "4", "grid"});
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbaPicture image = png_picture(folder + "/frame.png");
    ASSERT_EQ(image.width, 37 * 4);
    ASSERT_EQ(image.height, 21 * 4);
    // Display pixel (2, 1) is lit, (0, 0) dark; the gap is each block's last column and row.
    const PanelColours& colours = theme_colours(Theme::oled_blue);
    EXPECT_TRUE(same_colour(colours.lit, image.colour(8, 4)));
    EXPECT_TRUE(same_colour(colours.lit, image.colour(10, 6)));
    EXPECT_TRUE(same_colour(colours.gap, image.colour(11, 4)));
    EXPECT_TRUE(same_colour(colours.gap, image.colour(8, 7)));
    EXPECT_TRUE(same_colour(colours.dark, image.colour(0, 0)));
    EXPECT_TRUE(same_colour(colours.dark, image.colour(144, 80)));  // display pixel (36, 20)
    // The last pixel of the image is a gap too: the grid also closes the blocks at the right and
    // bottom edges.
    EXPECT_TRUE(same_colour(colours.gap, image.colour(147, 83)));
}

// Run without arguments, so the options' default look applies. The two formats come from separate
// runs and have to agree pixel by pixel.
TEST(Headless, DumpPngInWhiteAtZoomOneIsTheBitsInBlackAndWhite) {
    const std::string folder = scratch_folder("dump_white");
    ASSERT_EQ(run_in(folder, {{"DISPLAY_EMULATOR_DUMP", "frame.png"}}).status, 0);
    ASSERT_EQ(run_in(folder, {{"DISPLAY_EMULATOR_DUMP", "frame.pbm"}}).status, 0);
    const RgbaPicture image = png_picture(folder + "/frame.png");
    const BitPicture frame = pbm_picture(folder + "/frame.pbm");
    ASSERT_EQ(image.width, 37);
    ASSERT_EQ(image.height, 21);
    // Counting the wrong pixels gives one message for a broken picture instead of up to 777.
    int32_t wrong = 0;
    for (int32_t y = 0; y < 21; ++y) {
        for (int32_t x = 0; x < 37; ++x) {
            const uint8_t level = frame.lit(x, y) ? 255 : 0;
            wrong += image.colour(x, y) == Rgb{level, level, level} ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Bytes are compared, not pixels, so anything that varies between runs, such as a time or the
// file's name, would be noticed. References and dumps can therefore be compared as files.
TEST(Headless, TwoRunsWriteTheSameBytes) {
    const std::string folder = scratch_folder("same_bytes");
    for (const char* name : {"a.png", "b.png", "a.pbm", "b.pbm"}) {
        ASSERT_EQ(
            run_in(folder, {{"DISPLAY_EMULATOR_DUMP", name}}, {"e-paper", "3", "grid"}).status, 0);
    }
    EXPECT_EQ(file_contents(folder + "/a.png"), file_contents(folder + "/b.png"));
    EXPECT_EQ(file_contents(folder + "/a.pbm"), file_contents(folder + "/b.pbm"));
}

// Goes through the life of one reference in order, each run relying on the file the one before
// left: recorded when absent, equal, altered by hand, reported as different, accepted, and
// accepted again with nothing to change.
TEST(Headless, CheckRecordsComparesReportsAndUpdates) {
    const std::string folder = scratch_folder("check");
    const Environment check = {{"DISPLAY_EMULATOR_CHECK", "ref.pbm"}};

    const AppRun recorded = run_in(folder, check);
    EXPECT_EQ(recorded.status, 0) << recorded.err;
    // The notice goes to standard error, whereas the results of comparisons below are read from
    // standard output.
    EXPECT_EQ(recorded.err, "headless_app: recorded ref.pbm: there was no reference\n");
    EXPECT_TRUE(picture_is(pbm_picture(folder + "/ref.pbm"), first_tick));

    const AppRun equal = run_in(folder, check);
    EXPECT_EQ(equal.status, 0) << equal.err;
    EXPECT_TRUE(contains(equal.out, "the frame equals ref.pbm")) << equal.out;

    // Two pixels are changed in opposite directions, so each of the two counts in the report must
    // be 1. As they are the first glyph's corner and the picture's last pixel, the bounding box
    // has to run from (2, 1) to (36, 20).
    BitPicture stale = pbm_picture(folder + "/ref.pbm");
    stale.set(2, 1, false);   // lit in the frame
    stale.set(36, 20, true);  // dark in the frame: the last pixel, its byte half spare bits
    std::string error;
    ASSERT_TRUE(write_pbm_file(folder + "/ref.pbm", stale, error)) << error;
    const AppRun differs = run_in(folder, check);
    EXPECT_EQ(differs.status, 1) << differs.err;
    EXPECT_TRUE(
        contains(differs.out,
                 "2 pixels differ from ref.pbm (1 only in the reference, 1 only in the new frame)"))
        << differs.out;
    EXPECT_TRUE(contains(differs.out, "bounding box x 2 to 36, y 1 to 20")) << differs.out;
    EXPECT_TRUE(contains(differs.out, "difference picture ref.diff.png")) << differs.out;
    const std::string accept = rest_of_line_after(differs.out, "accept it with: ");
    // rfind with position 0 can match only at the start, so this checks that the command begins
    // with the variables and has nothing in front of them.
    EXPECT_EQ(accept.rfind("DISPLAY_EMULATOR_UPDATE=1 DISPLAY_EMULATOR_CHECK=ref.pbm ", 0), 0u)
        << differs.out;
    const RgbaPicture diff = png_picture(folder + "/ref.diff.png");
    ASSERT_EQ(diff.width, 37);
    // The frame is the actual picture and the reference the expected one. (2, 1) was removed from
    // the reference and so counts as only in the frame; (36, 20) was added there and is only in
    // the reference.
    EXPECT_EQ(diff.colour(2, 1), difference_colour(PixelChange::only_in_actual));
    EXPECT_EQ(diff.colour(36, 20), difference_colour(PixelChange::only_in_expected));
    EXPECT_EQ(diff.colour(3, 1), difference_colour(PixelChange::unchanged_lit));

    // The printed command, run as printed from the folder the check ran in.
    const CommandRun pasted =
        run_command("cd " + shell_quoted(folder) + " && unset DISPLAY && " + accept + " 2>&1");
    // This run does not go through run_in, so DISPLAY is unset by hand, and standard error is
    // merged because the update notice is written there.
    EXPECT_EQ(pasted.status, 0) << accept << "\n" << pasted.output;
    EXPECT_TRUE(contains(pasted.output, "updated ref.pbm (2 pixels changed)")) << pasted.output;
    Environment update = check;
    update["DISPLAY_EMULATOR_UPDATE"] = "1";
    EXPECT_TRUE(picture_is(pbm_picture(folder + "/ref.pbm"), first_tick));
    // Updating a reference that is already right must succeed and say so, so the accept command
    // can be repeated without harm.
    const AppRun again = run_in(folder, update);
    EXPECT_TRUE(contains(again.err, "updated ref.pbm (it already matched)")) << again.err;
    EXPECT_EQ(run_in(folder, check).status, 0);
}

// Asks whether the file can be opened for reading, which is enough for files the runs have just
// written.
bool file_exists(const std::string& path) {
    return std::ifstream(path).good();
}

// A script far larger than memory allows is read only as far as the run's ticks type: a
// gigabyte (sparse, it takes no disk space) after two lines costs nothing.
TEST(Headless, AnInputScriptIsReadOnlyAsFarAsTheTicksGo) {
    const std::string folder = scratch_folder("long_script");
    const std::string script = folder + "/../keys.txt";
    std::string error;
    // Two lines for the two ticks of the run: the first types "ab", the second is a backspace. The
    // script lies outside the folder in which the run writes its picture.
    ASSERT_TRUE(write_file_atomically(script, "ab\n\\b\n", error)) << error;
    // Extends the file to 1 GiB; the added part reads as zero bytes and contains no line break, so
    // a reader that looked for a third line would go through all of it.
    ASSERT_EQ(truncate(script.c_str(), off_t{1} << 30), 0);
#if defined(__SANITIZE_ADDRESS__)
    const std::string limits;  // the address sanitizer needs far more address space
#else
    // The limit is counted in KiB, so it is about 488 MiB, less than half the script's size.
    // Loading the whole file would fail, while reading two lines fits easily.
    const std::string limits = "ulimit -v 500000; ";
#endif
    const AppRun run = run_in(folder,
                              {{"DISPLAY_EMULATOR_DUMP", "f.pbm"},
                               {"DISPLAY_EMULATOR_TICKS", "2"},
                               {"DISPLAY_EMULATOR_INPUT", "../keys.txt"}},
                              {}, HEADLESS_APP, limits);
    EXPECT_EQ(run.status, 0) << run.err;
    // Tick 1 is the second and last tick, so the run got past both lines of the script.
    EXPECT_TRUE(contains(run.out, "tick 1 at")) << run.out;
}

// A difference picture is for the failure that wrote it: a check that passes, or a reference
// rewritten, takes it away so that it cannot be committed by mistake.
TEST(Headless, AStaleDifferencePictureGoesOnceTheCheckPassesOrTheReferenceIsRewritten) {
    const std::string folder = scratch_folder("stale_difference");
    const Environment check = {{"DISPLAY_EMULATOR_CHECK", "ref.pbm"}};
    Environment update = check;
    update["DISPLAY_EMULATOR_UPDATE"] = "1";
    std::string error;
    // Each round makes a failing check first and then puts things right. In the first, the
    // reference is updated and a plain check follows; in the second, the update alone is the last
    // run.
    for (const Environment& mend : {check, update}) {
        // A dark reference of the right size: the lit tick number makes the pixels differ, whereas
        // a wrong size would be refused before any difference picture is made.
        ASSERT_TRUE(write_pbm_file(folder + "/ref.pbm", BitPicture(37, 21), error)) << error;
        EXPECT_EQ(run_in(folder, check).status, 1);
        // Without this the test could pass although no difference picture had ever been written.
        ASSERT_TRUE(file_exists(folder + "/ref.diff.png"));
        // The presence of the update variable tells the two rounds apart.
        if (mend.count("DISPLAY_EMULATOR_UPDATE") == 0) {
            ASSERT_EQ(run_in(folder, update).status, 0);  // the frame is right after all
        }
        EXPECT_EQ(run_in(folder, mend).status, 0);
        EXPECT_FALSE(file_exists(folder + "/ref.diff.png"));
    }
}

// Under CI a reference that was never committed fails the run with the command that records
// it; elsewhere it is recorded.
TEST(Headless, AMissingReferenceFailsUnderCiAndIsRecordedElsewhere) {
    // run_in removes CI from the environment, so the value given here is the one the program sees,
    // even when the tests themselves run under CI.
    const std::string folder = scratch_folder("ci");
    const AppRun ci = run_in(folder, {{"DISPLAY_EMULATOR_CHECK", "ref.pbm"}, {"CI", "true"}});
    EXPECT_EQ(ci.status, 1) << ci.err;
    EXPECT_TRUE(is_one_line(ci.err)) << ci.err;
    EXPECT_TRUE(contains(ci.err, "no reference ref.pbm")) << ci.err;
    EXPECT_TRUE(contains(ci.err,
                         "to record it: DISPLAY_EMULATOR_UPDATE=1 "
                         "DISPLAY_EMULATOR_CHECK=ref.pbm "))
        << ci.err;
    // A failing run must not record the reference after all, or the next run would pass against a
    // picture nobody has looked at.
    EXPECT_TRUE(folder_entries(folder).empty());
    // CI set to "false", "0" or nothing counts as not running under CI, so being set is not
    // enough.
    for (const char* value : {"false", "0", ""}) {
        const AppRun elsewhere =
            run_in(folder, {{"DISPLAY_EMULATOR_CHECK", "ref.pbm"}, {"CI", value}});
        EXPECT_EQ(elsewhere.status, 0) << value << ": " << elsewhere.err;
        EXPECT_TRUE(contains(elsewhere.err, "recorded ref.pbm")) << elsewhere.err;
        // The next value must again find no reference; otherwise the run would compare with this
        // one and print no "recorded" line.
        std::remove((folder + "/ref.pbm").c_str());
    }
}

// Pictures of different sizes cannot be compared pixel by pixel, so the run ends with one line and
// status 1. The folder still holds just the reference, so no difference picture was written.
TEST(Headless, AReferenceOfAnotherSizeNamesBothSizes) {
    const std::string folder = scratch_folder("other_size");
    std::string error;
    ASSERT_TRUE(write_pbm_file(folder + "/ref.pbm", BitPicture(10, 10), error)) << error;
    const AppRun run = run_in(folder, {{"DISPLAY_EMULATOR_CHECK", "ref.pbm"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(is_one_line(run.err)) << run.err;
    EXPECT_TRUE(contains(run.err, "is 10 x 10 pixels, the display 37 x 21")) << run.err;
    EXPECT_TRUE(contains(run.err, "DISPLAY_EMULATOR_UPDATE=1")) << run.err;
    EXPECT_EQ(folder_entries(folder).size(), 1u);
}

// One tick serves both requests. As the reference was absent it is recorded from the same frame,
// and the two files must be equal byte for byte.
TEST(Headless, DumpAndCheckTogetherDoBoth) {
    const std::string folder = scratch_folder("both");
    const AppRun run = run_in(
        folder, {{"DISPLAY_EMULATOR_DUMP", "frame.pbm"}, {"DISPLAY_EMULATOR_CHECK", "ref.pbm"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(file_contents(folder + "/frame.pbm"), file_contents(folder + "/ref.pbm"));
}

// The time shown to the program is the tick number times 500 ms, whatever time the run really
// takes; that makes the printed times exact enough to compare as text.
TEST(Headless, TicksCountOnTheirOwnClockAndNameTheirPictures) {
    const std::string folder = scratch_folder("ticks");
    const AppRun numbered =
        run_in(folder, {{"DISPLAY_EMULATOR_DUMP", "t%02d.pbm"}, {"DISPLAY_EMULATOR_TICKS", "3"}});
    EXPECT_EQ(numbered.status, 0) << numbered.err;
    EXPECT_EQ(numbered.out, "tick 0 at 0 ms\ntick 1 at 500 ms\ntick 2 at 1000 ms\n");
    // %02d is replaced by the tick number with two digits, so tick 0 gives t00.pbm.
    EXPECT_TRUE(picture_is(pbm_picture(folder + "/t00.pbm"), first_tick));
    EXPECT_NE(pbm_picture(folder + "/t01.pbm"), pbm_picture(folder + "/t02.pbm"));

    const AppRun last =
        run_in(folder, {{"DISPLAY_EMULATOR_DUMP", "last.pbm"}, {"DISPLAY_EMULATOR_TICKS", "3"}});
    EXPECT_EQ(last.status, 0) << last.err;
    // A name without a number is used for every tick, and what remains at the end is the last
    // tick's picture.
    EXPECT_EQ(file_contents(folder + "/last.pbm"), file_contents(folder + "/t02.pbm"));
    // Three numbered pictures and last.pbm.
    EXPECT_EQ(folder_entries(folder).size(), 4u);
}

// A difference at one tick must not end the run early: tick 2 is still compared and reported after
// tick 1 has failed, and the status covers them all.
TEST(Headless, ChecksOfSeveralTicksFailWhenAnyDiffers) {
    const std::string folder = scratch_folder("tick_checks");
    const Environment check = {{"DISPLAY_EMULATOR_CHECK", "c%d.pbm"},
                               {"DISPLAY_EMULATOR_TICKS", "3"}};
    const AppRun recorded = run_in(folder, check);
    EXPECT_EQ(recorded.status, 0) << recorded.err;
    for (const char* name : {"c0.pbm", "c1.pbm", "c2.pbm"}) {
        EXPECT_TRUE(contains(recorded.err, std::string("recorded ") + name)) << recorded.err;
    }
    std::string error;
    // Puts tick 0's picture in place of tick 1's. The size is right and just the tick number
    // differs.
    ASSERT_TRUE(write_pbm_file(folder + "/c1.pbm", pbm_picture(folder + "/c0.pbm"), error));
    const AppRun checked = run_in(folder, check);
    EXPECT_EQ(checked.status, 1);
    EXPECT_TRUE(contains(checked.out, "the frame equals c0.pbm")) << checked.out;
    EXPECT_TRUE(contains(checked.out, "differ from c1.pbm")) << checked.out;
    EXPECT_TRUE(contains(checked.out, "the frame equals c2.pbm")) << checked.out;
    // The command for accepting the frames has to repeat the tick count, or it would rewrite the
    // reference of tick 0 alone.
    EXPECT_TRUE(contains(checked.out, "DISPLAY_EMULATOR_TICKS=3")) << checked.out;
}

// The command line "ac" entered at tick 1 shows as the last command; F12 at tick 0 framed it.
const Picture tick_one_after_typing = {
    "#####################################", "#.##................................#",
    "#..#................................#", "#..#................................#",
    "#..#................................#", "#.###...............................#",
    "#...................................#", "#...................................#",
    "#...................................#", "#...................................#",
    "#...................................#", "#...................................#",
    "#...................................#", "#...................................#",
    "#...................................#", "######..#####.......................#",
    "##...#..#...........................#", "##...#..#...........................#",
    "######..#...........................#", "##...#..#####.......................#",
    "#####################################",
};

TEST(Headless, InputIsTypedLineByLineBeforeEachTick) {
    const std::string folder = scratch_folder("input");
    std::string error;
    // After C++ unescaping the script has three lines. The first types "ab", presses F12 and ends
    // in CR LF, where the CR must not be typed. The second is backspace, "c" and an escaped line
    // break that enters "ac". The third types "x", a backslash, and "y" given as hexadecimal 79.
    ASSERT_TRUE(write_file_atomically(folder + "/../keys.txt", "ab\\{f12}\r\n\\bc\\n\nx\\\\\\x79\n",
                                      error));
    const AppRun run = run_in(folder, {{"DISPLAY_EMULATOR_DUMP", "i%d.pbm"},
                                       {"DISPLAY_EMULATOR_TICKS", "4"},
                                       {"DISPLAY_EMULATOR_INPUT", "../keys.txt"}});
    EXPECT_EQ(run.status, 0) << run.err;
    // The comparison fixes the order: a line's keys arrive before its tick is drawn, and the
    // command reaches the handler before the tick that shows it. Typed characters do not appear as
    // events; F12 does.
    EXPECT_EQ(run.out,
              "pressed f12\nreleased f12\ntick 0 at 0 ms\n"
              "Command entered: ac\non_command ac\ntick 1 at 500 ms\n"
              "tick 2 at 1000 ms\ntick 3 at 1500 ms\n");
    EXPECT_TRUE(picture_is(pbm_picture(folder + "/i1.pbm"), tick_one_after_typing));
    // Line 3 typed "x\y" and the file has no line 4: ticks 2 and 3 show the same line.
    const BitPicture two = pbm_picture(folder + "/i2.pbm");
    const BitPicture three = pbm_picture(folder + "/i3.pbm");
    const PictureDifference difference = compare_pictures(two, three);
    EXPECT_GT(difference.count(), 0);
    // The tick number is drawn at y = -1 and its glyphs start two rows lower, so it occupies rows
    // 1 to 5. A difference below row 5 would mean that the command line had changed.
    EXPECT_LE(difference.bottom, 5) << "more than the tick number differs";
    // The command line is drawn at y = 6, so its glyphs start in row 8. The pixel is the top left
    // corner of the "x".
    EXPECT_TRUE(two.lit(1, 8)) << "nothing typed on the command line";
}

// One faulty setting and the part of the error message that must appear for it. The text can be
// shorter than the message, where another case already fixes its beginning.
struct BadValue {
    Environment environment;
    const char* message;
};

TEST(Headless, BadValuesAreOneLineAndStatusTwoAndWriteNothing) {
    const std::string folder = scratch_folder("bad_values");
    std::string error;
    ASSERT_TRUE(
        write_file_atomically(folder + "/../bad_keys.txt", "fine\n\\{up}\\{sideways}\n", error));
    // Besides malformed values the table holds settings that are valid alone but not together: an
    // update without a check, and ticks or input without an output that makes the run headless.
    // For numbered names it refuses %s, %5d and %x, while other tests use %d and %02d. The tick
    // counts lie just outside 1 to 100000 or are not whole numbers.
    const BadValue cases[] = {
        {{{"DISPLAY_EMULATOR_DUMP", "frame.jpg"}},
         "DISPLAY_EMULATOR_DUMP=frame.jpg: the file must end in .png or .pbm"},
        {{{"DISPLAY_EMULATOR_DUMP", ".png"}}, "the file must end in .png or .pbm"},
        {{{"DISPLAY_EMULATOR_DUMP", "frame%s.png"}}, "a % must be followed by"},
        {{{"DISPLAY_EMULATOR_DUMP", "frame%5d.png"}}, "a % must be followed by"},
        {{{"DISPLAY_EMULATOR_CHECK", "ref.png"}},
         "DISPLAY_EMULATOR_CHECK=ref.png: the file must end in .pbm"},
        {{{"DISPLAY_EMULATOR_CHECK", "r%x.pbm"}}, "a % must be followed by"},
        {{{"DISPLAY_EMULATOR_DUMP", "f.pbm"}, {"DISPLAY_EMULATOR_TICKS", "0"}},
         "DISPLAY_EMULATOR_TICKS=0: the ticks must be a whole number from 1 to 100000"},
        {{{"DISPLAY_EMULATOR_DUMP", "f.pbm"}, {"DISPLAY_EMULATOR_TICKS", "100001"}},
         "from 1 to 100000"},
        {{{"DISPLAY_EMULATOR_DUMP", "f.pbm"}, {"DISPLAY_EMULATOR_TICKS", "-3"}},
         "from 1 to 100000"},
        {{{"DISPLAY_EMULATOR_DUMP", "f.pbm"}, {"DISPLAY_EMULATOR_TICKS", "3x"}},
         "from 1 to 100000"},
        {{{"DISPLAY_EMULATOR_DUMP", "f.pbm"}, {"DISPLAY_EMULATOR_TICKS", ""}}, "from 1 to 100000"},
        {{{"DISPLAY_EMULATOR_CHECK", "r.pbm"}, {"DISPLAY_EMULATOR_UPDATE", "yes"}},
         "DISPLAY_EMULATOR_UPDATE=yes: it must be 1"},
        {{{"DISPLAY_EMULATOR_DUMP", "f.pbm"}, {"DISPLAY_EMULATOR_UPDATE", "1"}},
         "DISPLAY_EMULATOR_CHECK, which is not set"},
        {{{"DISPLAY_EMULATOR_TICKS", "3"}}, "DISPLAY_EMULATOR_TICKS shapes a headless run"},
        {{{"DISPLAY_EMULATOR_INPUT", "../bad_keys.txt"}},
         "DISPLAY_EMULATOR_INPUT shapes a headless run"},
        {{{"DISPLAY_EMULATOR_DUMP", "f.pbm"},
          {"DISPLAY_EMULATOR_TICKS", "2"},
          {"DISPLAY_EMULATOR_INPUT", "../bad_keys.txt"}},
         "../bad_keys.txt:2: unknown key name 'sideways'"},
        {{{"DISPLAY_EMULATOR_DUMP", "f.pbm"}, {"DISPLAY_EMULATOR_INPUT", "../absent.txt"}},
         "cannot read ../absent.txt: No such file or directory"},
        {{{"DISPLAY_EMULATOR_DUMP", "f.pbm"}, {"DISPLAY_EMULATOR_INPUT", "/dev/zero"}},
         "cannot read /dev/zero: it is not a regular file"},
    };
    for (const BadValue& c : cases) {
        const AppRun run = run_in(folder, c.environment);
        EXPECT_EQ(run.status, 2) << c.message << ": " << run.err;
        EXPECT_TRUE(is_one_line(run.err)) << run.err;
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
        EXPECT_EQ(run.out, "") << c.message;
    }
    // Checked once after all cases, which share the folder; the script with the bad key lies one
    // level up and does not count.
    EXPECT_TRUE(folder_entries(folder).empty());
}

// The value itself is well formed but its folder does not exist, so the failure comes from
// writing. That is status 1, to be told apart from status 2 for a bad setting.
TEST(Headless, AFileThatCannotBeWrittenIsOneLineAndStatusOne) {
    const std::string folder = scratch_folder("unwritable");
    for (const char* variable : {"DISPLAY_EMULATOR_DUMP", "DISPLAY_EMULATOR_CHECK"}) {
        const AppRun run = run_in(folder, {{variable, "missing/frame.pbm"}});
        EXPECT_EQ(run.status, 1) << variable;
        EXPECT_TRUE(is_one_line(run.err)) << run.err;
        EXPECT_TRUE(contains(run.err, "cannot write missing/frame.pbm")) << run.err;
    }
    EXPECT_TRUE(folder_entries(folder).empty());
}

// display-emulator's demonstration, dumped, is what display-snapshot writes.
TEST(Headless, DisplayEmulatorDumpIsTheSnapshot) {
    const std::string folder = scratch_folder("demo");
    for (const char* extension : {".png", ".pbm"}) {
        const std::string dumped = std::string("dump") + extension;
        const AppRun dump =
            run_in(folder, {{"DISPLAY_EMULATOR_DUMP", dumped}}, {}, DISPLAY_EMULATOR);
        ASSERT_EQ(dump.status, 0) << dump.err;
        const std::string snapshot = folder + "/snapshot" + extension;
        // The snapshot program gets an absolute path and is started directly, not through run_in,
        // because it takes its target as an argument and not from a variable.
        const std::string command = shell_quoted(DISPLAY_SNAPSHOT) + " " + shell_quoted(snapshot);
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(file_contents(folder + "/" + dumped), file_contents(snapshot)) << extension;
    }
}

// An animated GIF as giflib reads it back: each frame laid over the ones before it.
struct Recording {
    int32_t width = 0;
    int32_t height = 0;
    // Set if any frame carries the loop extension, since the extension is stored with the image
    // that follows it.
    bool loops_for_ever = false;
    std::vector<int32_t> delays;      // centiseconds
    std::vector<RgbaPicture> frames;  // the whole screen after each frame
};

// Looks for the application extension that makes viewers repeat the animation: a block with the
// 11-byte name, then one with the byte 1 and a 16-bit repeat count, where 0 means without end.
// Stopping one short of the end guarantees that the data block exists.
bool loop_extension(const SavedImage& image) {
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& name = image.ExtensionBlocks[i];
        const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
        // The length is tested before the bytes are read, and the string is built with a length
        // because the name has no terminating zero.
        if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
            std::string(reinterpret_cast<const char*>(name.Bytes), 11) == "NETSCAPE2.0" &&
            data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0) {
            return true;
        }
    }
    return false;
}

// Decodes the file with giflib and replays it, so that each entry in frames can be compared with a
// dump of the whole panel. On failure it records an error and returns a recording without frames,
// which callers catch by asserting the count.
Recording read_recording(const std::string& path) {
    Recording recording;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        ADD_FAILURE() << path << ": " << GifErrorString(error);
        return recording;
    }
    // Reads all images into memory at once. The global colour table is required because the pixels
    // below are looked up in it.
    if (DGifSlurp(gif) != GIF_OK || gif->SColorMap == nullptr) {
        ADD_FAILURE() << path << ": " << GifErrorString(gif->Error);
        // This early return has to close the file itself, since the normal close is at the end.
        DGifCloseFile(gif, &error);
        return recording;
    }
    recording.width = gif->SWidth;
    recording.height = gif->SHeight;
    // One screen for all frames, starting with every byte 0. Pixels that no frame ever covers keep
    // alpha 0 and so cannot equal an opaque dump.
    RgbaPicture screen{gif->SWidth, gif->SHeight,
                       std::vector<uint8_t>(4 * static_cast<size_t>(gif->SWidth) * gif->SHeight)};
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        recording.loops_for_ever = recording.loops_for_ever || loop_extension(image);
        // Zeroed first, so a frame without a graphics control block counts as having no delay.
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        recording.delays.push_back(control.DelayTime);
        const GifImageDesc& place = image.ImageDesc;
        // A frame may cover just the part of the screen that changed. Its rectangle is painted and
        // the rest keeps what earlier frames left, because screen is not cleared between frames.
        for (int y = 0; y < place.Height; ++y) {
            for (int x = 0; x < place.Width; ++x) {
                const GifColorType& colour =
                    gif->SColorMap->Colors[image.RasterBits[y * place.Width + x]];
                // The position in the frame is shifted by the frame's corner. For a frame at left
                // 10, top 5 on a screen 384 wide, the first pixel starts at byte 4 * (5 * 384 +
                // 10) = 7720.
                uint8_t* pixel =
                    &screen.rgba[4 * (static_cast<size_t>(place.Top + y) * screen.width +
                                      static_cast<size_t>(place.Left + x))];
                pixel[0] = colour.Red;
                pixel[1] = colour.Green;
                pixel[2] = colour.Blue;
                pixel[3] = 255;
            }
        }
        // Stores a copy, as the next frame goes on painting on the same screen.
        recording.frames.push_back(screen);
    }
    DGifCloseFile(gif, &error);
    return recording;
}

// Alpha is compared too, so both pictures must be equally opaque.
bool same_pixels(const RgbaPicture& a, const RgbaPicture& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

// A 16 ms tick: the frames end at 16, 32, 48 ... ms, rounded to whole centiseconds, so the
// delays add up to the ticks' times and never drift.
TEST(Recording, DelaysFollowTheTicksAndFramesAreTheDumps) {
    const std::string folder = scratch_folder("record_motion");
    const AppRun run = run_in(folder,
                              {{"DISPLAY_EMULATOR_RECORD", "run.gif"},
                               {"DISPLAY_EMULATOR_DUMP", "tick-%d.png"},
                               {"DISPLAY_EMULATOR_TICKS", "10"}},
                              {"--scale", "3", "--theme", "lcd-green", "--grid"}, MOTION_APP);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Recording recording = read_recording(folder + "/run.gif");
    EXPECT_EQ(recording.width, 128 * 3);
    EXPECT_EQ(recording.height, 64 * 3);
    EXPECT_TRUE(recording.loops_for_ever);
    // In centiseconds the ends 1.6, 3.2, 4.8, 6.4, 8.0, 9.6, 11.2, 12.8, 14.4 and 16.0 round to 2,
    // 3, 5, 6, 8, 10, 11, 13, 14 and 16. Each delay is the step from one end to the next, and
    // together they make 16, the true 160 ms. Rounding 1.6 each time would give 20.
    EXPECT_EQ(recording.delays, (std::vector<int32_t>{2, 1, 2, 1, 2, 2, 1, 2, 1, 2}));
    ASSERT_EQ(recording.frames.size(), 10u);
    for (size_t tick = 0; tick < recording.frames.size(); ++tick) {
        const RgbaPicture dump = png_picture(folder + "/tick-" + std::to_string(tick) + ".png");
        // The recording and the dumps come from the same run, so the look chosen by the arguments
        // must be the same in both.
        EXPECT_TRUE(same_pixels(recording.frames[tick], dump)) << "tick " << tick;
    }
    // Ten numbered pictures and the recording.
    EXPECT_EQ(folder_entries(folder).size(), 11u) << "a temporary file left behind";
}

// Equal pictures in a row are one frame as long as all of them; the same run twice is the
// same file, byte for byte.
TEST(Recording, EqualTicksMergeAndRunsAreIdentical) {
    const std::string first = scratch_folder("record_merge_1");
    const std::string second = scratch_folder("record_merge_2");
    // Both runs read this one script from different folders, so its path has to be absolute.
    const std::string keys = first + "/../keys.txt";
    // The stream is a temporary and closes at the end of the statement, so the script is complete
    // on disk before the first run. It has five lines for six ticks; the last tick has nothing to
    // type.
    std::ofstream(keys) << "\n\nab\n\n\n";
    for (const std::string& folder : {first, second}) {
        const AppRun run = run_in(folder,
                                  {{"DISPLAY_EMULATOR_RECORD", "demo.gif"},
                                   {"DISPLAY_EMULATOR_DUMP", "tick-%d.png"},
                                   {"DISPLAY_EMULATOR_INPUT", keys},
                                   {"DISPLAY_EMULATOR_TICKS", "6"}},
                                  {"--scale", "2"}, DISPLAY_EMULATOR);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const std::string bytes = file_contents(first + "/demo.gif");
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, file_contents(second + "/demo.gif"));
    const Recording recording = read_recording(first + "/demo.gif");
    // Ticks 0 and 1 show nothing typed, tick 2 "ab", ticks 3 to 5 the same "ab".
    EXPECT_EQ(recording.delays, (std::vector<int32_t>{100, 200}));
    ASSERT_EQ(recording.frames.size(), 2u);
    // Each merged frame is compared with the last tick it stands for, which shows that the picture
    // really stayed the same up to there.
    EXPECT_TRUE(same_pixels(recording.frames[0], png_picture(first + "/tick-1.png")));
    EXPECT_TRUE(same_pixels(recording.frames[1], png_picture(first + "/tick-5.png")));
}

// The file is written under a temporary name and renamed when complete: a failure at
// either end is one line and status 1, and leaves no file.
TEST(Recording, AFailedWriteIsReportedAndLeavesNothing) {
    const std::string folder = scratch_folder("record_unwritable");
    // A folder with the recording's name, and something inside it, stands where the finished file
    // would go. A file cannot be renamed onto a folder, so this run fails at the end, while the
    // one for missing/run.gif fails at the start.
    const std::string in_the_way = fresh_folder(folder, "taken.gif");
    fresh_folder(in_the_way, "something");
    for (const char* path : {"missing/run.gif", "taken.gif"}) {
        const AppRun run = run_in(folder, {{"DISPLAY_EMULATOR_RECORD", path}});
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_TRUE(is_one_line(run.err)) << run.err;
        EXPECT_TRUE(contains(run.err, std::string("cannot write ") + path)) << run.err;
    }
    // A wrong ending is a bad setting, not a failed write, and therefore has status 2.
    const AppRun wrong_name = run_in(folder, {{"DISPLAY_EMULATOR_RECORD", "run.png"}});
    EXPECT_EQ(wrong_name.status, 2) << wrong_name.err;
    EXPECT_TRUE(
        contains(wrong_name.err, "DISPLAY_EMULATOR_RECORD=run.png: the file must end in .gif"))
        << wrong_name.err;
    // What remains is the folder made by the test itself, so neither failure left a temporary
    // file.
    EXPECT_EQ(folder_entries(folder), std::vector<std::string>{"taken.gif"});
}

}  // namespace
