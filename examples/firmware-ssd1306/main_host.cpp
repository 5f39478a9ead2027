// firmware-ssd1306 built for the desktop: the same screen and driver, with the bus layer calling
// the emulator's SSD1306 model instead of I2C, so the window shows what the module would.
#include "panel_controller_view.h"
#include "screen.h"
#include "ssd1306_driver.h"

namespace {

uint8_t frame[Ssd1306Driver::width * Ssd1306Driver::height / 8];

void send_command(const uint8_t* bytes, size_t count, void* panel) {
    static_cast<Ssd1306*>(panel)->command(bytes, count);
}

void send_data(const uint8_t* bytes, size_t count, void* panel) {
    static_cast<Ssd1306*>(panel)->data(bytes, count);
}

}  // namespace

int main() {
    Ssd1306 panel;
    LowLevelRenderer screen(frame, Ssd1306Driver::width, Ssd1306Driver::height);
    Ssd1306Driver display({send_command, send_data, &panel});
    display.init();
    EmulatorOptions options;
    options.scale = 4;
    options.theme = Theme::oled_yellow_blue;
    options.tick_milliseconds = 700;
    options.title = "firmware-ssd1306";
    ControllerHandlers handlers;
    handlers.step = [&](const FrameInfo& tick) {
        draw_screen(screen, static_cast<int32_t>(tick.tick % screen_steps));
        display.flush(screen);
    };
    return run_emulator(options, panel, handlers);
}
