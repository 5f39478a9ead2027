// The one table of operations: each LowLevelRenderer call a scene file may make, its parameters
// in the library's order, whether it takes a colour, how it is replayed and what it costs. The
// parser, the drawing, the C++ export, the suggestions for misspelt names, both fuzzers and the
// differential driver all read this table, so a new operation is one new row.
#pragma once

#include <string>
#include <vector>

#include "scene.h"
#include "work_budget.h"

struct SceneParameter {
    const char* name;
    ArgumentKind kind;
};

// The arguments of one call as the library takes them, $command already resolved.
class CallArguments {
  public:
    CallArguments(const SceneCall& call, const std::string& command_line)
        : call_(call), command_line_(command_line) {}

    int32_t integer(size_t i) const { return call_.arguments[i].number; }
    char character(size_t i) const { return call_.arguments[i].character; }
    const std::string& text(size_t i) const {
        return call_.arguments[i].command_line ? command_line_ : call_.arguments[i].text;
    }
    const char* c_text(size_t i) const { return text(i).c_str(); }
    const PointList& points(size_t i) const { return call_.arguments[i].points; }
    // A built-in font; null where the argument names a font of a `font` line.
    const FontTable* font(size_t i) const {
        return call_.arguments[i].font != nullptr ? call_.arguments[i].font->table : nullptr;
    }
    // The font of a `font` line that the text calls draw with, null for the built-in one.
    const SceneFont* text_font() const { return call_.font.get(); }
    const SceneBitmap& bitmap(size_t i) const { return *call_.arguments[i].bitmap; }
    bool on() const { return call_.on; }

  private:
    const SceneCall& call_;
    const std::string& command_line_;
};

using ReplayCall = void (*)(LowLevelRenderer& renderer, const CallArguments& arguments);
// An upper bound of the pixel steps the call takes on a buffer of the given size.
using CallCost = work_budget::Cost (*)(const work_budget::Area& area,
                                       const CallArguments& arguments);

struct SceneOperation {
    const char* name;
    std::vector<SceneParameter> parameters;
    bool takes_colour;
    ReplayCall replay;
    CallCost cost;
};

const std::vector<SceneOperation>& scene_operations();

// Null for a name that is not in the table.
const SceneOperation* find_scene_operation(const std::string& name);

// Whether the operation draws a character or a text; the character calls only light pixels.
bool draws_text(const SceneOperation& operation);

// How the arguments of the operation are written, such as `cx cy r [on|off]` for draw_circle.
std::string arguments_form(const SceneOperation& operation);
