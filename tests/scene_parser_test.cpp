// The scene format element by element, and every diagnostic the parser gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scene.h"

namespace {

// The calls of a parsed scene as the C++ statements they export to, one a line.
std::string calls_of(const std::string& text) {
    // Parses into a fresh scene, so nothing carries over from one case to the next. The result is
    // text in both outcomes, which lets a test compare it with a single EXPECT_EQ.
    Scene scene;
    std::vector<std::string> diagnostics;
    // A failed parse comes back as its first diagnostic behind a prefix, so the failing comparison
    // shows why the text was refused. Calling front() relies on the rule that a failed parse
    // leaves at least one diagnostic, which the random-bytes test below checks.
    if (!parse_scene(text, "t.scene", scene, diagnostics)) {
        return "diagnostic: " + diagnostics.front();
    }
    std::string calls;
    for (const SceneCall& call : scene.calls) {
        // The line end goes before every call but the first, so two calls give "a\nb" with none
        // trailing, as the expected texts are written. The parentheses are needed because + binds
        // tighter than ?:.
        calls += (calls.empty() ? "" : "\n") + scene_call_to_cpp(call);
    }
    return calls;
}

// The counterpart of calls_of for texts that must be refused. EXPECT_FALSE is used because the
// fatal ASSERT macros cannot stand in a function that returns a value. If the text parses after
// all, the failure is recorded with the text and the list is still returned, so callers check its
// size before indexing.
std::vector<std::string> diagnostics_of(const std::string& text) {
    Scene scene;
    std::vector<std::string> diagnostics;
    EXPECT_FALSE(parse_scene(text, "t.scene", scene, diagnostics)) << text;
    return diagnostics;
}

// One accepted text. `what` only labels a failure, while `calls` must equal the output of calls_of
// exactly, with several calls separated by line ends.
struct FormatCase {
    const char* what;
    std::string text;
    std::string calls;
};

// Some expected texts follow from C++ rules. The lowest integer is written (-2147483647 - 1),
// because 2147483648 alone does not fit an int before the minus applies. A hex escape in C++ takes
// every hex digit that follows, so "\x80" and "A" must be separate literals. A polygon's array is
// named after its source line, hence vertices_line1. A NUL splits draw_string into two calls: B is
// the third character, so with spacing 0 and cells of 6 columns it starts at x = 2 * 6 = 12.
const std::vector<FormatCase> format_cases = {
    {"colour defaults to on", "draw_circle 1 2 3", "renderer.draw_circle(1, 2, 3, true);"},
    {"on", "draw_line 1 2 3 4 on", "renderer.draw_line(1, 2, 3, 4, true);"},
    {"off", "set_pixel 5 6 off", "renderer.set_pixel(5, 6, false);"},
    {"signs", "draw_line -1 +2 -0 0", "renderer.draw_line(-1, 2, 0, 0, true);"},
    {"the ends of the integer range", "set_row_run -2147483648 2147483647 0",
     "renderer.set_row_run((-2147483647 - 1), 2147483647, 0, true);"},
    {"leading zeros", "set_pixel 0000000000000000000007 8", "renderer.set_pixel(7, 8, true);"},
    {"comments, blank lines and spaces",
     "# a picture\n\n   \t draw_circle 1 2 3   # a ring\n\t\n  #\n",
     "renderer.draw_circle(1, 2, 3, true);"},
    {"a comment right after a word", "set_pixel 1 2#x", "renderer.set_pixel(1, 2, true);"},
    {"CRLF line ends", "set_pixel 1 2\r\nset_pixel 3 4 off\r\n",
     "renderer.set_pixel(1, 2, true);\nrenderer.set_pixel(3, 4, false);"},
    {"no line end at the end", "set_pixel 1 2", "renderer.set_pixel(1, 2, true);"},
    {"points", "draw_filled_polygon 320,140 325,155 -3,+4 off",
     "renderer.draw_filled_polygon(vertices_line1, 3, false);"},
    {"no points", "draw_polygon", "renderer.draw_polygon(nullptr, 0, true);"},
    {"too few points for a polygon still parse", "draw_polygon 1,2 3,4 off",
     "renderer.draw_polygon(vertices_line1, 2, false);"},
    {"a string", "draw_string 1 2 \"READY\" 1", "renderer.draw_string(1, 2, \"READY\", 1);"},
    {"a string with a # and spaces", "draw_string 1 2 \" # not a comment \" 0",
     "renderer.draw_string(1, 2, \" # not a comment \", 0);"},
    {"escapes", R"(draw_string 0 0 "a\"b\\c\x41\x7e\xFF" 0)",
     R"(renderer.draw_string(0, 0, "a\"b\\cA~\xff", 0);)"},
    {"a hex escape before a hex digit", R"(draw_string 0 0 "\x80A\x01f" 0)",
     R"(renderer.draw_string(0, 0, "\x80" "A\x01" "f", 0);)"},
    {"NULs count in draw_string", R"(draw_string 0 0 "A\x00B" 0)",
     R"(renderer.draw_string(0, 0, "A", 0); renderer.draw_string(12, 0, "B", 0);)"},
    {"draw_string_scaled ends at the first NUL", R"(draw_string_scaled 0 0 "A\x00B" 2 1)",
     R"(renderer.draw_string_scaled(0, 0, "A", 2, 1);)"},
    {"an empty string", "draw_string 0 0 \"\" 0", "renderer.draw_string(0, 0, \"\", 0);"},
    {"raw bytes in a string", "draw_string 0 0 \"\xC3\xA9\" 0",
     R"(renderer.draw_string(0, 0, "\xc3\xa9", 0);)"},
    {"the command line", "draw_string_scaled 1 2 $command 1 1",
     "renderer.draw_string_scaled(1, 2, command, 1, 1);"},
    {"a character as a string", "draw_char_vcol 1 2 \"A\"", "renderer.draw_char_vcol(1, 2, 'A');"},
    {"a quote as a character", R"(draw_char_scaled 1 2 "'" 2)",
     R"(renderer.draw_char_scaled(1, 2, '\'', 2);)"},
    {"a character by its code", "draw_char_vcol 1 2 65", "renderer.draw_char_vcol(1, 2, 'A');"},
    {"codes from -128 to 255", "draw_char_vcol 0 0 -128\ndraw_char_vcol 0 0 255",
     "renderer.draw_char_vcol(0, 0, '\\x80');\nrenderer.draw_char_vcol(0, 0, '\\xff');"},
    {"a font", "set_font font_5x5", "renderer.set_font(font_5x5);"},
    {"size before the first call", "# header\nsize 128 64\nset_pixel 1 1",
     "renderer.set_pixel(1, 1, true);"},
};

