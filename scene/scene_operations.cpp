#include "scene_operations.h"

#include <algorithm>

namespace {

constexpr ArgumentKind integer = ArgumentKind::integer;
constexpr bool colour = true;
constexpr bool no_colour = false;

using Arguments = const CallArguments&;

std::vector<SceneOperation> operation_table() {
    return {
        {"set_pixel",
         {{"x", integer}, {"y", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) { r.set_pixel(a.integer(0), a.integer(1), a.on()); }},
        {"set_row_run",
         {{"x0", integer}, {"x1", integer}, {"y", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.set_row_run(a.integer(0), a.integer(1), a.integer(2), a.on());
         }},
        {"set_column_run",
         {{"x", integer}, {"y0", integer}, {"y1", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.set_column_run(a.integer(0), a.integer(1), a.integer(2), a.on());
         }},
        {"draw_line",
         {{"x0", integer}, {"y0", integer}, {"x1", integer}, {"y1", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_line(a.integer(0), a.integer(1), a.integer(2), a.integer(3), a.on());
         }},
        {"draw_rectangle",
         {{"x", integer}, {"y", integer}, {"w", integer}, {"h", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_rectangle(a.integer(0), a.integer(1), a.integer(2), a.integer(3), a.on());
         }},
        {"draw_filled_rectangle",
         {{"x", integer}, {"y", integer}, {"w", integer}, {"h", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_filled_rectangle(a.integer(0), a.integer(1), a.integer(2), a.integer(3),
                                     a.on());
         }},
        {"draw_rounded_rectangle",
         {{"x", integer}, {"y", integer}, {"w", integer}, {"h", integer}, {"r", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_rounded_rectangle(a.integer(0), a.integer(1), a.integer(2), a.integer(3),
                                      a.integer(4), a.on());
         }},
        {"draw_corner_arc",
         {{"cx", integer}, {"cy", integer}, {"r", integer}, {"quadrant", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_corner_arc(a.integer(0), a.integer(1), a.integer(2), a.integer(3), a.on());
         }},
        {"draw_circle",
         {{"cx", integer}, {"cy", integer}, {"r", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_circle(a.integer(0), a.integer(1), a.integer(2), a.on());
         }},
        {"draw_filled_circle",
         {{"cx", integer}, {"cy", integer}, {"r", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_filled_circle(a.integer(0), a.integer(1), a.integer(2), a.on());
         }},
        {"draw_ellipse",
         {{"cx", integer}, {"cy", integer}, {"rx", integer}, {"ry", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_ellipse(a.integer(0), a.integer(1), a.integer(2), a.integer(3), a.on());
         }},
        {"draw_filled_ellipse",
         {{"cx", integer}, {"cy", integer}, {"rx", integer}, {"ry", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_filled_ellipse(a.integer(0), a.integer(1), a.integer(2), a.integer(3), a.on());
         }},
        {"draw_arc",
         {{"cx", integer}, {"cy", integer}, {"r", integer}, {"start", integer}, {"end", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_arc(a.integer(0), a.integer(1), a.integer(2), a.integer(3), a.integer(4),
                        a.on());
         }},
        {"draw_triangle",
         {{"x1", integer},
          {"y1", integer},
          {"x2", integer},
          {"y2", integer},
          {"x3", integer},
          {"y3", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_triangle(a.integer(0), a.integer(1), a.integer(2), a.integer(3), a.integer(4),
                             a.integer(5), a.on());
         }},
        {"draw_filled_triangle",
         {{"x1", integer},
          {"y1", integer},
          {"x2", integer},
          {"y2", integer},
          {"x3", integer},
          {"y3", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_filled_triangle(a.integer(0), a.integer(1), a.integer(2), a.integer(3),
                                    a.integer(4), a.integer(5), a.on());
         }},
        {"fill_bottom_flat_triangle",
         {{"x1", integer},
          {"y1", integer},
          {"x2", integer},
          {"y2", integer},
          {"x3", integer},
          {"y3", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.fill_bottom_flat_triangle(a.integer(0), a.integer(1), a.integer(2), a.integer(3),
                                         a.integer(4), a.integer(5), a.on());
         }},
        {"fill_top_flat_triangle",
         {{"x1", integer},
          {"y1", integer},
          {"x2", integer},
          {"y2", integer},
          {"x3", integer},
          {"y3", integer}},
         colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.fill_top_flat_triangle(a.integer(0), a.integer(1), a.integer(2), a.integer(3),
                                      a.integer(4), a.integer(5), a.on());
         }},
        {"draw_polygon",
         {{"points", ArgumentKind::points}},
         colour,
         [](LowLevelRenderer& r, Arguments a) { r.draw_polygon(a.points(0), a.on()); }},
        {"draw_filled_polygon",
         {{"points", ArgumentKind::points}},
         colour,
         [](LowLevelRenderer& r, Arguments a) { r.draw_filled_polygon(a.points(0), a.on()); }},
        {"draw_char_vcol",
         {{"x", integer}, {"y", integer}, {"c", ArgumentKind::character}},
         no_colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_char_vcol(a.integer(0), a.integer(1), a.character(2));
         }},
        {"draw_string",
         {{"x", integer}, {"y", integer}, {"text", ArgumentKind::text}, {"spacing", integer}},
         no_colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_string(a.integer(0), a.integer(1), a.text(2), a.integer(3));
         }},
        {"draw_char_scaled",
         {{"x", integer}, {"y", integer}, {"c", ArgumentKind::character}, {"scale", integer}},
         no_colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_char_scaled(a.integer(0), a.integer(1), a.character(2), a.integer(3));
         }},
        {"draw_string_scaled",
         {{"x", integer},
          {"y", integer},
          {"text", ArgumentKind::c_text},
          {"scale", integer},
          {"spacing", integer}},
         no_colour,
         [](LowLevelRenderer& r, Arguments a) {
             r.draw_string_scaled(a.integer(0), a.integer(1), a.c_text(2), a.integer(3),
                                  a.integer(4));
         }},
        {"set_font",
         {{"font", ArgumentKind::font}},
         no_colour,
         [](LowLevelRenderer& r, Arguments a) { r.set_font(a.font(0)); }},
    };
}

std::string parameter_form(const SceneParameter& parameter) {
    switch (parameter.kind) {
        case ArgumentKind::text:
        case ArgumentKind::c_text:
            return std::string("\"") + parameter.name + "\"";
        case ArgumentKind::points:
            return "x,y ...";
        default:
            return parameter.name;
    }
}

}  // namespace

// Built on first use, so that tables of other files may read it while they are set up.
const std::vector<SceneOperation>& scene_operations() {
    static const std::vector<SceneOperation> operations = operation_table();
    return operations;
}

const SceneOperation* find_scene_operation(const std::string& name) {
    const std::vector<SceneOperation>& operations = scene_operations();
    const auto found = std::find_if(operations.begin(), operations.end(),
                                    [&name](const SceneOperation& o) { return name == o.name; });
    return found == operations.end() ? nullptr : &*found;
}

bool draws_text(const SceneOperation& operation) {
    return std::any_of(operation.parameters.begin(), operation.parameters.end(),
                       [](const SceneParameter& p) {
                           return p.kind == ArgumentKind::character ||
                                  p.kind == ArgumentKind::text || p.kind == ArgumentKind::c_text;
                       });
}

std::string arguments_form(const SceneOperation& operation) {
    std::string form;
    for (const SceneParameter& parameter : operation.parameters) {
        form += (form.empty() ? "" : " ") + parameter_form(parameter);
    }
    return operation.takes_colour ? form + " [on|off]" : form;
}
