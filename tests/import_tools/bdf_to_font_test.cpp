// What bdf-to-font writes compiles into a table whose glyphs are the font's bitmaps placed by
// their offsets, and a font that is damaged or too large is one line and an exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "font_sketch.h"
#include "pixel_pattern.h"
#include "scratch_files.h"

namespace {

struct ExpectedGlyph {
    char code;
    Picture cell;
};

// tests/data/fonts/sketch.bdf, drawn by hand: its descent is 2, so the baseline lies above
// row 6 of the cell and a glyph's origin is the bottom-left corner of row 5.
const ExpectedGlyph sketch_glyphs[] = {
    {' ', {"......", "......", "......", "......", "......", "......", "......", "......"}},
    // BBX 1 2 1 4: one column to the right, four rows up.
    {'\'', {".#....", ".#....", "......", "......", "......", "......", "......", "......"}},
    // BBX 3 1 1 2
    {'-', {"......", "......", "......", ".###..", "......", "......", "......", "......"}},
    // BBX 1 1 2 0: on the baseline.
    {'.', {"......", "......", "......", "......", "......", "..#...", "......", "......"}},
    // BBX 5 6 0 0: the full height above the baseline.
    {'A', {".###..", "#...#.", "#...#.", "#####.", "#...#.", "#...#.", "......", "......"}},
    // BBX 7 6 0 0, cut to the cell: its seventh column is gone.
    {'W', {"#.....", "#.....", "#..#..", "#..#..", "#.#.#.", ".#...#", "......", "......"}},
    // BBX 4 5 0 -2: two rows below the baseline.
    {'g', {"......", "......", "......", ".###..", "#..#..", ".###..", "...#..", "###..."}},
    // BBX 3 8 -1 -2: the bitmap's blank first column lies left of the cell, which is allowed.
    {'j', {".#....", "......", "##....", ".#....", ".#....", ".#....", ".#....", "#....."}},
};

TEST(BdfToFont, TheCompiledTableDrawsTheFontsGlyphsInTheirCells) {
    for (const ExpectedGlyph& expected : sketch_glyphs) {
        // The canvas is one pixel larger than the 6 x 8 cell on each side and the glyph is drawn
        // at (1, 1), so the dark frame catches pixels outside the cell. The seventh column of 'W',
        // if it were not cut, would land in canvas column 7.
        Canvas canvas(8, 10);
        canvas.renderer.set_font(font_sketch);
        canvas.renderer.draw_char_vcol(1, 1, expected.code);
        Picture framed = {"........"};
        for (const std::string& row : expected.cell) {
            framed.push_back("." + row + ".");
        }
        framed.push_back("........");
        EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, framed)) << "'" << expected.code << "'";
    }
}

TEST(BdfToFont, CharactersMissingFromTheFontAreBlank) {
    for (int code = 32; code <= 127; ++code) {
        const bool in_font = std::any_of(std::begin(sketch_glyphs), std::end(sketch_glyphs),
                                         [code](const ExpectedGlyph& g) { return g.code == code; });
        if (!in_font) {
            EXPECT_TRUE(std::all_of(std::begin(font_sketch[code - 32]),
                                    std::end(font_sketch[code - 32]),
                                    [](uint8_t column) { return column == 0; }))
                << code;
        }
    }
}

TEST(BdfToFont, TheCroppedConversionWarnedAndNamedTheMissingCharacters) {
    const std::string messages = file_contents(SKETCH_MESSAGES);
    // The first line is compared whole. If the text had no newline, find would give npos, npos + 1
    // would wrap to 0, and the comparison would fail on an empty string.
    EXPECT_EQ(messages.substr(0, messages.find('\n') + 1),
              "bdf-to-font: warning: " SKETCH_FONT
              ": cut to the cell, 1 glyph larger than the "
              "6 x 8 cell: 'W' (87) lights columns 0 to 6 and rows 0 to 5\n");
    // The leading newline ties the note to the start of a line after the warning. 87 is the 95
    // codes from 32 to 126 less the eight in sketch_glyphs.
    EXPECT_NE(messages.find("\nbdf-to-font: note: " SKETCH_FONT ": 87 characters not in the "
                            "font, left blank: '!' '\"' '#' '$'"),
              std::string::npos)
        << messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 2);
}

ToolRun run_importer(const std::vector<std::string>& arguments) {
    return run_tool(BDF_TO_FONT, arguments, SCRATCH_DIR);
}

// The tests pass different names so that they do not share files. The checks that a folder has no
// entries after a run need it to start out empty.
std::string scratch_folder(const std::string& name) {
    return fresh_folder(std::string(SCRATCH_DIR) + "/bdf_to_font_scratch", name);
}

