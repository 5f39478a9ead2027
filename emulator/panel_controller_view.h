// The emulator showing a display controller's glass: a host build of firmware sends its bus
// traffic to the controller (panel_controller.h) and the window shows what the module would.
//
//     Ssd1306 panel(64);
//     ControllerHandlers handlers;
//     handlers.step = [&](const FrameInfo&) { firmware_loop_once(panel); };
//     return run_emulator(options, panel, handlers);
#pragma once

#include <functional>
#include <string>

#include "emulator.h"
#include "panel_controller.h"

struct ControllerHandlers {
    // Called on every tick before the glass is shown: a firmware's main loop, say.
    std::function<void(const FrameInfo&)> step;
    // Asked on every pass, as EmulatorHandlers::poll: true shows the glass again at once.
    std::function<bool()> poll;
    std::function<void(const std::string& line)> on_command;
};

// How bright the lit pixels show for a contrast setting (0 to 255): an OLED's segment current,
// and so its brightness, grows with the setting, and even at 0 a lit pixel still glows.
constexpr int32_t lowest_shown_brightness = 64;
uint8_t shown_brightness(uint8_t contrast);

// run_emulator with the panel the size of the controller's glass, showing it on every tick and
// whenever poll says so, its lit pixels as bright as the controller's contrast makes them
// (shown_brightness); the same headless runs apply.
int run_emulator(EmulatorOptions options, PanelController& controller,
                 const ControllerHandlers& handlers = {});
