/*
 * Checks script parsing at three levels: one line of text, a whole file, and the typing of a
 * parsed line into the command buffer. Most tests turn the parsed steps back into text through one
 * helper, so that expected results can be written as plain strings. The file tests write their own
 * scripts first and then read them back with an optional limit on the number of lines. The typing
 * test uses the global command buffer, which it has to empty itself.
 */
#include "input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "keys.h"
#include "scratch_files.h"

namespace {

// A parsed line written back: bytes as themselves (Enter as "\n", other control bytes
// as "<NN>" in hex), keys as "[name]".
std::string spelled(const ScriptLine& line) {
    std::string text;
    for (const ScriptStep& step : line) {
        if (step.is_key) {
            text += "[" + std::string(key_name(step.key)) + "]";
        } else if (step.byte == '\n' || (step.byte >= 32 && step.byte < 127)) {
            text += static_cast<char>(step.byte);
        } else {
            // Four characters and the terminator fit with room to spare: byte 8 becomes <08> and
            // byte 255 becomes <FF>.
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", step.byte);
            text += hex;
        }
    }
    return text;
}

// A null steps pointer selects the refusal checks; an empty string is an accepted line without
// steps, as in the first case.
struct LineCase {
    const char* text;
    const char* steps;  // nullptr: refused, with this reason
    const char* reason;
};

// The compiler takes one level of backslashes, so "ab\\bc" reaches the parser as ab, backslash, b,
// c. Braces have a meaning only after a backslash, and key names are matched with their case.
const LineCase line_cases[] = {
    {"", "", nullptr},
    {"ls -l", "ls -l", nullptr},
    {"run\\n", "run\n", nullptr},
    {"ab\\bc", "ab<08>c", nullptr},
    {"a\\\\b", "a\\b", nullptr},
    {"\\x41\\x7f\\xff\\x00", "A<7F><FF><00>", nullptr},
    {"\\xAb", "<AB>", nullptr},
    {"\\{up}\\{f12}x\\{page_down}", "[up][f12]x[page_down]", nullptr},
    {"\\{enter}\\n", "[enter]\n", nullptr},
    {"}{", "}{", nullptr},
    {"\\q", nullptr, "unknown escape \\q"},
    {"\\t", nullptr, "unknown escape \\t"},
    {"abc\\", nullptr, "a lone \\ ends the line"},
    {"\\x4", nullptr, "\\x takes two hex digits"},
    {"\\x4g", nullptr, "\\x takes two hex digits"},
    {"\\x", nullptr, "\\x takes two hex digits"},
    {"\\{up", nullptr, "\\{ without a closing }"},
    {"\\{}", nullptr, "unknown key name ''"},
    {"\\{Up}", nullptr, "unknown key name 'Up'"},
    {"\\{unknown}", nullptr, "unknown key name 'unknown'"},
};

TEST(InputScript, LinesAndTheirEscapes) {
    for (const LineCase& c : line_cases) {
        ScriptLine line;
        std::string error;
        const bool parsed = parse_script_line(c.text, line, error);
        if (c.steps == nullptr) {
            EXPECT_FALSE(parsed) << c.text;
            // The reason may be any part of the message, but the message must stay on one line.
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(parsed) << c.text << ": " << error;
        EXPECT_EQ(spelled(line), c.steps) << c.text;
    }
}

// In a folder of its own: the tests may run at the same time.
std::string script_file(const std::string& name, const std::string& contents) {
    const std::string path = fresh_folder(TEST_OUTPUT_DIR, "input_script_" + name) + "/" + name;
    std::string error;
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed write is
    // recorded here and the caller carries on with the path.
    EXPECT_TRUE(write_file_atomically(path, contents, error)) << error;
    return path;
}

TEST(InputScript, FileLinesLoseTheirEndingsOnly) {
    // Four lines: CR LF is removed as one ending, the empty line is kept, the space before the
    // escape survives, and the last line counts without an ending. The escaped \n in the third is
    // a typed Enter, not a line break of the file.
    const std::string path = script_file("keys.txt", "one\r\n\ntwo \\n\nlast");
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(read_input_script(path, lines, error)) << error;
    std::vector<std::string> texts;
    for (const ScriptLine& line : lines) {
        texts.push_back(spelled(line));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "", "two \n", "last"}));
}

TEST(InputScript, FileErrorsNameTheFileAndTheLine) {
    const std::string path = script_file("bad.txt", "fine\nalso fine\n\\{nokey}\n");
    std::vector<ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(read_input_script(path, lines, error));
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with the path and the line number, counted from 1.
    EXPECT_EQ(error.rfind(path + ":3: unknown key name 'nokey'", 0), 0u) << error;

    EXPECT_FALSE(read_input_script(path + ".absent", lines, error));
    EXPECT_EQ(error, "cannot read " + path + ".absent: No such file or directory");
    EXPECT_FALSE(read_input_script(TEST_OUTPUT_DIR, lines, error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

// A device that never ends and a pipe without a writer would hang or fill memory.
TEST(InputScript, OnlyRegularFilesAreRead) {
    const std::string fifo = std::string(TEST_OUTPUT_DIR) + "/script.fifo";
    // A pipe left behind by an aborted run would make mkfifo fail because the name exists.
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<ScriptLine> lines;
    std::string error;
    for (const std::string& path : {std::string("/dev/zero"), fifo}) {
        EXPECT_FALSE(read_input_script(path, lines, error, 4)) << path;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    unlink(fifo.c_str());
}

// Only the lines the run types are read: what follows them, here a line far longer than
// any script may hold, is never looked at.
TEST(InputScript, ReadsOnlyTheLinesItTypes) {
    // The third line alone is 20 MiB, above the 16 MiB limit. A limit of two lines stops before
    // it, while a limit of three has to read it and fails.
    const std::string path = script_file("long.txt", "one\ntwo\n" + std::string(20 << 20, 'x'));
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(read_input_script(path, lines, error, 2)) << error;
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(read_input_script(path, lines, error, 3));
    EXPECT_NE(error.find("larger than 16 MiB"), std::string::npos) << error;
}

TEST(InputScript, TypingEditsTheLineEntersItAndDeliversKeys) {
    // The buffer is global, so text left by earlier code in the same process would otherwise be
    // joined to the typed line.
    command_buffer[0] = 0;
    command_buffer_index = 0;
    std::vector<std::string> seen;
    EmulatorHandlers handlers;
    handlers.on_command = [&](const std::string& line) { seen.push_back("command " + line); };
    handlers.on_event = [&](const EmulatorEvent& event) {
        const bool pressed = event.type == EmulatorEvent::Type::key_pressed;
        seen.push_back((pressed ? "press " : "release ") + std::string(key_name(event.key)));
    };
    ScriptLine line;
    std::string error;
    // The x is erased by \b, which leaves ab; the up key is delivered at once as press and
    // release; \n then enters ab as a command. The rest, next, has no Enter after it and stays in
    // the buffer.
    ASSERT_TRUE(parse_script_line("abx\\b\\{up}\\nnext", line, error)) << error;
    testing::internal::CaptureStdout();
    type_script_line(line, handlers);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Command entered: ab\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"press up", "release up", "command ab"}));
    EXPECT_STREQ(command_buffer, "next");
}

}  // namespace