TEST(BdfToFont, WithSheetGlyphsLargerThanTheCellAreRefusedInOneList) {
    const std::string folder = scratch_folder("too_large");
    const ToolRun run = run_importer({"--sheet", "--output", folder + "/font.h", SKETCH_FONT});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "bdf-to-font: " SKETCH_FONT
                          ": 1 glyph larger than the 6 x 8 cell: 'W' "
                          "(87) lights columns 0 to 6 and rows 0 to 5 (--crop cuts them to the "
                          "cell)\n");
    // With the baseline a row lower the descenders of g and j leave the cell too.
    const ToolRun lower = run_importer({"--sheet", "--descent", "1", SKETCH_FONT});
    EXPECT_EQ(lower.status, 1);
    // With a descent of 2, 'g' lights rows 3 to 7 and 'j' rows 0 to 7. A descent of 1 shifts both
    // down by one, to rows 4 to 8 and 1 to 8, and row 8 is outside the cell. The extents are those
    // of lit pixels, so the blank first column of 'j' is not reported.
    EXPECT_NE(lower.errors.find(": 3 glyphs larger than the 6 x 8 cell: 'W' (87) lights columns 0 "
                                "to 6 and rows 1 to 6; 'g' (103) lights columns 0 to 3 and rows 4 "
                                "to 8; 'j' (106) lights columns 0 to 1 and rows 1 to 8 (--crop"),
              std::string::npos)
        << lower.errors;
    // The first run named an output file here, so an empty folder shows that a refused font leaves
    // no file behind, not even a partial one.
    EXPECT_TRUE(folder_entries(folder).empty());
}

TEST(BdfToFont, WritesTheOutputFileWholeAsAHeaderForSetFont) {
    const std::string folder = scratch_folder("output");
    const ToolRun run =
        run_importer({"--crop", "--name", "tiny", "--output", folder + "/tiny.h", SKETCH_FONT});
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string header = file_contents(folder + "/tiny.h");
    EXPECT_EQ(header, run_importer({"--crop", "--name", "tiny", SKETCH_FONT}).output);
    // The two heading comments are the first and the last of the sheet, with eight glyphs to a
    // row: from space to the apostrophe (32 to 39) and from 'x' to DEL (120 to 127).
    for (const char* part :
         {"#include \"text/font_sheet.h\"", "inline constexpr char tiny_sheet[] =",
          "    // ' '    '!'    '\"'    '#'    '$'    '%'    '&'    '\\''\n",
          "    // 'x'    'y'    'z'    '{'    '|'    '}'    '~'    DEL\n",
          "inline constexpr const FontTable& tiny = tiny_glyphs.bytes;"}) {
        EXPECT_NE(header.find(part), std::string::npos) << part;
    }
}

