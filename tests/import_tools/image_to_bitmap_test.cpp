// What image-to-bitmap writes holds the pixels of the picture it read, in either bit order,
// and every way a picture can be wrong is one line and an exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "converted_pictures.h"
#include "pixel_pattern.h"
#include "png_file.h"
#include "scratch_files.h"

namespace {

// Rows padded to whole bytes, in the order the header says.
BitPicture picture_of_rows(const uint8_t* rows, int32_t width, int32_t height, bool lsb_first) {
    BitPicture picture(width, height);
    // A row takes whole bytes, so a picture 13 pixels wide uses (13 + 7) / 8 = 2 bytes a row and
    // the last 3 bits are padding that the loops below do not read.
    const int32_t row_bytes = (width + 7) / 8;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t byte = rows[y * row_bytes + x / 8];
            // Column 9 lies in the second byte of its row. With the most significant bit first it
            // is bit 7 - 1 = 6 of that byte, with the least significant first it is bit 1.
            picture.set(x, y, (byte >> (lsb_first ? x % 8 : 7 - x % 8)) & 1);
        }
    }
    return picture;
}

// The array drawn by the library at an unaligned column lights the reference's pixels there.
bool draws_as(const ConvertedPicture& converted, const BitPicture& reference) {
    constexpr int32_t left = 3;
    constexpr int32_t top = 1;
    // The canvas keeps 3 spare columns on the left, 2 on the right and a spare row above and
    // below. Since whole canvases are compared, a pixel drawn outside the picture's rectangle
    // fails the check too, padding bits drawn as pixels among them.
    BitPicture drawn(reference.width + left + 2, reference.height + top + 1);
    BitPicture expected(drawn.width, drawn.height);
    LowLevelRenderer renderer(drawn.bits.data(), drawn.width, drawn.height);
    // The two drawing calls read opposite bit orders, so the flag must pick the call that fits the
    // array. The wrong one would mirror the pixels within each byte.
    if (converted.lsb_first) {
        renderer.draw_xbm(left, top, converted.bits, converted.width, converted.height, true);
    } else {
        renderer.draw_bitmap(left, top, converted.bits, converted.width, converted.height, true);
    }
    // The expected canvas is filled from the reference alone, pixel by pixel through set, so it
    // shares no drawing code with the renderer under test.
    for (int32_t y = 0; y < reference.height; ++y) {
        for (int32_t x = 0; x < reference.width; ++x) {
            expected.set(left + x, top + y, reference.lit(x, y));
        }
    }
    return drawn == expected;
}

// Each array is checked in two independent ways: decoded bit by bit by picture_of_rows, then drawn
// by the library through draws_as. If only the second fails, the drawing is the place to look, not
// the converter.
TEST(ImageToBitmap, CompiledArraysHoldThePicturesTheyCameFrom) {
    // The exact count keeps the loop from passing with nothing to check. Adding or removing a
    // converted picture means changing this number as well.
    ASSERT_EQ(converted_pictures.size(), 8u);
    for (const ConvertedPicture& converted : converted_pictures) {
        BitPicture reference;
        std::string error;
        ASSERT_TRUE(read_pbm_file(converted.reference, reference, error)) << error;
        EXPECT_EQ(converted.width, reference.width) << converted.input;
        EXPECT_EQ(converted.height, reference.height) << converted.input;
        // For a reference of 13 x 7 pixels this asks for 2 * 7 = 14 bytes, so a missing row or a
        // trailing extra byte is caught even where the pixels agree.
        EXPECT_EQ(converted.size,
                  static_cast<size_t>((reference.width + 7) / 8 * reference.height));
        const BitPicture picture =
            picture_of_rows(converted.bits, converted.width, converted.height, converted.lsb_first);
        EXPECT_TRUE(matches_picture(picture.bits.data(), picture.width, picture.height, reference))
            << converted.input << (converted.lsb_first ? " in the XBM order" : "");
        EXPECT_TRUE(draws_as(converted, reference)) << converted.input;
    }
}

