// The example firmware's driver on the emulator's SSD1306 model: after every flush the glass
// shows exactly the frame the library drew, though only the first flush sends every page.
#include <gtest/gtest.h>

#include <vector>

#include "panel_controller.h"
#include "pixel_pattern.h"
#include "screen.h"
#include "ssd1306_driver.h"

namespace {

struct Traffic {
    Ssd1306 panel;
    size_t data_bytes = 0;
};

void send_command(const uint8_t* bytes, size_t count, void* traffic) {
    static_cast<Traffic*>(traffic)->panel.command(bytes, count);
}

void send_data(const uint8_t* bytes, size_t count, void* traffic) {
    static_cast<Traffic*>(traffic)->panel.data(bytes, count);
    static_cast<Traffic*>(traffic)->data_bytes += count;
}

TEST(FirmwareSsd1306, TheGlassShowsEachFrameAndOnlyChangesAreSent) {
    Traffic traffic;
    Canvas frame(Ssd1306Driver::width, Ssd1306Driver::height);
    Ssd1306Driver display({send_command, send_data, &traffic});
    display.init();
    for (int32_t step = 0; step < 2 * screen_steps; ++step) {
        traffic.data_bytes = 0;
        draw_screen(frame.renderer, step);
        const int32_t pages = display.flush(frame.renderer);
        Canvas glass(Ssd1306Driver::width, Ssd1306Driver::height);
        traffic.panel.show(glass.renderer);
        ASSERT_EQ(glass.bits, frame.bits) << "step " << step;
        if (step == 0) {
            EXPECT_EQ(pages, 8);
            EXPECT_EQ(traffic.data_bytes, 1024u);
        } else {
            // The progress bar and its figure: at most four pages, and a part of their columns
            // (most when the bar goes back from full to a quarter).
            EXPECT_LE(pages, 4) << "step " << step;
            EXPECT_LT(traffic.data_bytes, 256u) << "step " << step;
        }
    }
}

}  // namespace
