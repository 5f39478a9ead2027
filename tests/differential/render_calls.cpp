// render_calls: draws lists of renderer calls read from standard input and writes the resulting
// bit buffers to standard output, one after another, as the raw packed bytes, each followed by
// one byte that is 1 when a call wrote outside the buffer (into the guard zones around it or the
// unused bits after its last pixel) or drew differently as the guard bytes differed, and 0
// otherwise. `render_calls --fonts` lists the fonts.
//
// Each case starts with a buffer line, followed by its calls, one a line. A call is a line of a
// scene file (scene/scene.h), read by the scene parser and drawn by the operation table:
//
//   buffer WIDTH HEIGHT FILL      FILL 0: all dark, -1: all lit, else the seed of a noise pattern;
//                                 a side of 0 or less is a buffer without pixels
//   draw_line 0 0 4 2 on          any operation of the table, as a scene writes it
//   set_font font_digits_24       the font of the text calls after it, of any size
//   draw_string 10 20 "AB\x00C" 1
//
// and a few forms that a scene cannot write are lines of this program's own:
//
//   draw_string_coloured 5x5 10 20 1 0 1 x41   font name (font_ left out), x, y, spacing, on,
//                                 opaque, text as hex after 'x': the std::string forms with
//                                 `on`, opaque or not, whose NULs are drawn
//   draw_bitmap 3 4 9 2 1 xff80017f   x, y, width, height, on, then the image rows as hex: exactly
//                                 height * ((width + 7) / 8) bytes (none for an empty size), any
//                                 size; draw_bitmap_opaque, draw_xbm and draw_xbm_opaque alike
//
// Blank lines and lines starting with '#' are skipped. A case's buffer is written when the next
// case starts or the input ends. A line that cannot be read stops the program with status 2 and
// the line number on standard error.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "guarded_buffer.h"
#include "renderer/low_level_renderer.h"
#include "scene/scene.h"
#include "scene/scene_operations.h"
#include "text/font.h"

namespace {

class CallLine {
  public:
    explicit CallLine(const std::string& line) : words_(line) {}

    bool next_word(std::string& w) { return static_cast<bool>(words_ >> w); }

    std::string word() {
        std::string w;
        if (!next_word(w)) {
            throw std::runtime_error("missing argument");
        }
        return w;
    }

    int32_t number() {
        const std::string w = word();
        std::size_t used = 0;
        const long long value = std::stoll(w, &used);
        if (used != w.size() || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            throw std::runtime_error("not a 32-bit integer: " + w);
        }
        return static_cast<int32_t>(value);
    }

    bool flag() { return number() != 0; }

    char character() { return static_cast<char>(static_cast<signed char>(number())); }

    std::string hex_text() {
        const std::string w = word();
        if (w.empty() || w[0] != 'x' || w.size() % 2 != 1) {
            throw std::runtime_error("not a hex text: " + w);
        }
        std::string text;
        for (std::size_t i = 1; i < w.size(); i += 2) {
            text.push_back(static_cast<char>(std::stoi(w.substr(i, 2), nullptr, 16)));
        }
        return text;
    }

    void expect_end() {
        std::string rest;
        if (words_ >> rest) {
            throw std::runtime_error("unexpected argument: " + rest);
        }
    }

  private:
    std::istringstream words_;
};

// The tables by name without the "font_" prefix: "5x5", "acme_5_outlines", ...
const FontTable& font_named(const std::string& name) {
    for (const NamedFont& font : built_in_fonts) {
        if (name == font.name + std::strlen("font_")) {
            return *font.table;
        }
    }
    throw std::runtime_error("unknown font: " + name);
}

using Call = std::function<void(LowLevelRenderer&, CallLine&)>;

// A text call of the program's own starts with the font, which it selects.
void select_font(LowLevelRenderer& renderer, CallLine& line) {
    renderer.set_font(font_named(line.word()));
}

using BitmapDraw = void (LowLevelRenderer::*)(int32_t, int32_t, const uint8_t*, int32_t, int32_t,
                                              bool);

// The image bytes must be exactly what the size asks for, so that a read past them is the
// library's fault and shows under the sanitizers.
Call bitmap_call(BitmapDraw draw) {
    return [draw](LowLevelRenderer& renderer, CallLine& line) {
        const int32_t x = line.number();
        const int32_t y = line.number();
        const int32_t width = line.number();
        const int32_t height = line.number();
        const bool on = line.flag();
        const std::string image = line.hex_text();
        const std::size_t needed =
            width > 0 && height > 0
                ? static_cast<std::size_t>(height) * ((static_cast<std::size_t>(width) + 7) / 8)
                : 0;
        if (image.size() != needed) {
            throw std::runtime_error("image of " + std::to_string(image.size()) +
                                     " bytes, the size needs " + std::to_string(needed));
        }
        const std::vector<uint8_t> rows(image.begin(), image.end());
        (renderer.*draw)(x, y, rows.empty() ? nullptr : rows.data(), width, height, on);
    };
}

const std::map<std::string, Call>& calls() {
    using R = LowLevelRenderer;
    static const std::map<std::string, Call> table = {
        {"draw_bitmap", bitmap_call(&R::draw_bitmap)},
        {"draw_bitmap_opaque", bitmap_call(&R::draw_bitmap_opaque)},
        {"draw_xbm", bitmap_call(&R::draw_xbm)},
        {"draw_xbm_opaque", bitmap_call(&R::draw_xbm_opaque)},
        {"draw_string_coloured",
         [](R& r, CallLine& line) {
             select_font(r, line);
             const int32_t x = line.number();
             const int32_t y = line.number();
             const int32_t spacing = line.number();
             const bool on = line.flag();
             const bool opaque = line.flag();
             const std::string text = line.hex_text();
             if (opaque) {
                 r.draw_string_opaque(x, y, text, spacing, on);
             } else {
                 r.draw_string(x, y, text, spacing, on);
             }
         }},
    };
    return table;
}

// The starting contents of a buffer: dark, lit, or the top bytes of a linear congruential
// sequence, which the model computes the same way.
void fill_buffer(uint8_t* bytes, std::size_t count, int32_t fill) {
    uint32_t state = static_cast<uint32_t>(fill);
    for (std::size_t i = 0; i < count; ++i) {
        if (fill == 0 || fill == -1) {
            bytes[i] = fill == 0 ? 0x00 : 0xFF;
        } else {
            state = state * 1103515245u + 12345u;
            bytes[i] = static_cast<uint8_t>(state >> 24);
        }
    }
}

// Every call draws into two copies of the buffer whose guard zones hold complementary bits, so
// that a write outside the buffer changes a guard byte whichever colour it writes.
struct Case {
    std::array<GuardedBuffer, 2> buffers;
    std::array<LowLevelRenderer, 2> renderers;