// Runs the table through calls_of, so parsing and export to C++ are tested together, and a change
// to either can alter the result.
TEST(SceneFormat, EachElementParsesToItsCall) {
    for (const FormatCase& c : format_cases) {
        // EXPECT_EQ rather than ASSERT_EQ lets the loop go on, so one run reports every case that
        // differs.
        EXPECT_EQ(calls_of(c.text), c.calls) << c.what << ":\n" << c.text;
    }
}

// Parses twice into the same scene: first without a size line, then with one at both ends of the
// permitted range. The refused neighbours, 0 and 4097, are in the error table.
TEST(SceneFormat, SizeDefaultsToTheEmulatorsDisplay) {
    Scene scene;
    std::vector<std::string> diagnostics;
    // ASSERT stops the test here on failure, since the sizes read below mean something only after
    // a successful parse.
    ASSERT_TRUE(parse_scene("set_pixel 0 0", "t.scene", scene, diagnostics));
    EXPECT_EQ(scene.width, default_display_width);
    EXPECT_EQ(scene.height, default_display_height);
    // The scene still holds the default size from the first parse, so this also shows that a later
    // parse replaces it.
    ASSERT_TRUE(parse_scene("size 1 4096", "t.scene", scene, diagnostics));
    EXPECT_EQ(scene.width, 1);
    EXPECT_EQ(scene.height, largest_display_side);
    // Checked after both parses, so neither may add a diagnostic while succeeding.
    EXPECT_TRUE(diagnostics.empty());
}

