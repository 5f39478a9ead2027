#include "demo_scene.h"

#include <utility>

#include "command_line.h"

using R = LowLevelRenderer;

constexpr DemoSceneCall demo_scene_calls[demo_scene_call_count] = {
    {"draw_rectangle", "draw_rectangle", [](R& r) { r.draw_rectangle(10, 50, 80, 60, true); }},
    {"draw_filled_rectangle", "draw_filled_rectangle",
     [](R& r) { r.draw_filled_rectangle(110, 50, 80, 60, true); }},
    {"draw_rounded_rectangle", "draw_rounded_rectangle",
     [](R& r) { r.draw_rounded_rectangle(210, 50, 80, 60, 10, true); }},
    {"draw_triangle", "draw_triangle",
     [](R& r) { r.draw_triangle(20, 130, 80, 130, 50, 180, true); }},
    {"draw_filled_triangle", "draw_filled_triangle",
     [](R& r) { r.draw_filled_triangle(120, 130, 180, 130, 150, 180, true); }},
    {"draw_polygon", "draw_polygon_hexagon",
     [](R& r) {
         // Clockwise on screen from the top vertex.
         const PointList hexagon = {{250, 130}, {280, 145}, {280, 175},
                                    {250, 190}, {220, 175}, {220, 145}};
         r.draw_polygon(hexagon, true);
     }},
    {"draw_filled_polygon", "draw_filled_polygon_star",
     [](R& r) {
         // Outer points and inner corners in turn, clockwise from the top point. The fan
         // fill starts at vertex 0, so this order decides what the concave star lights.
         const PointList star = {{320, 140}, {325, 155}, {340, 155}, {330, 170}, {335, 185},
                                 {320, 175}, {305, 185}, {310, 170}, {300, 155}, {315, 155}};
         r.draw_filled_polygon(star, true);
     }},
    {"draw_arc", "draw_arc_45_315", [](R& r) { r.draw_arc(60, 270, 25, 45, 315, true); }},
    {"draw_arc", "draw_arc_0_180", [](R& r) { r.draw_arc(160, 270, 25, 0, 180, true); }},
    {"draw_ellipse", "draw_ellipse", [](R& r) { r.draw_ellipse(60, 220, 30, 20, true); }},
    {"draw_filled_ellipse", "draw_filled_ellipse",
     [](R& r) { r.draw_filled_ellipse(160, 220, 30, 20, true); }},
    {"draw_circle", "draw_circle_r25", [](R& r) { r.draw_circle(60, 160, 25, true); }},
    {"draw_filled_circle", "draw_filled_circle_r25",
     [](R& r) { r.draw_filled_circle(160, 160, 25, true); }},
    {"draw_circle", "draw_circle_r15", [](R& r) { r.draw_circle(260, 160, 15, true); }},
    {"draw_line", "draw_line_1", [](R& r) { r.draw_line(10, 200, 90, 250, true); }},
    {"draw_line", "draw_line_2", [](R& r) { r.draw_line(110, 200, 190, 250, true); }},
    {"draw_string_scaled", "draw_string_scaled_title",
     [](R& r) {
         r.set_font(font_acme_5_outlines);
         r.draw_string_scaled(10, 10, "Drawing Demo", 2, 1);
     }},
    {"draw_string_scaled", "draw_string_scaled_command_line",
     [](R& r) {
         r.set_font(font_5x5);
         r.draw_string_scaled(10, 270, command_buffer, 1, 1);
     }},
};

namespace {

// Each call by its place in the table, known when compiling: the picture costs what the calls
// written out one after another would.
template <size_t... call>
void draw_calls(LowLevelRenderer& renderer, std::index_sequence<call...>) {
    (demo_scene_calls[call].draw(renderer), ...);
}

}  // namespace

void draw_demo_scene(LowLevelRenderer& renderer) {
    draw_calls(renderer, std::make_index_sequence<demo_scene_call_count>{});
}