TEST(BdfToFont, HelpExplainsEveryOption) {
    const ToolRun run = run_importer({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"usage: bdf-to-font", "--name NAME", "--descent N", "--crop",
                               "--output FILE", "set_font", "FONT_DESCENT"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
}

const std::string good_font =
    "STARTFONT 2.1\n"
    "FONTBOUNDINGBOX 6 8 0 -1\n"
    "CHARS 1\n"
    "STARTCHAR A\n"
    "ENCODING 65\n"
    "BBX 2 2 0 0\n"
    "BITMAP\n"
    "C0\n"
    "40\n"
    "ENDCHAR\n"
    "ENDFONT\n";

// Replaces the first occurrence of `from`, which must be in good_font: otherwise find gives npos
// and replace throws std::out_of_range. An empty `to` deletes the text.
std::string with(const std::string& from, const std::string& to) {
    std::string text = good_font;
    text.replace(text.find(from), from.size(), to);
    return text;
}

const std::string second_a = "STARTCHAR A2\nENCODING 65\nBBX 0 0 0 0\nBITMAP\nENDCHAR\n";

struct DamagedFont {
    std::string text;
    std::string message;  // after "bdf-to-font: FILE:"
};

TEST(BdfToFont, EachDamagedFontIsOneLineNamingTheLine) {
    const std::string folder = scratch_folder("damaged");
    const DamagedFont cases[] = {
        {"", "1: not a BDF font: it does not start with STARTFONT and its version"},
        {"P4\n8 1\n", "1: not a BDF font: it does not start with STARTFONT and its version"},
        {with("FONTBOUNDINGBOX 6 8 0 -1\n", ""), "3: FONTBOUNDINGBOX is missing before STARTCHAR"},
        {with("CHARS 1\n", ""), "3: CHARS is missing before STARTCHAR"},
        {with("6 8 0 -1", "6 8 0"),
         "2: FONTBOUNDINGBOX takes 4 numbers: width height x-offset y-offset"},
        {with("CHARS 1", "CHARS 2"), "11: CHARS announces 2 glyphs, there are 1"},
        {with("CHARS 1", "CHARS many"), "3: CHARS takes the number of glyphs"},
        {with("CHARS 1\n", "CHARS 1\nFOUNDRY x\n"),
         "4: unknown keyword FOUNDRY in the font's header"},
        {with("CHARS 1\n", "METRICSSET 1\nCHARS 1\n"),
         "3: METRICSSET 1 is a font for vertical writing only"},
        {with("CHARS 1\n", "STARTPROPERTIES 2\nFONT_DESCENT 1\nENDPROPERTIES\nCHARS 1\n"),
         "5: STARTPROPERTIES on line 3 announces 2 properties, there are 1"},
        {with("CHARS 1\n", "STARTPROPERTIES 1\nFONT_DESCENT one\nENDPROPERTIES\nCHARS 1\n"),
         "4: FONT_DESCENT takes a whole number"},
        {with("ENCODING 65\n", ""), "6: glyph A has no ENCODING before its BITMAP"},
        {with("BBX 2 2 0 0\n", ""), "6: glyph A has no BBX before its BITMAP"},
        {with("ENCODING 65", "ENCODING A"),
         "5: ENCODING takes the character code, or -1 and another"},
        {with("BBX 2 2 0 0", "BBX 2 2 0"),
         "6: BBX takes 4 numbers: width height x-offset y-offset"},
        {with("BBX 2 2 0 0", "BBX 600 2 0 0"),
         "6: a BBX of 600 x 2 pixels; glyphs from 0 to 512 pixels on a side are read"},
        {with("BBX 2 2 0 0", "BBX 2 -2 0 0"),
         "6: a BBX of 2 x -2 pixels; glyphs from 0 to 512 pixels on a side are read"},
        {with("ENCODING 65\n", "ENCODING 65\nKERNING 2\n"),
         "6: unknown keyword KERNING in glyph A"},
        {with("C0\n", "C\n"),
         "8: a bitmap row of glyph A must be 2 hexadecimal digits for its width of 2"},
        {with("C0\n", "G0\n"),
         "8: a bitmap row of glyph A must be 2 hexadecimal digits for its width of 2"},
        {with("40\n", ""), "9: glyph A has 1 bitmap rows, its BBX 2"},
        {with("40\n", "40\n80\n"),
         "10: glyph A has more bitmap rows than the 2 of its BBX, or no ENDCHAR"},
        {with("CHARS 1\n", "CHARS 2\n" + second_a),
         "9: a second glyph of code 65 (the first is on line 4)"},
        {with("ENDFONT\n", "ENDFONT\nSTARTCHAR B\n"), "12: nothing may follow ENDFONT"},
        {with("ENDFONT\n", ""), "10: the file ends before ENDFONT"},
        {with("40\nENDCHAR\nENDFONT\n", ""), "8: the file ends before the 2 rows of glyph A"},
    };
    for (const DamagedFont& c : cases) {
        const std::string path = folder + "/damaged.bdf";
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the tool reads it. Opening it also truncates the text of the
        // previous case.
        std::ofstream(path, std::ios::binary) << c.text;
        const ToolRun run = run_importer({"--output", folder + "/font.h", path});
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.errors, "bdf-to-font: " + path + ":" + c.message + "\n") << c.text;
        // One output name serves the whole loop, so a header left by one case would also fail the
        // cases after it.
        EXPECT_FALSE(std::ifstream(folder + "/font.h").good()) << c.message;
    }
    // The unchanged font converts, which shows that the failures above come from the change each
    // case makes and not from the font they start with.
    std::ofstream(folder + "/good.bdf") << good_font;
    EXPECT_EQ(run_importer({folder + "/good.bdf"}).status, 0);
}

// In the cases below, status 2 goes with a command line that cannot be used and status 1 with a
// file that cannot be opened or written.
struct BadRun {
    std::vector<std::string> arguments;
    int status;
    std::string message;  // the whole of standard error
};

TEST(BdfToFont, WrongUsageAndUnreadableOrUnwritableFilesAreOneLine) {
    const std::string folder = scratch_folder("bad_runs");
    const BadRun cases[] = {
        {{}, 2, "no font given (see --help)"},
        {{SKETCH_FONT, SKETCH_FONT}, 2, "one font at a time (see --help)"},
        {{"--bold", SKETCH_FONT},
         2,
         "unknown option, or one without its value: --bold (see --help)"},
        {{"--name", "8x8", SKETCH_FONT}, 2, "--name takes a C++ identifier: 8x8"},
        {{"--name", "int", SKETCH_FONT}, 2, "--name takes a C++ identifier: int"},
        {{"--descent", "9", SKETCH_FONT}, 2, "--descent takes a whole number from 0 to 8: 9"},
        {{"/nonexistent/font.bdf"},
         1,
         "cannot open /nonexistent/font.bdf: No such file or directory"},
        {{"--crop", "--output", folder + "/missing/font.h", SKETCH_FONT},
         1,
         "cannot write " + folder + "/missing/font.h: No such file or directory"},
    };
    for (const BadRun& c : cases) {
        const ToolRun run = run_importer(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.message;
        // The cropped font's warning and note may come first.
        const size_t last_line = run.errors.rfind('\n', run.errors.size() - 2) + 1;
        // The search for last_line starts just before the final newline, so it finds the end of
        // the line before the last. With a single line it finds nothing, and npos + 1 wraps to 0,
        // which selects the whole text. Empty errors also end at 0 and then fail this comparison.
        EXPECT_EQ(run.errors.substr(last_line), "bdf-to-font: " + c.message + "\n") << run.errors;
        EXPECT_TRUE(run.output.empty()) << c.message;
    }
    // The run with an output path under `missing` must not create that subfolder, so nothing may
    // appear here.
    EXPECT_TRUE(folder_entries(folder).empty());
}

}  // namespace