TEST(SceneFormat, EveryCallKeepsItsLine) {
    Scene scene;
    std::vector<std::string> diagnostics;
    ASSERT_TRUE(
        parse_scene("\n# x\nset_pixel 0 0\n\nset_pixel 1 1", "t.scene", scene, diagnostics));
    // Must be an ASSERT, because the next lines index both calls.
    ASSERT_EQ(scene.calls.size(), 2u);
    EXPECT_EQ(scene.calls[0].line, 3);
    EXPECT_EQ(scene.calls[1].line, 5);
}

// One refused text and its whole diagnostic, with file, line and column, so a change of wording or
// of place both fail the test.
struct ErrorCase {
    std::string text;
    std::string diagnostic;
};

// Columns count from 1 and point at the offending word. In "draw_circle 1 2 3 4" the surplus 4 is
// the 19th character, while a missing argument has no place of its own and is reported at the
// operation, column 1. A bad escape points at its backslash, not at the opening quote. The text
// with a NUL passes its length, 14, because the constructor from a plain literal would stop at the
// NUL. The missing font file case holds only where no file of that name exists.
const std::vector<ErrorCase> error_cases = {
    {"draw_circel 1 2 3",
     R"(t.scene:1:1: unknown operation "draw_circel" (did you mean "draw_circle"?))"},
    {"  fill_rect 1 2 3 4", R"(t.scene:1:3: unknown operation "fill_rect")"},
    {"szie 10 10", R"(t.scene:1:1: unknown operation "szie" (did you mean "size"?))"},
    {"\"draw_circle\" 1 2 3", "t.scene:1:1: expected an operation name, found a string"},
    {"draw_circle 1 2", "t.scene:1:1: draw_circle takes cx cy r [on|off] (found 2 arguments)"},
    {"draw_circle 1 2 3 4", "t.scene:1:19: draw_circle takes cx cy r [on|off] (found 4 arguments)"},
    {"draw_string 1 2 \"A\"",
     "t.scene:1:1: draw_string takes x y \"text\" spacing [on|off] (found 3 arguments)"},
    {"draw_char_scaled 1 2 \"A\" 2 on",
     "t.scene:1:28: draw_char_scaled takes no colour: text only lights pixels"},
    {"draw_char_vcol 1 2 \"A\" off",
     "t.scene:1:24: draw_char_vcol takes no colour: text only lights pixels"},
    {"set_font font_5x5 on", "t.scene:1:19: set_font takes no colour"},
    {"font 9x \"a.bdf\"",
     "t.scene:1:6: a font's name is letters, digits and underscores, found \"9x\""},
    {"font font_5x5 \"a.bdf\"", "t.scene:1:6: the font name \"font_5x5\" is taken"},
    {"font font_digits_24 \"a.bdf\"", "t.scene:1:6: the font name \"font_digits_24\" is taken"},
    {"font f a.bdf",
     "t.scene:1:8: expected the path of a font file in double quotes, found \"a.bdf\""},
    {"font f", "t.scene:1:1: font takes NAME \"FILE\" [SIZE] (found 1 arguments)"},
    {"font f \"no such.bdf\"", "t.scene:1:8: cannot open no such.bdf: No such file or directory"},
    {"set_font clock", "t.scene:1:10: unknown font \"clock\""},
    {"set_pixel 1 two", R"(t.scene:1:13: expected an integer for y, found "two")"},
    {"set_pixel 1 \"2\"", "t.scene:1:13: expected an integer for y, found a string"},
    {"set_pixel 1 2x", R"(t.scene:1:13: expected an integer for y, found "2x")"},
    {"set_pixel - 2", R"(t.scene:1:11: expected an integer for x, found "-")"},
    {"set_pixel 2147483648 0",
     R"(t.scene:1:11: number "2147483648" out of range: integers are -2147483648 to 2147483647)"},
    {"set_pixel -2147483649 0",
     R"(t.scene:1:11: number "-2147483649" out of range: integers are -2147483648 to 2147483647)"},
    {"set_pixel 99999999999999999999999999 0",
     R"(t.scene:1:11: number "99999999999999999999999999" out of range: integers are -2147483648 to 2147483647)"},
    {"draw_string 1 2 \"READY 0", "t.scene:1:17: unterminated string: it needs a closing \""},
    {"draw_string 1 2 \"A\\", "t.scene:1:17: unterminated string: it needs a closing \""},
    {R"(draw_string 1 2 "\n" 0)",
     R"(t.scene:1:18: bad escape "\\n": a string knows only \", \\ and \xNN)"},
    {R"(draw_string 1 2 "\x4" 0)",
     R"(t.scene:1:18: bad escape: \x takes exactly two hex digits, such as \x41)"},
    {R"(draw_string 1 2 "\xg0" 0)",
     R"(t.scene:1:18: bad escape: \x takes exactly two hex digits, such as \x41)"},
    {"draw_string 1 2 \"A\"0 0", "t.scene:1:20: expected a space after the closing \" of a string"},
    {"draw_string 1 2 READY 0",
     R"(t.scene:1:17: expected a string in double quotes or $command for text, found "READY")"},
    {"draw_char_vcol 1 2 \"AB\"", "t.scene:1:20: a character is one byte, but the string has 2"},
    {"draw_char_vcol 1 2 \"\"", "t.scene:1:20: a character is one byte, but the string has 0"},
    {"draw_char_vcol 1 2 256", "t.scene:1:20: character code 256 out of range: -128 to 255"},
    {"draw_char_vcol 1 2 -129", "t.scene:1:20: character code -129 out of range: -128 to 255"},
    {"draw_char_vcol 1 2 A",
     R"(t.scene:1:20: expected a character for c, such as "A", "\x41" or a code -128 to 255, found "A")"},
    {"draw_char_scaled 1 2 $command 2",
     "t.scene:1:22: $command stands for a text, not a character"},
    {"set_font font_5x6", R"(t.scene:1:10: unknown font "font_5x6" (did you mean "font_5x5"?))"},
    {"set_font font_blokus",
     R"(t.scene:1:10: unknown font "font_blokus" (did you mean "font_Blokus"?))"},
    {"set_font font_text_8x14",
     R"(t.scene:1:10: unknown font "font_text_8x14" (did you mean "font_text_8x13"?))"},
    {"set_font font_digit_32",
     R"(t.scene:1:10: unknown font "font_digit_32" (did you mean "font_digits_32"?))"},
    {"set_font comic", R"(t.scene:1:10: unknown font "comic")"},
    {"set_font \"font_5x5\"",
     "t.scene:1:10: expected a font name such as font_5x5, found a string"},
    {"draw_polygon 1,2 3, 4,5",
     R"(t.scene:1:18: bad point "3,": expected x,y with no spaces, such as 10,20)"},
    {"draw_polygon 1,2 3 4,5",
     R"(t.scene:1:18: bad point "3": expected x,y with no spaces, such as 10,20)"},
    {"draw_polygon 1,2,3",
     R"(t.scene:1:14: bad point "1,2,3": expected x,y with no spaces, such as 10,20)"},
    {"draw_polygon \"1,2\"",
     "t.scene:1:14: bad point a string: expected x,y with no spaces, such as 10,20"},
    {"draw_polygon 1,99999999999",
     R"(t.scene:1:16: number "99999999999" out of range: integers are -2147483648 to 2147483647)"},
    {"size 0 10", "t.scene:1:6: width 0 out of range: each side is 1 to 4096"},
    {"size 10 4097", "t.scene:1:9: height 4097 out of range: each side is 1 to 4096"},
    {"size 10", "t.scene:1:1: size takes W H (found 1 arguments)"},
    {"size 10 10 on", "t.scene:1:12: size takes W H (found 3 arguments)"},
    {"size 10 10\nsize 20 20", "t.scene:2:1: size given twice (first on line 1)"},
    {"set_font font_5x5\n  size 20 20",
     "t.scene:2:3: size must come before the first call (line 1)"},
    {"set_pixel 1 2\xFF", R"(t.scene:1:13: expected an integer for y, found "2\xFF")"},
    {std::string("set_pixel 1 2\0", 14),
     R"(t.scene:1:13: expected an integer for y, found "2\x00")"},
    {"draw_" + std::string(100, 'x'),
     "t.scene:1:1: unknown operation \"draw_xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
};

// Each text holds exactly one problem. Cases of two lines have a valid first line, which the
// second then conflicts with.
TEST(SceneDiagnostics, EachProblemIsNamedWithItsPlace) {
    for (const ErrorCase& c : error_cases) {
        const std::vector<std::string> diagnostics = diagnostics_of(c.text);
        // Guards the index below and also pins that a single mistake is not reported twice. As an
        // ASSERT it ends the whole test at the first text with another count.
        ASSERT_EQ(diagnostics.size(), 1u) << c.text;
        EXPECT_EQ(diagnostics[0], c.diagnostic) << c.text;
    }
}

TEST(SceneDiagnostics, TheFirstProblemOfEveryLineIsListed) {
    const std::vector<std::string> diagnostics =
        diagnostics_of("set_pixel a b\nset_pixel 1 1\ndraw_circle\n\nset_font x");
    const std::vector<std::string> expected = {
        R"(t.scene:1:11: expected an integer for x, found "a")",
        "t.scene:3:1: draw_circle takes cx cy r [on|off] (found 0 arguments)",
        R"(t.scene:5:10: unknown font "x")",
    };
    // Comparing whole vectors checks the order and the count along with the wording.
    EXPECT_EQ(diagnostics, expected);
}

// The limit keeps a long, thoroughly wrong text from flooding the output.
TEST(SceneDiagnostics, TheListStopsAfterTheMostItShows) {
    std::string text;
    // Every line is one problem, so problem n is on line n. The count of 50 only has to exceed the
    // limit.
    for (int i = 0; i < 50; ++i) {
        text += "nonsense\n";
    }
    const std::vector<std::string> diagnostics = diagnostics_of(text);
    // The list may hold one entry more than the limit: the closing note.
    ASSERT_EQ(diagnostics.size(), most_scene_diagnostics + 1);
    EXPECT_EQ(diagnostics.back(), "t.scene:21:1: stopping after 20 problems");
}

// Two valid lines come before the bad one, so a parser that wrote into the caller's scene as it
// went would be caught.
TEST(SceneDiagnostics, AFailedParseLeavesTheSceneAsItWas) {
    Scene scene;
    // The value 7 differs from the 10 in the text, so an early write of the width would show.
    scene.width = 7;
    std::vector<std::string> diagnostics;
    EXPECT_FALSE(parse_scene("size 10 10\nset_pixel 0 0\nbad", "t.scene", scene, diagnostics));
    EXPECT_EQ(scene.width, 7);
    EXPECT_TRUE(scene.calls.empty());
}

// Lines of random bytes, and very long ones: the parser either succeeds or explains, in
// diagnostics that each name their place.
TEST(SceneDiagnostics, AnyBytesGiveACallListOrPlacedDiagnostics) {
    // The seed is fixed, and the standard defines the output of mt19937 exactly, so each run tries
    // the same texts and a failure can be repeated.
    std::mt19937 random(7);
    const std::string alphabet = "draw_circle 0123456789,-+\"\\x#$command on off\r\n\t\0\xFF";
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 79, so the empty text can occur too.
        std::string text(random() % 80, ' ');
        for (char& c : text) {
            c = alphabet[random() % alphabet.size()];
        }
        // Scene and diagnostics are new in each round. With a shared list, diagnostics of an
        // earlier round would break the comparison below.
        Scene scene;
        std::vector<std::string> diagnostics;
        const bool parsed = parse_scene(text, "r.scene", scene, diagnostics);
        // Holds in both directions: success leaves no diagnostics, and failure gives at least one.
        EXPECT_EQ(parsed, diagnostics.empty());
        for (const std::string& diagnostic : diagnostics) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test.
            EXPECT_EQ(diagnostic.rfind("r.scene:", 0), 0u) << diagnostic;
            // A diagnostic must stay on one line even when the text it quotes comes from arbitrary
            // input.
            EXPECT_EQ(diagnostic.find('\n'), std::string::npos) << diagnostic;
        }
    }
    std::vector<std::string> diagnostics;
    Scene scene;
    // A string of 1 << 20 = 1,048,576 characters must still parse, so the format sets no limit on
    // text below that length.
    EXPECT_TRUE(parse_scene("draw_string 0 0 \"" + std::string(1 << 20, 'A') + "\" 0", "r.scene",
                            scene, diagnostics));
    // Here the whole input is one word of a million digits in the place of an operation name,
    // which must be refused without trouble from its length.
    EXPECT_FALSE(parse_scene(std::string(1 << 20, '7'), "r.scene", scene, diagnostics));
}

}  // namespace