std::string scratch_folder(const std::string& name) {
    // The tests that write files each pass a name of their own, so one test's files cannot upset
    // another's check of what its folder holds.
    return fresh_folder(std::string(SCRATCH_DIR) + "/image_to_bitmap_scratch", name);
}

ToolRun run_converter(const std::vector<std::string>& arguments) {
    return run_tool(IMAGE_TO_BITMAP, arguments, SCRATCH_DIR);
}

// The picture of a header that image-to-bitmap printed, read back from its text.
BitPicture picture_of_header(const std::string& header, bool lsb_first) {
    // Finds the first "_width = " or "_height = " and lets stoi read the digits after it, stopping
    // at the semicolon. The 3 skips " = ". A missing constant gives 0, which the size check below
    // turns into an empty picture if there are any bytes.
    const auto constant = [&header](const std::string& suffix) {
        const size_t at = header.find(suffix + " = ");
        return at == std::string::npos ? 0 : std::stoi(header.substr(at + suffix.size() + 3));
    };
    std::vector<uint8_t> bytes;
    const size_t end = header.find("};");
    // The search stops at the brace that closes the array. When no "0x" is left, find returns
    // npos, which is not below end, so that ends the loop as well. Stepping 2 past a match keeps
    // it from being found again.
    for (size_t at = header.find("_bits[] = {"); (at = header.find("0x", at)) < end; at += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(header.substr(at + 2, 2), nullptr, 16)));
    }
    const int32_t width = constant("_width");
    const int32_t height = constant("_height");
    // picture_of_rows trusts the sizes it is given, so a byte count that disagrees with them must
    // be stopped here or it would read past the vector. The empty picture returned then fails the
    // caller's comparison.
    if (bytes.size() != static_cast<size_t>((width + 7) / 8 * height)) {
        return BitPicture();
    }
    return picture_of_rows(bytes.data(), width, height, lsb_first);
}

// Opaque black, grey 127 and 128, white, and black made transparent; then black at half
// alpha (127 over white), red (76), green (150), blue (29) and a transparent light grey.
std::string write_grey_test_png(const std::string& folder) {
    // Written below as 5 x 2 pixels, four bytes each. Over white the top row has the greys 0, 127,
    // 128, 255, 255 and the bottom row 127, 76, 150, 29, 255; the patterns expected by the tests
    // using this picture follow from these ten values.
    const std::vector<uint8_t> rgba = {
        0, 0, 0, 255, 127, 127, 127, 255, 128, 128, 128, 255, 255, 255, 255, 255, 0,   0,   0,   0,
        0, 0, 0, 128, 255, 0,   0,   255, 0,   255, 0,   255, 0,   0,   255, 255, 200, 200, 200, 0,
    };
    const std::string path = folder + "/greys.png";
    std::string error;
    EXPECT_TRUE(write_png_file(path, rgba, 5, 2, error)) << error;
    return path;
}

