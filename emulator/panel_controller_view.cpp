#include "panel_controller_view.h"

int run_emulator(EmulatorOptions options, PanelController& controller,
                 const ControllerHandlers& handlers) {
    options.width = controller.width();
    options.height = controller.height();
    options.buffer = nullptr;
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
