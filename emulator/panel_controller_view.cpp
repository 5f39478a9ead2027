/*
 * Adapts a display controller to the general emulator: size, brightness and drawing are taken from
 * the controller, which must outlive the run because the callbacks hold references to it.
 */
#include "panel_controller_view.h"

// Maps 0 to 255 onto 64 to 255 in whole numbers: contrast 127 gives 64 + 127 * 191 / 255 = 159.
uint8_t shown_brightness(uint8_t contrast) {
    return static_cast<uint8_t>(lowest_shown_brightness +
                                contrast * (255 - lowest_shown_brightness) / 255);
}

int run_emulator(EmulatorOptions options, PanelController& controller,
                 const ControllerHandlers& handlers) {
    options.width = controller.width();
    options.height = controller.height();
    options.buffer = nullptr;
    options.brightness = [&controller]() { return shown_brightness(controller.brightness()); };
    EmulatorHandlers shown;
    shown.draw = [&controller, &handlers](LowLevelRenderer& renderer, const FrameInfo& frame) {
        if (handlers.step) {
            handlers.step(frame);
        }
        controller.show(renderer);
    };
    shown.poll = handlers.poll;
    shown.on_command = handlers.on_command;
    return run_emulator(options, shown);
}
