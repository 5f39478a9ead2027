#include "input_script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "command_input.h"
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
    const char kind = text[++i];
    if (kind == 'n' || kind == 'b' || kind == '\\') {
        step = byte_step(kind == 'n' ? '\n' : kind == 'b' ? '\b' : '\\');
        return true;
    }
    if (kind == 'x') {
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

bool read_whole_file(const std::string& path, std::string& contents) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char chunk[4096];
    size_t length;
    while ((length = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        contents.append(chunk, length);
    }
    const bool failed = std::ferror(file) != 0;
    const int reason = errno;
    std::fclose(file);
    errno = reason;
    return !failed;
}

}  // namespace

bool parse_script_line(const std::string& text, ScriptLine& line, std::string& error) {
    line.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        ScriptStep step = byte_step(static_cast<unsigned char>(text[i]));
        if (text[i] == '\\' && !parse_escape(text, i, step, error)) {
            return false;
        }
        line.push_back(step);
    }
    return true;
}

bool read_input_script(const std::string& path, std::vector<ScriptLine>& lines,
                       std::string& error) {
    std::string contents;
    if (!read_whole_file(path, contents)) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    lines.clear();
    std::istringstream text(contents);
    std::string raw;
    while (std::getline(text, raw)) {
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        ScriptLine line;
        if (!parse_script_line(raw, line, error)) {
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
