// A thermostat's 128 x 64 OLED: a dial with a needle at the set point, the set point in
// large digits, and a heating mark that blinks on every other tick. Up and Down change
// the set point; so does the command line "set 21" typed in the terminal.
//
//     build/examples/thermostat                  the window, at zoom 4
//     build/examples/thermostat --scale 2 --theme oled-yellow
//     DISPLAY_EMULATOR_DUMP=dial.png build/examples/thermostat
#include <cmath>
#include <cstdio>
#include <string>

#include "emulator.h"
#include "standard_output.h"

namespace {

constexpr int32_t lowest_set_point = 10;
constexpr int32_t highest_set_point = 30;
constexpr int32_t dial_x = 40;
constexpr int32_t dial_y = 58;
constexpr int32_t dial_radius = 28;
constexpr double pi = 3.14159265358979323846;

struct Thermostat {
    int32_t set_point = 21;
    // The room warms towards the set point by one degree every few ticks.
    int32_t room_temperature = 18;

    void change_set_point(int32_t degrees) {
        if (degrees >= lowest_set_point && degrees <= highest_set_point) {
            set_point = degrees;
        }
    }
};

// The point at a temperature on the dial's upper half, from the left end (10 degrees)
// clockwise over the top to the right end (30 degrees).
void point_on_dial(int32_t degrees, int32_t radius, int32_t& x, int32_t& y) {
    const double share =
        static_cast<double>(degrees - lowest_set_point) / (highest_set_point - lowest_set_point);
    const double angle = pi + share * pi;
    x = dial_x + static_cast<int32_t>(std::lround(radius * std::cos(angle)));
    y = dial_y + static_cast<int32_t>(std::lround(radius * std::sin(angle)));
}

void draw_dial(LowLevelRenderer& display, const Thermostat& thermostat) {
    display.draw_arc(dial_x, dial_y, dial_radius, 180, 0, true);
    for (int32_t degrees = lowest_set_point; degrees <= highest_set_point; degrees += 5) {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        point_on_dial(degrees, dial_radius - 4, x0, y0);
        point_on_dial(degrees, dial_radius, x1, y1);
        display.draw_line(x0, y0, x1, y1, true);
    }
    int32_t tip_x = 0, tip_y = 0;
    point_on_dial(thermostat.set_point, dial_radius - 7, tip_x, tip_y);
    display.draw_line(dial_x, dial_y, tip_x, tip_y, true);
    display.draw_filled_circle(dial_x, dial_y, 3, true);
    // The room's temperature as a dot inside the scale.
    int32_t room_x = 0, room_y = 0;
    point_on_dial(thermostat.room_temperature, dial_radius - 10, room_x, room_y);
    display.draw_filled_circle(room_x, room_y, 1, true);
}

void draw_readout(LowLevelRenderer& display, const Thermostat& thermostat, const FrameInfo& frame) {
    display.set_font(font_5x5);
    display.draw_string_scaled(80, 10, "SET", 1, 1);
    const std::string digits = std::to_string(thermostat.set_point);
    display.set_font(font_7linedigital);
    display.draw_string_scaled(80, 20, digits.c_str(), 3, 0);
    display.draw_circle(118, 21, 1, true);
    const bool heating = thermostat.room_temperature < thermostat.set_point;
    if (heating && frame.tick % 2 == 0) {
        display.set_font(font_5x5);
        display.draw_string_scaled(80, 42, "HEAT", 1, 1);
        display.draw_filled_triangle(112, 50, 120, 50, 116, 43, true);
    }
}

void draw_thermostat(LowLevelRenderer& display, const Thermostat& thermostat,
                     const FrameInfo& frame) {
    display.set_font(font_5x5);
    display.draw_string_scaled(2, -1, "THERMOSTAT", 1, 1);
    display.draw_line(0, 8, 127, 8, true);
    draw_dial(display, thermostat);
    draw_readout(display, thermostat, frame);
    display.set_font(font_5x5);
    display.draw_string_scaled(74, 55, frame.command_line, 1, 1);
}

}  // namespace

int main(int argc, char** argv) {
    Thermostat thermostat;
    EmulatorOptions options;
    options.width = 128;
    options.height = 64;
    options.scale = 4;
    options.theme = Theme::oled_white;
    options.title = "Thermostat";
    options.help =
        "A thermostat's 128 x 64 OLED. Up and Down change the set point (10 to 30 degrees);\n"
        "so does the line \"set 21\" typed in the terminal that started it, then Enter.\n"
        "The DISPLAY_EMULATOR_* variables run it headless (see the README).";

    EmulatorHandlers handlers;
    handlers.draw = [&thermostat](LowLevelRenderer& display, const FrameInfo& frame) {
        if (frame.tick > 0 && frame.tick % 4 == 0 &&
            thermostat.room_temperature < thermostat.set_point) {
            ++thermostat.room_temperature;
        }
        draw_thermostat(display, thermostat, frame);
    };
    handlers.on_event = [&thermostat](const EmulatorEvent& event) {
        if (event.type == EmulatorEvent::Type::key_pressed && event.key == Key::up) {
            thermostat.change_set_point(thermostat.set_point + 1);
        } else if (event.type == EmulatorEvent::Type::key_pressed && event.key == Key::down) {
            thermostat.change_set_point(thermostat.set_point - 1);
        }
    };
    handlers.on_command = [&thermostat](const std::string& line) {
        int degrees = 0;
        char rest = 0;
        if (std::sscanf(line.c_str(), "set %d%c", &degrees, &rest) == 1) {
            thermostat.change_set_point(degrees);
        }
    };
    return run_emulator(argc, argv, options, handlers);
}
