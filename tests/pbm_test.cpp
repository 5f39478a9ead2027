/*
 * Checks the PBM encoder and decoder, the replacing of files on disk, and the comparison of
 * pictures with its messages and colours. Pictures are packed one bit a pixel; they go through
 * encode_pbm or write_pbm_file and back through the matching reader, or two of them go into the
 * comparison, whose text is checked word for word. Tests that touch the disk each work in a
 * scratch folder of their own name, since several check the complete list of files left there.
 * CraftedPair supplies two pictures with known differences to the comparison and reference-file
 * tests. The environment variable for updating references is shared by the whole process, so a
 * guard sets and clears it.
 */
#include "pbm.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>

#include "pixel_pattern.h"
#include "scratch_files.h"

namespace {

// Lights about one pixel in three. The same seed gives the same picture on every platform, because
// the standard fixes the output of std::mt19937 and the pixels are drawn strictly row by row.
BitPicture random_picture(int32_t width, int32_t height, unsigned seed) {
    std::mt19937 random(seed);
    BitPicture picture(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            picture.set(x, y, random() % 3 == 0);
        }
    }
    return picture;
}

std::string pixel_data(const std::string& pbm) {
    // The header is three lines: magic, size, nothing else (no comments are written).
    size_t position = 0;
    // Two newlines end the header: in "P4\n10 2\n" the first pass moves to 3, the second to 8,
    // where the pixel bytes begin. A text without a newline would give npos + 1, which wraps to 0.
    for (int line = 0; line < 2; ++line) {
        position = pbm.find('\n', position) + 1;
    }
    return pbm.substr(position);
}

// Callers must pass different names: tests that compare the whole folder listing rely on finding
// nothing from another test.
std::string scratch_folder(const std::string& name) {
    return fresh_folder(TEST_OUTPUT_DIR, name);
}

std::string decode_error(const std::string& bytes) {
    BitPicture picture;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
    // be used in a function that returns a string.
    EXPECT_FALSE(decode_pbm(bytes, picture, error)) << "accepted: " << bytes;
    return error;
}

TEST(Pbm, RoundTripsKeepEveryPixelWhateverTheWidth) {
    // Widths on both sides of a byte border: at 7, 9, 10 or 13 the rows of the packed buffer start
    // in the middle of a byte while those in the file do not, at 8, 16 and 400 both agree.
    for (const int32_t width : {1, 7, 8, 9, 10, 13, 16, 400}) {
        for (const int32_t height : {1, 3, 300}) {
            // Heights stay below 1000, so each size gets its own seed: 7 x 3 gives 7003.
            const BitPicture picture = random_picture(width, height, width * 1000u + height);
            BitPicture decoded;
            std::string error;
            ASSERT_TRUE(decode_pbm(encode_pbm(picture), decoded, error)) << error;
            EXPECT_EQ(decoded.width, width);
            EXPECT_EQ(decoded.height, height);
            // Compares whole bytes, so the unused bits after the last pixel have to agree as well.
            EXPECT_EQ(decoded.bits, picture.bits) << width << " x " << height;
        }
    }
}

// At 400 pixels a row is exactly 50 bytes and needs no padding, so file and buffer hold the same
// 15000 bytes.
TEST(Pbm, PixelDataIsTheBitBufferWhenTheWidthIsAMultipleOfEight) {
    Canvas canvas(400, 300);
    canvas.renderer.draw_line(0, 0, 399, 299, true);
    // Pixel 7 is the lowest bit of the first byte, so the order of bits within a byte counts too.
    canvas.renderer.set_pixel(7, 0, true);
    const std::string pbm = encode_pbm(BitPicture(canvas.bits.data(), 400, 300));
    EXPECT_EQ(pbm.compare(0, 11, "P4\n400 300\n"), 0);
    EXPECT_EQ(pixel_data(pbm), std::string(canvas.bits.begin(), canvas.bits.end()));
}