TEST(ImageToBitmap, PngPixelsAreLitBelowTheThresholdOverWhite) {
    const std::string png = write_grey_test_png(scratch_folder("greys"));
    struct Case {
        std::vector<std::string> options;
        Picture expected;
    };
    // A pixel is lit when its grey is below the threshold. At 128 the greys 127 are lit and 128 is
    // not; at 127 the two 127s go dark as well. 0 lights nothing, and 256 is needed to light
    // white, as 255 is not below 255. The first two cases expect the same picture, which fixes the
    // default at 128.
    const Case cases[] = {
        {{}, {"##...", "##.#."}},
        {{"--threshold", "128"}, {"##...", "##.#."}},
        {{"--threshold", "127"}, {"#....", ".#.#."}},
        {{"--threshold", "200"}, {"###..", "####."}},
        {{"--threshold", "0"}, {".....", "....."}},
        {{"--threshold", "256"}, {"#####", "#####"}},
        {{"--invert"}, {"..###", "..#.#"}},
        {{"--invert", "--lsb-first"}, {"..###", "..#.#"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.options;
        arguments.push_back(png);
        const ToolRun run = run_converter(arguments);
        ASSERT_EQ(run.status, 0) << run.errors;
        // The text is decoded in the order the options asked for. The two --invert cases therefore
        // expect the same pixels although their bytes differ.
        const bool lsb_first =
            std::find(c.options.begin(), c.options.end(), "--lsb-first") != c.options.end();
        const BitPicture picture = picture_of_header(run.output, lsb_first);
        EXPECT_TRUE(
            matches_pattern(picture.bits.data(), picture.width, picture.height, 0, 0, c.expected))
            << ::testing::PrintToString(c.options);
    }
}

TEST(ImageToBitmap, HeaderNeedsOnlyCstdintAndShowsTheRows) {
    const ToolRun run = run_converter({ICONS_DIR "/battery.pbm"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // 0xff, 0xf0 is twelve lit pixels, one unlit and three padding bits; the comment beside it
    // shows 13 characters, so padding is left out of the drawing. In the next row 0x80 is column 0
    // and 0x10 is column 11.
    EXPECT_NE(run.output.find("#pragma once\n\n#include <cstdint>\n\n"
                              "constexpr int32_t battery_width = 13;\n"
                              "constexpr int32_t battery_height = 7;\n"
                              "constexpr uint8_t battery_bits[] = {\n"
                              "    0xff, 0xf0,  // ############.\n"
                              "    0x80, 0x10,  // #..........#.\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '#'), 2 + 12 + 2 * 2 + 3 * 9 + 12);
    // The name given takes the place of the one derived from the file, which would have been
    // battery.
    const ToolRun named = run_converter({"--name", "icon_battery", ICONS_DIR "/battery.xbm"});
    EXPECT_NE(named.output.find("constexpr uint8_t icon_battery_bits[] = {"), std::string::npos);
}

TEST(ImageToBitmap, HelpExplainsEveryOption) {
    const ToolRun run = run_converter({"--help"});
    EXPECT_EQ(run.status, 0);
    // The last two strings are not options: the help must also tell the background that
    // transparent pixels are laid over and the largest side accepted.
    for (const char* option : {"usage: image-to-bitmap", "--name NAME", "--threshold N", "--invert",
                               "--lsb-first", "--output FILE", "over white", "4096"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
}

TEST(ImageToBitmap, WritesTheOutputFileWhole) {
    const std::string folder = scratch_folder("output");
    const ToolRun run =
        run_converter({"--output", folder + "/signal.h", ICONS_DIR "/signal_bars.pbm"});
    EXPECT_EQ(run.status, 0) << run.errors;
    // The file must equal, byte for byte, what a run without --output prints, so the two ways of
    // writing cannot drift apart.
    EXPECT_EQ(file_contents(folder + "/signal.h"),
              run_converter({ICONS_DIR "/signal_bars.pbm"}).output);
    // The folder may hold nothing but the result, so a temporary file left beside it would fail
    // here.
    EXPECT_EQ(folder_entries(folder), std::vector<std::string>{"signal.h"});
}

struct BadInput {
    const char* what;
    std::string contents;  // the file given to the tool, written into the scratch folder
    int status;
    std::string message;  // found in the one line on standard error
};

std::string xbm(const std::string& declaration, const std::string& bytes) {
    return "#define dot_width 3\n#define dot_height 2\n" + declaration + " = {\n" + bytes;
}

// With the signature intact the file counts as a PNG, so the tool must call it damaged and not an
// unsupported format.
const std::string good_png_start = "\x89PNG\r\n\x1a\n";

TEST(ImageToBitmap, EachBadPictureIsOneLineAndNoFile) {
    const std::string folder = scratch_folder("bad_pictures");
    std::string error;
    std::string wide_png;
    // One pixel past the limit of 4096, at four bytes a pixel. The file is read back into a string
    // because the loop below writes each case from memory.
    ASSERT_TRUE(
        write_png_file(folder + "/wide.png", std::vector<uint8_t>(4097 * 4, 0), 4097, 1, error));
    ASSERT_TRUE(read_file(folder + "/wide.png", wide_png, error));
    std::string small_png;
    ASSERT_TRUE(write_png_file(folder + "/small.png", std::vector<uint8_t>(20 * 20 * 4, 90), 20, 20,
                               error));
    ASSERT_TRUE(read_file(folder + "/small.png", small_png, error));
    const std::string declaration = "static unsigned char dot_bits[]";
    // The XBM that is 5000 wide has no array at all, yet the width is what must be reported: sizes
    // are judged before bytes are looked for. The PBM that is too wide does carry its full row,
    // (4097 + 7) / 8 = 513 bytes, so that its width is the only thing wrong with it.
    const BadInput cases[] = {
        {"another format", "GIF89a\x01\x00\x01\x00", 1, "unsupported format: not a PNG, PBM"},
        {"a grey PGM", "P5\n1 1\n255\n\x10", 1, "unsupported format"},
        {"an empty file", "", 1, "unsupported format"},
        {"a PNG cut short", small_png.substr(0, small_png.size() / 2), 1,
         "damaged.png: damaged PNG ("},
        {"a PNG of nothing but its signature", good_png_start, 1, "damaged.png: damaged PNG ("},
        {"a PBM short of pixels", "P4\n8 2\n\x01", 1, "need 2 bytes of pixel data, the file has 1"},
        {"a plain PBM with a stray byte", "P1\n2 1\n1 x\n", 1, "digit 2 is another byte"},
        {"a PBM too wide", "P4\n4097 1\n" + std::string(513, '\0'), 1,
         "4097 x 1 pixels, more than 4096 on a side"},
        {"a PNG too wide", wide_png, 1, "4097 x 1 pixels, more than 4096 on a side"},
        {"an XBM too wide", "#define a_width 5000\n#define a_height 1\n", 1,
         "damaged XBM: line 1: the width is 5000 pixels, more than 4096 on a side"},
        {"an XBM with no pixels", "#define a_width 0\n", 1, "line 1: the width must be at least 1"},
        {"an XBM whose names differ", "#define a_width 3\n#define b_height 2\n", 1,
         "line 2: expected a_height, found \"b_height\""},
        {"an XBM without its height", "#define a_width 3\nstatic char a_bits[] = {0x01};", 1,
         "line 2: expected \"#define\", found \"static\""},
        {"an XBM of 16-bit words", xbm("static unsigned short dot_bits[]", "0x01, 0x02 };"), 1,
         "16-bit words"},
        {"an XBM array of another name", xbm("static char dots_bits[]", "0x01, 0x02 };"), 1,
         "expected \"dot_bits\", found \"dots_bits\""},
        {"an XBM byte above 0xff", xbm(declaration, "0x01, 0x102 };"), 1,
         "line 4: 0x102 is more than a byte"},
        {"an XBM byte that is not a number", xbm(declaration, "0x01, 0xg2 };"), 1,
         "line 4: expected a byte or \"}\", found 0xg2"},
        {"an XBM short of bytes", xbm(declaration, "0x01 };"), 1,
         "3 x 2 pixels take 2 bytes, the list has 1"},
        {"an XBM with a byte too many", xbm(declaration, "0x01, 0x02, 0x03 };"), 1,
         "more than the 2 bytes that 3 x 2 pixels take"},
        {"an XBM counting wrong", xbm("static char dot_bits[3]", "0x01, 0x02 };"), 1,
         "line 3: the array is declared with 3 bytes, the picture has 2"},
        {"an XBM without its semicolon", xbm(declaration, "0x01, 0x02 }"), 1,
         "expected \";\", found the end of the file"},
        {"an XBM with text after it", xbm(declaration, "0x01, 0x02 };\nint x;"), 1,
         "line 5: nothing may follow the closing \";\", found \"int\""},
        {"an XBM with an open comment", xbm(declaration, "0x01, 0x02 }; /* open"), 1,
         "an unterminated comment"},
        {"an XBM cut off", xbm(declaration, "0x01,"), 1, "found the end of the file"},
    };
    for (const BadInput& c : cases) {
        // PBM and XBM contents go under the .png name too, so these cases also show that the
        // format is told from the contents and not from the extension.
        const std::string input = folder + "/damaged.png";
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the tool starts. Opening it again truncates what the previous case wrote.
        std::ofstream(input, std::ios::binary) << c.contents;
        const ToolRun run = run_converter({"--output", folder + "/out.h", input});
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.what << ": " << run.errors;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the tool's name.
        EXPECT_EQ(run.errors.rfind("image-to-bitmap: ", 0), 0u) << c.what << ": " << run.errors;
        // Exactly one newline means one line, properly ended.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.what;
        EXPECT_TRUE(run.output.empty()) << c.what;
        // The cases share one output path, so a file left behind by one of them would make the
        // later ones fail as well.
        EXPECT_FALSE(std::ifstream(folder + "/out.h").good()) << c.what;
    }
}

// The message leaves out the tool's name and the final newline, which the loop adds before
// comparing.
struct BadRun {
    std::vector<std::string> arguments;
    int status;
    std::string message;  // the whole of standard error
};

TEST(ImageToBitmap, WrongUsageAndUnreadableOrUnwritableFilesAreOneLine) {
    const std::string folder = scratch_folder("bad_runs");
    const std::string icon = ICONS_DIR "/battery.pbm";
    // Status 2 is for arguments that are wrong in themselves, status 1 for trouble with a file. A
    // threshold given for a PBM is 1, because only reading the picture shows that it does not
    // apply. The name class is refused as a keyword, and a__b because C++ reserves names with two
    // underscores in a row. /dev/zero has no end, so it must be refused by its type before it is
    // read.
    const BadRun cases[] = {
        {{}, 2, "no picture given (see --help)"},
        {{icon, icon}, 2, "one picture at a time (see --help)"},
        {{"--colour", icon}, 2, "unknown option, or one without its value: --colour (see --help)"},
        {{icon, "--name"}, 2, "unknown option, or one without its value: --name (see --help)"},
        {{"--name", "2fast", icon}, 2, "--name takes a C++ identifier: 2fast"},
        {{"--name", "class", icon}, 2, "--name takes a C++ identifier: class"},
        {{"--name", "wifi-on", icon}, 2, "--name takes a C++ identifier: wifi-on"},
        {{"--name", "a__b", icon}, 2, "--name takes a C++ identifier: a__b"},
        {{"--threshold", "257", icon}, 2, "--threshold takes a whole number from 0 to 256: 257"},
        {{"--threshold", "12x", icon}, 2, "--threshold takes a whole number from 0 to 256: 12x"},
        {{"--threshold", "100", icon},
         1,
         icon + ": --threshold is for PNG pictures; this one has one bit a pixel"},
        {{"/nonexistent/icon.png"},
         1,
         "cannot open /nonexistent/icon.png: No such file or directory"},
        {{ICONS_DIR}, 1, std::string("cannot read ") + ICONS_DIR + ": it is a folder"},
        {{"/dev/zero"}, 1, "cannot read /dev/zero: it is not a regular file"},
        {{"--output", folder + "/missing/icon.h", icon},
         1,
         "cannot write " + folder + "/missing/icon.h: No such file or directory"},
        {{"--output", folder, icon}, 1, "cannot write " + folder + ": it is a folder"},
    };
    for (const BadRun& c : cases) {
        const ToolRun run = run_converter(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_EQ(run.errors, "image-to-bitmap: " + c.message + "\n");
        EXPECT_TRUE(run.output.empty()) << c.message;
    }
    // Two of the cases aim --output into or at this folder, so finding it empty shows that the
    // failed runs left nothing there.
    EXPECT_TRUE(folder_entries(folder).empty());
}

// "-" is standard input, whether a pipe or a file; a pipe named by its path is refused, as
// reading it could wait for ever.
TEST(ImageToBitmap, ReadsStandardInputByDashAndRefusesANamedPipe) {
    const std::string icon = ICONS_DIR "/battery.pbm";
    // The name is given here as in the commands below, since input from "-" would otherwise be
    // named stdin and the bodies would differ.
    const std::string from_file = run_converter({"--name", "battery", icon}).output;
    // The first line names the source, which differs between a file and standard input, so the
    // comparison starts at the first newline.
    const std::string body = from_file.substr(from_file.find('\n'));
    // Redirection and pipes need a shell, so the tool's path and the picture's are quoted for it.
    const std::string tool = shell_quoted(IMAGE_TO_BITMAP);
    for (const std::string& command :
         {tool + " --name battery - < " + shell_quoted(icon),
          "cat " + shell_quoted(icon) + " | " + tool + " --name battery -"}) {
        const CommandRun run = run_command(command);
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.output.rfind("// Written by image-to-bitmap from standard input: 13 x 7", 0),
                  0u)
            << run.output;
        EXPECT_EQ(run.output.substr(run.output.find('\n')), body);
    }
    // Without --name there is no file name to derive one from, so the arrays are called stdin.
    EXPECT_NE(run_command(tool + " - < " + shell_quoted(icon)).output.find("stdin_bits[]"),
              std::string::npos);
    const std::string fifo = scratch_folder("fifo") + "/icon.pbm";
    // Nothing opens this pipe for writing. A tool that opened it for an ordinary blocking read
    // would hang the test, so it has to look at the file's type first.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const ToolRun run = run_converter({fifo});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "image-to-bitmap: cannot read " + fifo + ": it is a pipe, not a regular file\n");
}

// A name taken from the file is repaired, unlike one given with --name, which is refused: the
// hyphen of wifi-on becomes an underscore, and 8ball gets a prefix because an identifier cannot
// start with a digit.
TEST(ImageToBitmap, NamesTheArraysAfterTheFile) {
    const std::string folder = scratch_folder("names");
    // "P1 1 1 1" is a complete plain PBM: the format, a width and height of 1, and one lit pixel.
    std::ofstream(folder + "/wifi-on.pbm") << "P1 1 1 1";
    std::ofstream(folder + "/8ball.pbm") << "P1 1 1 1";
    EXPECT_NE(run_converter({folder + "/wifi-on.pbm"}).output.find("wifi_on_bits[]"),
              std::string::npos);
    EXPECT_NE(run_converter({folder + "/8ball.pbm"}).output.find("image_8ball_bits[]"),
              std::string::npos);
}

}  // namespace

namespace {

// A flat grey PNG of the size given.
std::string write_flat_png(const std::string& folder, const std::string& file, int32_t width,
                           int32_t height, uint8_t grey) {
    std::vector<uint8_t> rgba;
    for (int32_t i = 0; i < width * height; ++i) {
        // Alpha 255 keeps the grey as it is; a lower value would mix it with the white background.
        rgba.insert(rgba.end(), {grey, grey, grey, 255});
    }
    const std::string path = folder + "/" + file;
    std::string error;
    EXPECT_TRUE(write_png_file(path, rgba, width, height, error)) << error;
    return path;
}

// A left-to-right gradient from black to white, the same in every row.
std::string write_gradient_png(const std::string& folder, int32_t width, int32_t height) {
    std::vector<uint8_t> rgba;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Dividing by width - 1 puts exactly 0 in the first column and 255 in the last, so the
            // width must be at least 2. For 64 columns, column 32 gets 32 * 255 / 63 = 129.
            const uint8_t grey = static_cast<uint8_t>(x * 255 / (width - 1));
            rgba.insert(rgba.end(), {grey, grey, grey, 255});
        }
    }
    const std::string path = folder + "/gradient.png";
    std::string error;
    EXPECT_TRUE(write_png_file(path, rgba, width, height, error)) << error;
    return path;
}

// Runs the tool and reads back the picture it wrote. The output must be the last argument, as its
// path is taken from there: the 9 characters of "--output=" are cut off, and a bare path is used
// as it stands. The callers give names ending in .pbm, for which the tool writes a PBM and not a
// header.
BitPicture pbm_written(const std::vector<std::string>& arguments) {
    const ToolRun run = run_converter(arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    BitPicture picture;
    std::string error;
    EXPECT_TRUE(read_pbm_file(
        arguments.back().substr(arguments.back().find("--output=") == 0 ? 9 : 0), picture, error))
        << error;
    return picture;
}

TEST(ImageToBitmapDither, OrderedDitherLightsWhereTheBayerMatrixSaysAndDiffusionKeepsTheMean) {
    const std::string folder = scratch_folder("dither");
    // Grey 100 against 16 M + 8: lit where the matrix entry is 6 or more.
    const std::string grey = write_flat_png(folder, "grey100.png", 8, 4, 100);
    const BitPicture ordered =
        pbm_written({"--dither", "ordered", grey, "--output=" + folder + "/ordered.pbm"});
    // Entry 5 gives the limit 16 * 5 + 8 = 88, and 100 is not below it; entry 6 gives 104, so that
    // pixel is lit. The picture is two matrices wide, so the second half of each row repeating the
    // first shows that the matrix is tiled.
    EXPECT_TRUE(matches_pattern(ordered.bits.data(), ordered.width, ordered.height, 0, 0,
                                {
                                    // Matrix rows 0 8 2 10 / 12 4 14 6 / 3 11 1 9 / 15 7 13 5.
                                    ".#.#.#.#",
                                    "#.###.##",
                                    ".#.#.#.#",
                                    "###.###.",
                                }));
    // Floyd-Steinberg on two pixels of grey 100: the first is lit (100 < 128) and hands 7/16
    // of its error, 43.75, to the second, which at 143.75 is not.
    const std::string pair = write_flat_png(folder, "pair.png", 2, 1, 100);
    const BitPicture diffused =
        pbm_written({"--dither", "floyd-steinberg", pair, "--output=" + folder + "/pair.pbm"});
    EXPECT_TRUE(matches_pattern(diffused.bits.data(), 2, 1, 0, 0, {"#."}));

    // Over a gradient every dither lights about as many pixels of a column as it is dark,
    // where a threshold lights all of the dark half and none of the light one.
    const std::string gradient = write_gradient_png(folder, 64, 64);
    // The three dithers write the same file in turn; pbm_written reads each result before the next
    // run replaces it.
    for (const char* dither : {"floyd-steinberg", "atkinson", "ordered"}) {
        const BitPicture picture =
            pbm_written({"--dither", dither, gradient, "--output=" + folder + "/gradient.pbm"});
        // Each band is 16 columns of 64 pixels, 1024 in all, with 7.5 as the mean column offset.
        // The first band should light about 902, the second 642, the third 382 and the last 122,
        // give or take 154. A plain threshold would light 1024 and 0 in the middle two, far
        // outside that, so those bands are what tells a dither from it.
        for (int32_t band = 0; band < 4; ++band) {
            int32_t lit = 0;
            for (int32_t x = band * 16; x < band * 16 + 16; ++x) {
                for (int32_t y = 0; y < 64; ++y) {
                    lit += picture.lit(x, y) ? 1 : 0;
                }
            }
            // The band's darkness: 1 - its mean grey / 255, for 16 x 64 pixels.
            const double expected = (1.0 - (band * 16 + 7.5) / 63.0) * 16 * 64;
            // Atkinson spreads only three quarters of the error, so its mid tones drift most.
            EXPECT_NEAR(lit, expected, 0.15 * 16 * 64) << dither << " band " << band;
        }
    }
}

TEST(ImageToBitmapPanel, FormatsRotationAndMirrorAndBinaryPbmOutput) {
    const std::string folder = scratch_folder("panel");
    const std::string png = write_grey_test_png(folder);  // "##..." over "##.#."
    // Pages: one page of two rows; column 0 has both (03), column 3 only row 1 (02).
    ToolRun run = run_converter({"--format", "pages", png});
    ASSERT_EQ(run.status, 0) << run.errors;
    // Each byte is one column of eight rows with the top row in bit 0, so a pixel lit only in row
    // 1 gives 0x02.
    EXPECT_NE(run.output.find("0x03, 0x03, 0x00, 0x02, 0x00,  // page 0"), std::string::npos)
        << run.output;
    // In this format the height is what gets rounded up to whole bytes: 5 * ((2 + 7) / 8) = 5
    // bytes, where the row formats would take 2.
    EXPECT_NE(run.output.find("sizeof(greys_bits) == greys_width * ((greys_height + 7) / 8)"),
              std::string::npos);
    // Turned a quarter clockwise: 2 x 5, the bottom row read left to right is the left column.
    const BitPicture turned =
        pbm_written({"--rotate", "90", png, "--output=" + folder + "/turned.pbm"});
    // Column 3, lit only in the bottom row, becomes row 3 with the bottom pixel first: "#.". A
    // turn the other way would start with the empty right-hand column, so the direction is checked
    // too.
    EXPECT_TRUE(matches_pattern(turned.bits.data(), turned.width, turned.height, 0, 0,
                                {"##", "##", "..", "#.", ".."}));
    const BitPicture mirrored =
        pbm_written({"--mirror", "x", png, "--output=" + folder + "/mirrored.pbm"});
    // Mirroring in x swaps left and right and keeps the rows in place.
    EXPECT_TRUE(matches_pattern(mirrored.bits.data(), mirrored.width, mirrored.height, 0, 0,
                                {"...##", ".#.##"}));
    // The PBM is binary: P4, its sizes, then the rows.
    const std::string pbm = file_contents(folder + "/mirrored.pbm");
    // The length 9 is 3 bytes for "P4\n", 4 for the sizes and 2 rows. "...##" padded with three
    // zeros is 00011000, or 0x18, and ".#.##" is 01011000, or 0x58.
    EXPECT_EQ(pbm, std::string("P4\n5 2\n\x18\x58", 9));
    // Header sizes are those of the turned picture.
    run = run_converter({"--rotate", "270", "--format", "rows-lsb", png});
    EXPECT_NE(run.output.find("greys_width = 2;"), std::string::npos);
    EXPECT_NE(run.output.find("greys_height = 5;"), std::string::npos);
}

TEST(ImageToBitmapPanel, OptionsThatDoNotFitAreOneLine) {
    const std::string folder = scratch_folder("panel_usage");
    const std::string png = write_grey_test_png(folder);
    // The first four give a value the option does not know. The others clash: ordered dither takes
    // its limits from the matrix, so a threshold has no place; a binary PBM has a fixed layout, so
    // neither pages nor a bit order can be chosen for it; and a picture of one bit a pixel has no
    // greys to dither.
    const std::vector<std::vector<std::string>> cases = {
        {"--format", "columns", png},
        {"--rotate", "45", png},
        {"--mirror", "xy", png},
        {"--dither", "noise", png},
        {"--dither", "ordered", "--threshold", "100", png},
        {"--format", "pages", png, "--output=" + folder + "/out.pbm"},
        {"--lsb-first", png, "--output=" + folder + "/out.pbm"},
        {"--dither", "atkinson", ICONS_DIR "/battery.pbm"},
    };
    for (const auto& arguments : cases) {
        const ToolRun run = run_converter(arguments);
        // Either failing status will do here; the test asks only for a failure told in one line.
        EXPECT_NE(run.status, 0) << ::testing::PrintToString(arguments);
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
    // Two of the cases name this file as their output, and access failing shows that neither
    // created it.
    EXPECT_NE(access((folder + "/out.pbm").c_str(), F_OK), 0);
}

}  // namespace
