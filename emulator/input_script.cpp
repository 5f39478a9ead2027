/*
 * Turns a script file into steps, each a byte to type or a key to press, and plays them to the
 * handlers. read_input_script reads the file in pieces, cuts it into lines and passes each to
 * parse_script_line, which makes one step of each plain byte or escape. type_script_line later
 * plays one such line. Reading stops at the first bad line, so playing needs no error path.
 */
#include "input_script.h"

#include <cstdint>

#include "command_input.h"
#include "file_reader.h"
#include "hex_digits.h"
#include "keys.h"

namespace {

const char* const escape_list = "the escapes are \\n, \\b, \\\\, \\xNN and \\{KEY}";

ScriptStep byte_step(int byte) {
    ScriptStep step;
    step.byte = byte;
    return step;
}

// The escape that starts at text[i], a backslash; i ends on its last character.
bool parse_escape(const std::string& text, size_t& i, ScriptStep& step, std::string& error) {
    if (i + 1 >= text.size()) {
        error = "a lone \\ ends the line; " + std::string(escape_list);
        return false;
    }
    // From here i is on the letter, which is already the last character of a one-letter escape;
    // the longer ones move it on.
    const char kind = text[++i];
    if (kind == 'n' || kind == 'b' || kind == '\\') {
        step = byte_step(kind == 'n' ? '\n' : kind == 'b' ? '\b' : '\\');
        return true;
    }
    if (kind == 'x') {
        // Negative when two hex digits do not follow. For \x41 at 0, the x is at 1, the digits at
        // 2 and 3, and i ends on 3.
        const int byte = hex_byte_at(text, i + 1);
        if (byte < 0) {
            error = "\\x takes two hex digits";
            return false;
        }
        step = byte_step(byte);
        i += 2;
        return true;
    }
    if (kind == '{') {
        // For \{up} at 0, the brace is at 1 and close is 4, so the name is the 2 characters from
        // 2.
        const size_t close = text.find('}', i);
        if (close == std::string::npos) {
            error = "\\{ without a closing }";
            return false;
        }
        const std::string name = text.substr(i + 1, close - i - 1);
        step = ScriptStep{};
        step.is_key = true;
        if (!key_from_name(name, step.key)) {
            error = "unknown key name '" + name + "' (the names are the Key enum's in lower case)";
            return false;
        }
        i = close;
        return true;
    }
    error = "unknown escape \\" + std::string(1, kind) + "; " + escape_list;
    return false;
}

// The most of a script that is read: far more than the lines of any run's ticks, and a
// bound on a file that never ends.
constexpr size_t largest_script_bytes = size_t{16} << 20;

}  // namespace

bool parse_script_line(const std::string& text, ScriptLine& line, std::string& error) {
    line.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, the byte E9 would become -23 without the cast; a step's byte must
        // be 0 to 255. An escape replaces this step.
        ScriptStep step = byte_step(static_cast<unsigned char>(text[i]));
        if (text[i] == '\\' && !parse_escape(text, i, step, error)) {
            return false;
        }
        line.push_back(step);
    }
    return true;
}

bool read_input_script(const std::string& path, std::vector<ScriptLine>& lines, std::string& error,
                       size_t max_lines) {
    FileReadLimit limit;
    limit.max_bytes = largest_script_bytes;
    limit.name =
        std::to_string(largest_script_bytes >> 20) + " MiB, the most an input script may hold";
    limit.whole_file = false;
    FileReadProblem problem;
    FileReader reader;
    if (!reader.open(path, limit, problem)) {
        error = "cannot read " + path + ": " + problem.reason;
        return false;
    }
    lines.clear();
    std::string pending;
    size_t taken = 0;  // bytes of pending already made into lines
    // Read only as far as the lines the run will type.
    while (lines.size() < max_lines) {
        const size_t end = pending.find('\n', taken);
        // No whole line is left: drop what has been used, so that pending holds just the
        // unfinished line, then read more and search again.
        if (end == std::string::npos && !reader.at_end()) {
            pending.erase(0, taken);
            taken = 0;
            if (!reader.read_more(pending, 65536, problem)) {
                error = "cannot read " + path + ": " + problem.reason;
                return false;
            }
            continue;
        }
        // "a\n" is one line and "a\nb" two; an empty file has none.
        if (end == std::string::npos && taken == pending.size()) {
            break;  // the file has ended with a complete line
        }
        std::string raw = pending.substr(taken, end == std::string::npos ? end : end - taken);
        taken = end == std::string::npos ? pending.size() : end + 1;
        // Dropped before the escapes are read, so \x0D at the end of a line is still typed.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        ScriptLine line;
        if (!parse_script_line(raw, line, error)) {
            // The bad line has not been added yet, so the size plus one is its number, counted
            // from 1.
            error = path + ":" + std::to_string(lines.size() + 1) + ": " + error;
            return false;
        }
        lines.push_back(line);
    }
    return true;
}

void type_script_line(const ScriptLine& line, const EmulatorHandlers& handlers) {
    for (const ScriptStep& step : line) {
        if (!step.is_key) {
            type_command_byte(step.byte, handlers);
            continue;
        }
        // Without an event handler keys are skipped, while the bytes around them are still typed.
        if (handlers.on_event) {
            EmulatorEvent event;
            event.key = step.key;
            event.type = EmulatorEvent::Type::key_pressed;
            handlers.on_event(event);
            event.type = EmulatorEvent::Type::key_released;
            handlers.on_event(event);
        }
    }
}
