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

// run_emulator with the panel the size of the controller's glass, showing it on every tick and
// whenever poll says so; the same headless runs apply.
int run_emulator(EmulatorOptions options, PanelController& controller,
                 const ControllerHandlers& handlers = {});