TEST(Pbm, RowsArePaddedInTheFileButPackedInTheBuffer) {
    Canvas canvas(10, 2);
    canvas.renderer.set_pixel(9, 0, true);
    canvas.renderer.set_pixel(0, 1, true);
    // Pixel (9, 0) has index 9 and pixel (0, 1) index 10, as the rows follow each other without a
    // gap: bits 6 and 5 of byte 1, 0x40 + 0x20.
    ASSERT_EQ(canvas.bits[1], 0x60);  // both in byte 1 of the packed buffer
    const std::string pbm = encode_pbm(BitPicture(canvas.bits.data(), 10, 2));
    // In the file each row takes two bytes: pixel 9 of the first gives 00 40, pixel 0 of the
    // second 80 00. The length 4 is needed because the literal starts with a zero byte, where a
    // plain C string would end.
    EXPECT_EQ(pixel_data(pbm), std::string("\x00\x40\x80\x00", 4));
}

TEST(Pbm, HeaderMayCarryCommentsAndAnyWhitespace) {
    BitPicture picture;
    std::string error;
    // Comments and blank lines may stand between the numbers, but the newline after the height
    // ends the header; the next byte, 0xF0, is already pixels.
    ASSERT_TRUE(decode_pbm("P4 # drawn by hand\n 8\t# wide\n\n1\n\xF0", picture, error)) << error;
    EXPECT_TRUE(matches_pattern(picture.bits.data(), 8, 1, 0, 0, {"####...."}));
}

TEST(Pbm, PlainFilesGiveOneDigitAPixelWithAnySeparators) {
    BitPicture picture;
    std::string error;
    // Line ends in the data do not mark rows: the digits are simply counted off, 1 0 1 for the
    // first row and 0 1 1 for the second, although the last three are split by a comment.
    ASSERT_TRUE(decode_pbm("P1\n# a comment\n3 2\n1 0 1\n01# another\n1\n", picture, error))
        << error;
    EXPECT_TRUE(matches_pattern(picture.bits.data(), 3, 2, 0, 0, {"#.#", ".##"}));
}

// Leading zeros are part of a number, in both kinds of file.
TEST(Pbm, NumbersWithLeadingZerosAreNumbers) {
    BitPicture picture;
    std::string error;
    ASSERT_TRUE(decode_pbm("P4\n0000008 01\n\xF0", picture, error)) << error;
    EXPECT_TRUE(matches_pattern(picture.bits.data(), 8, 1, 0, 0, {"####...."}));
    // A number of 41 digits whose value is 2: a limit must apply to the value, not to the count of
    // digits.
    ASSERT_TRUE(decode_pbm("P1 " + std::string(40, '0') + "2 1 1 0", picture, error)) << error;
    EXPECT_TRUE(matches_pattern(picture.bits.data(), 2, 1, 0, 0, {"#."}));
}

// A reader with a smaller limit names its own limit, whatever the header asks for.
TEST(Pbm, AReaderWithASmallerLimitNamesIt) {
    BitPicture picture;
    std::string error;
    // The two widths are refused in different words: 4097 is repeated in the message as a size,
    // 20000 is reported as a bad header number. Both must name 4096, the limit passed in.
    EXPECT_FALSE(decode_pbm("P4\n4097 1\n", picture, error, 4096));
    EXPECT_EQ(error, "4097 x 1 pixels, more than 4096 on a side");
    EXPECT_FALSE(decode_pbm("P4\n20000 1\n", picture, error, 4096));
    EXPECT_EQ(error, "damaged PBM header: width and height must be whole numbers from 1 to 4096");
}

