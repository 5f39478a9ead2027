#include "demo_scene.h"

#include "command_line.h"

void draw_demo_scene(LowLevelRenderer& renderer) {
    // Clockwise on screen from the top vertex.
    const PointList hexagon = {{250, 130}, {280, 145}, {280, 175},
                               {250, 190}, {220, 175}, {220, 145}};
    // Outer points and inner corners in turn, clockwise from the top point. The fan
    // fill starts at vertex 0, so this order decides what the concave star lights.
    const PointList star = {{320, 140}, {325, 155}, {340, 155}, {330, 170}, {335, 185},
                            {320, 175}, {305, 185}, {310, 170}, {300, 155}, {315, 155}};

    renderer.draw_rectangle(10, 50, 80, 60, true);
    renderer.draw_filled_rectangle(110, 50, 80, 60, true);
    renderer.draw_rounded_rectangle(210, 50, 80, 60, 10, true);
    renderer.draw_triangle(20, 130, 80, 130, 50, 180, true);
    renderer.draw_filled_triangle(120, 130, 180, 130, 150, 180, true);
    renderer.draw_polygon(hexagon, true);
    renderer.draw_filled_polygon(star, true);
    renderer.draw_arc(60, 270, 25, 45, 315, true);
    renderer.draw_arc(160, 270, 25, 0, 180, true);
    renderer.draw_ellipse(60, 220, 30, 20, true);
    renderer.draw_filled_ellipse(160, 220, 30, 20, true);
    renderer.draw_circle(60, 160, 25, true);
    renderer.draw_filled_circle(160, 160, 25, true);
    renderer.draw_circle(260, 160, 15, true);
    renderer.draw_line(10, 200, 90, 250, true);
    renderer.draw_line(110, 200, 190, 250, true);
    renderer.set_font(font_acme_5_outlines);
    renderer.draw_string_scaled(10, 10, "Drawing Demo", 2, 1);
    renderer.set_font(font_5x5);
    renderer.draw_string_scaled(10, 270, command_buffer, 1, 1);
}