    Case(int32_t width, int32_t height, int32_t fill)
        : buffers{GuardedBuffer(width, height, 0, 0xA5), GuardedBuffer(width, height, 0, 0x5A)},
          renderers{LowLevelRenderer(buffers[0].pixels(), width, height),
                    LowLevelRenderer(buffers[1].pixels(), width, height)} {
        for (GuardedBuffer& buffer : buffers) {
            fill_buffer(buffer.pixels(), buffer.size(), fill);
            buffer.keep_spare_bits();
        }
    }

    bool wrote_outside() {
        return buffers[0].damage() != nullptr || buffers[1].damage() != nullptr ||
               std::memcmp(buffers[0].pixels(), buffers[1].pixels(), buffers[0].size()) != 0;
    }
};

// A problem of the scene text, whose diagnostic names its line (calls:LINE:COLUMN: ...).
struct SceneProblem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Consecutive lines of scene text, read as one scene so that a set_font line reaches the text
// calls after it, and drawn by the rows of the operation table.
class SceneLines {
  public:
    void add(const std::string& line, long line_number) {
        if (text_.empty()) {
            text_.assign(static_cast<size_t>(line_number - 1), '\n');  // diagnostics name the line
        }
        text_ += line + "\n";
    }

    void draw(Case& c) {
        if (text_.empty()) {
            return;
        }
        Scene scene;
        std::vector<std::string> diagnostics;
        if (!parse_scene(text_, "calls", scene, diagnostics)) {
            throw SceneProblem(diagnostics.front());
        }
        text_.clear();
        const std::string no_command_line;
        for (const SceneCall& call : scene.calls) {
            for (LowLevelRenderer& renderer : c.renderers) {
                call.operation->replay(renderer, CallArguments(call, no_command_line));
            }
        }
    }

  private:
    std::string text_;
};

void write_buffer(Case& c) {
    std::fwrite(c.buffers[0].pixels(), 1, c.buffers[0].size(), stdout);
    std::fputc(c.wrote_outside() ? 1 : 0, stdout);
}

void list_fonts() {
    for (const NamedFont& font : built_in_fonts) {
        std::printf("%s\n", font.name + std::strlen("font_"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--fonts") == 0) {
        list_fonts();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf(
            "usage: render_calls [--fonts] < calls\n"
            "Draws the call lists of standard input and writes their buffers; --fonts "
            "lists the font names.\n");
        return 0;
    }
    if (argc != 1) {
        std::cerr << "usage: render_calls [--fonts] < calls\n";
        return 2;
    }
    std::optional<Case> current;  // the case whose calls are being read
    SceneLines scene_lines;       // its scene text not yet drawn
    std::string text;
    long line_number = 0;
    try {
        while (std::getline(std::cin, text)) {
            ++line_number;
            CallLine line(text);
            std::string name;
            if (!line.next_word(name) || name[0] == '#') {
                continue;
            }
            if (name == "buffer") {
                const int32_t width = line.number();
                const int32_t height = line.number();
                const int32_t fill = line.number();
                line.expect_end();
                if (int64_t{std::max(width, 0)} * std::max(height, 0) > (int64_t{1} << 28)) {
                    throw std::runtime_error("buffer size out of range");
                }
                if (current) {
                    scene_lines.draw(*current);
                    write_buffer(*current);
                }
                current.emplace(width, height, fill);
                continue;
            }
            if (!current) {
                throw std::runtime_error("a call before the first buffer line");
            }
            const auto call = calls().find(name);
            if (call == calls().end()) {
                scene_lines.add(text, line_number);
                continue;
            }
            scene_lines.draw(*current);
            for (LowLevelRenderer& renderer : current->renderers) {
                CallLine arguments(text);
                arguments.word();  // the call's name
                call->second(renderer, arguments);
                arguments.expect_end();
            }
        }
        if (current) {
            scene_lines.draw(*current);
            write_buffer(*current);
        }
    } catch (const SceneProblem& e) {
        std::cerr << "render_calls: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "render_calls: line " << line_number << ": " << e.what() << "\n";
        return 2;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