TEST(Pbm, MalformedFilesAreRefusedWithTheReason) {
    struct Case {
        // Built from a C literal, so the bytes end at the first zero; a case that needs a zero
        // byte must give its length.
        std::string bytes;
        // A part of the message, looked up with find, so the rest of the wording may change.
        const char* reason;
    };
    // The byte counts follow from whole bytes per row: 8 x 2 needs 1 * 2 = 2 bytes, and both one
    // and three are refused; 400 x 300 needs 50 * 300 = 15000.
    const Case cases[] = {
        {"", "does not start with P4"},
        {"P5\n8 1\n255\n\x01", "does not start with P4"},
        {"P1\n2 1\n1\n", "need as many digits 0 or 1, the file ends after 1"},
        {"P1\n2 1\n1 2\n", "digit 2 is another byte"},
        {"P1\n2 1\n1 0 1\n", "surplus data after the 2 pixels"},
        {"P1\n0 1\n", "width and height"},
        {"P4\n", "width and height"},
        {"P4\n8\n", "width and height"},
        {"P4\n0 5\n", "width and height"},
        {"P4\n-8 5\n", "width and height"},
        {"P4\n8 x\n", "width and height"},
        {"P4\n99999999999999999999 1\n", "width and height"},
        {"P4\n16385 1\n", "width and height"},
        {"P4\n8 2", "no whitespace after the height"},
        {"P4\n8 2\n\x01", "need 2 bytes of pixel data, the file has 1"},
        {"P4\n8 2\n\x01\x02\x03", "need 2 bytes of pixel data, the file has 3"},
        {"P4\n400 300\n", "need 15000 bytes"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(decode_error(c.bytes).find(c.reason), std::string::npos)
            << "input \"" << c.bytes << "\" gave: " << decode_error(c.bytes);
    }
}

// A width of 37 takes five bytes a row in the file, three bits of them padding, which must not
// come back as pixels.
TEST(Pbm, FilesReadBackAsWritten) {
    const std::string path = scratch_folder("pbm_files") + "/picture.pbm";
    const BitPicture picture = random_picture(37, 11, 5);
    std::string error;
    ASSERT_TRUE(write_pbm_file(path, picture, error)) << error;
    BitPicture read;
    ASSERT_TRUE(read_pbm_file(path, read, error)) << error;
    EXPECT_EQ(read, picture);
    EXPECT_FALSE(read_pbm_file(path + ".missing", read, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileAndNoTemporaryBehind) {
    const std::string folder = scratch_folder("replace_file");
    const std::string path = folder + "/frame.pbm";
    std::string error;
    ASSERT_TRUE(write_file_atomically(path, "old", error)) << error;
    const bool replaced = replace_file(
        path,
        [](const std::string& temporary) {
            // The stream is a temporary object, closed at the end of this statement, so the
            // partial text is on disk before the writer reports failure and there is a file for
            // replace_file to remove.
            std::ofstream(temporary) << "half a fi";
            return false;
        },
        error);
    EXPECT_FALSE(replaced);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // The writer was given another name than the target, so the old contents must still be there
    // whole.
    EXPECT_EQ(file_contents(path), "old");
    EXPECT_EQ(folder_entries(folder), std::vector<std::string>{"frame.pbm"});
}

// Renaming a finished file onto a device or a pipe would replace it: /dev/full would become
// a plain file. Such a target is refused and stays as it was.
TEST(ReplaceFile, ATargetThatIsNoRegularFileIsRefusedAndKept) {
    const std::string folder = scratch_folder("replace_pipe");
    const std::string path = folder + "/frame.png";
    // A pipe stands in for a device here, as making one needs no special rights.
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    std::string error;
    EXPECT_FALSE(write_file_atomically(path, "data", error));
    EXPECT_NE(error.find(path + ": it is not a regular file"), std::string::npos) << error;
    struct stat status {};
    // Checks the kind of the file, not just that the name exists: a rename would have left a
    // regular file under the same name.
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(folder_entries(folder), std::vector<std::string>{"frame.png"});
}

TEST(ReplaceFile, TheTemporaryNameKeepsTheExtension) {
    const std::string folder = scratch_folder("replace_extension");
    std::string seen;
    std::string error;
    ASSERT_TRUE(replace_file(
        folder + "/shot.png",
        [&seen](const std::string& temporary) {
            // The writer only notes the name and writes nothing; its return value alone decides
            // that it succeeded.
            seen = temporary;
            return true;
        },
        error));
    // "/.shot." is seven characters: the temporary is a hidden file in the target's own folder, so
    // the final rename stays within one file system.
    EXPECT_EQ(seen.compare(0, folder.size() + 7, folder + "/.shot."), 0) << seen;
    EXPECT_EQ(seen.substr(seen.size() - 4), ".png") << seen;
}

TEST(ReplaceFile, AMissingFolderIsAnErrorNamingThePath) {
    std::string error;
    EXPECT_FALSE(write_file_atomically("/nonexistent-folder/x.pbm", "data", error));
    EXPECT_NE(error.find("/nonexistent-folder/x.pbm"), std::string::npos) << error;
    // The folder exists, but the path ends in a slash and so names no file to write.
    EXPECT_FALSE(write_file_atomically(scratch_folder("trailing_slash") + "/", "data", error));
}

// A crafted pair: two pixels lost at (2, 1) and (9, 6), three gained around (5, 3).
struct CraftedPair : ::testing::Test {
    // The order of these two members matters: actual starts as a copy of expected, so expected
    // must be declared, and thus initialised, first.
    BitPicture expected = random_picture(20, 10, 7);
    BitPicture actual = expected;

    CraftedPair() {
        // Both sides are set at each place, since the random picture may hold either value there;
        // otherwise some of the five differences could vanish.
        expected.set(2, 1, true);
        actual.set(2, 1, false);
        expected.set(9, 6, true);
        actual.set(9, 6, false);
        for (const int32_t x : {4, 5, 6}) {
            expected.set(x, 3, false);
            actual.set(x, 3, true);
        }
    }
};

TEST_F(CraftedPair, DifferenceCountsAndBoundingBox) {
    // The edges are inclusive and come from the two lost pixels: (2, 1) gives left and top, (9, 6)
    // right and bottom. The three gained ones at y 3 lie inside and add only to the count.
    const PictureDifference difference = compare_pictures(expected, actual);
    EXPECT_EQ(difference.only_in_expected, 2);
    EXPECT_EQ(difference.only_in_actual, 3);
    EXPECT_EQ(difference.count(), 5);
    EXPECT_EQ(difference.left, 2);
    EXPECT_EQ(difference.right, 9);
    EXPECT_EQ(difference.top, 1);
    EXPECT_EQ(difference.bottom, 6);
    EXPECT_EQ(compare_pictures(expected, expected).count(), 0);
}

TEST_F(CraftedPair, TheMessageShowsTheBoxWithTheWrongPixelsMarked) {
    // Uses blank pictures in place of the random pair, so that every character of the message can
    // be written out by hand.
    BitPicture plain_expected(20, 10);
    BitPicture plain_actual(20, 10);
    plain_expected.set(2, 1, true);
    plain_expected.set(9, 6, true);
    plain_expected.set(3, 2, true);
    plain_actual.set(3, 2, true);
    plain_actual.set(5, 3, true);
    // The offsets 100 and 200 only shift the coordinates in the text: the box x 2 to 9, y 1 to 6
    // is reported as 102 to 109 and 201 to 206. Pixel (3, 2), lit in both, shows as '#' in the
    // box's second column.
    EXPECT_EQ(describe_difference(plain_expected, plain_actual, 100, 200),
              "3 pixels differ: 1 lit but expected dark ('+'), 2 dark but expected lit ('-'), "
              "all within x 102 to 109, y 201 to 206\n"
              "x = 102 at the first column\n"
              "-.......   y = 201\n"
              ".#......   y = 202\n"
              "...+....   y = 203\n"
              "........   y = 204\n"
              "........   y = 205\n"
              ".......-   y = 206\n");
}

TEST_F(CraftedPair, BufferAgainstPbmFile) {
    const std::string path = scratch_folder("crafted_pair") + "/expected.pbm";
    std::string error;
    ASSERT_TRUE(write_pbm_file(path, expected, error)) << error;
    EXPECT_TRUE(matches_pbm_file(expected.bits.data(), 20, 10, path));
    const ::testing::AssertionResult result = matches_pbm_file(actual.bits.data(), 20, 10, path);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("5 pixels differ"), std::string::npos) << message;
    EXPECT_NE(message.find("within x 2 to 9, y 1 to 6"), std::string::npos) << message;
    EXPECT_NE(message.find(path), std::string::npos) << message;
    // A height of 9 against a file of 10 rows is a failure in itself, as is a file that cannot be
    // read.
    EXPECT_FALSE(matches_pbm_file(actual.bits.data(), 20, 9, path));
    EXPECT_FALSE(matches_pbm_file(actual.bits.data(), 20, 10, path + ".missing"));
}

// LLR_UPDATE_PICTURES set for the lifetime of the guard.
struct UpdatePictures {
    // The environment belongs to the whole process, so the value reaches every comparison made
    // while the guard lives. The destructor also runs when an ASSERT leaves the test early, and it
    // removes the variable whatever it held before.
    explicit UpdatePictures(const char* value) { setenv(update_pictures_variable, value, 1); }
    ~UpdatePictures() { unsetenv(update_pictures_variable); }
};

TEST_F(CraftedPair, AFailureNamesTheCommandThatAcceptsTheDrawing) {
    const std::string path = scratch_folder("accept_command") + "/expected.pbm";
    std::string error;
    ASSERT_TRUE(write_pbm_file(path, expected, error)) << error;
    // Repeats this test's own suite and name, so renaming the test means changing this text too.
    const std::string filter =
        " --gtest_filter=CraftedPair.AFailureNamesTheCommandThatAcceptsTheDrawing";
    // A reference that differs and one that does not exist must both tell how to accept the
    // drawing.
    for (const std::string& reference : {path, path + ".missing"}) {
        // Copied into a string at once, because message() points into a result that is gone after
        // this statement.
        const std::string message =
            matches_pbm_file(actual.bits.data(), 20, 10, reference).message();
        EXPECT_NE(message.find("LLR_UPDATE_PICTURES=1 "), std::string::npos) << message;
        EXPECT_NE(message.find(filter), std::string::npos) << message;
        // The program it names, as the shell reads it, is this test program from where it runs.
        const std::string command = rest_of_line_after(message, "LLR_UPDATE_PICTURES=1 ");
        const std::string program = command.substr(0, command.find(" --gtest_filter"));
        // The program goes to the shell just as the message spells it, so any quoting is tried out
        // too. -ef compares the files themselves, not their paths. The process number is spelled
        // out because /proc/self would mean the child process there.
        EXPECT_EQ(run_command("test -x " + program + " && test " + program + " -ef /proc/" +
                              std::to_string(getpid()) + "/exe")
                      .status,
                  0)
            << message;
    }
}

TEST_F(CraftedPair, UpdatingWritesTheDrawingOverTheReferenceOrCreatesIt) {
    const std::string folder = scratch_folder("update_pictures");
    std::string error;
    ASSERT_TRUE(write_pbm_file(folder + "/old.pbm", expected, error)) << error;
    {
        // Lives only to the end of this block, so the files are read back and checked with the
        // variable unset.
        const UpdatePictures update("1");
        // An update counts as a pass, both over a reference that differs and where none existed.
        EXPECT_TRUE(matches_pbm_file(actual.bits.data(), 20, 10, folder + "/old.pbm"));
        EXPECT_TRUE(matches_pbm_file(actual.bits.data(), 20, 10, folder + "/new.pbm"));
    }
    for (const char* name : {"/old.pbm", "/new.pbm"}) {
        BitPicture written;
        ASSERT_TRUE(read_pbm_file(folder + name, written, error)) << error;
        EXPECT_EQ(written, actual) << name;
    }
    EXPECT_EQ(folder_entries(folder).size(), 2u) << "a temporary file was left behind";
    // Any other value is refused with a message of its own, not taken as a yes or ignored.
    const UpdatePictures wrong("yes");
    const ::testing::AssertionResult refused =
        matches_pbm_file(expected.bits.data(), 20, 10, folder + "/old.pbm");
    EXPECT_FALSE(refused);
    EXPECT_STREQ(refused.message(),
                 "LLR_UPDATE_PICTURES=yes: it must be 1 (rewrite the reference) or 0");
}

TEST(MatchesPattern, LargePatternsReportOnlyTheDifferingRegion) {
    Canvas canvas(100, 60);
    canvas.renderer.draw_line(0, 0, 99, 0, true);
    Picture expected = canvas.region(0, 0, 100, 60);
    // Row first, then column: this is pixel (70, 50), far from the line on row 0, so the
    // difference is a box of a single pixel.
    expected[50][70] = '#';
    const ::testing::AssertionResult result = matches_pattern(canvas.renderer, 0, 0, expected);
    ASSERT_FALSE(result);
    EXPECT_EQ(std::string(result.message()),
              "1 pixel differs: 0 lit but expected dark ('+'), 1 dark but expected lit ('-'), "
              "all within x 70 to 70, y 50 to 50\n"
              "x = 70 at the first column\n"
              "-   y = 50\n");
}

TEST(MatchesPattern, HugeRegionsAreCutInTheMessage) {
    const BitPicture dark(400, 300);
    BitPicture full(400, 300);
    // 400 x 300 pixels fill 15000 bytes exactly, so setting whole bytes lights each of the 120000
    // pixels and no spare bits.
    for (uint8_t& byte : full.bits) {
        byte = 0xFF;
    }
    const std::string message = describe_difference(dark, full);
    EXPECT_NE(message.find("120000 pixels differ"), std::string::npos);
    EXPECT_NE(message.find("(showing x 0 to 119, y 0 to 59)"), std::string::npos) << message;
    // The cut keeps 120 columns and 60 rows, so row 59 is the last one printed.
    EXPECT_EQ(message.find("y = 60"), std::string::npos);
}

TEST(DifferencePicture, ColoursTellTheFourKindsOfPixelApart) {
    // Four pixels, one for each kind; in file order they are (0, 0) dark in both, (1, 0), (0, 1)
    // and (1, 1).
    BitPicture expected(2, 2);
    BitPicture actual(2, 2);
    expected.set(1, 0, true);  // unchanged lit
    actual.set(1, 0, true);
    expected.set(0, 1, true);  // only in expected
    actual.set(1, 1, true);    // only in actual
    const std::string ppm = encode_difference_ppm(expected, actual);
    ASSERT_EQ(ppm.compare(0, 11, "P6\n2 2\n255\n"), 0);
    auto colour_at = [&ppm](int pixel) {
        // The header is 11 bytes and each pixel three, so pixel 2, at (0, 1), starts at 17. Read
        // as unsigned, because a plain char may be signed and would turn 255 into -1.
        const auto* p = reinterpret_cast<const uint8_t*>(ppm.data() + 11 + 3 * pixel);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Listed in the order of the pixels in the file, as the loop uses one index for both.
    const PixelChange kinds[] = {PixelChange::unchanged_dark, PixelChange::unchanged_lit,
                                 PixelChange::only_in_expected, PixelChange::only_in_actual};
    for (int pixel = 0; pixel < 4; ++pixel) {
        const Rgb c = difference_colour(kinds[pixel]);
        EXPECT_EQ(colour_at(pixel), (std::vector<int>{c.red, c.green, c.blue})) << pixel;
    }
    // The loop above would pass even if two kinds shared a colour, since both sides come from the
    // same choice of colours; these compare neighbouring kinds directly.
    EXPECT_NE(colour_at(0), colour_at(1));
    EXPECT_NE(colour_at(1), colour_at(2));
    EXPECT_NE(colour_at(2), colour_at(3));
}

}  // namespace
