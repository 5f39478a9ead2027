#include "screen.h"

#include <cstring>

namespace {

// "NN%" for a percentage from 0 to 100, written without printf.
void percent_text(int32_t percent, char* text) {
    char* out = text;
    if (percent >= 100) {
        *out++ = '1';
    }
    if (percent >= 10) {
        *out++ = static_cast<char>('0' + (percent / 10) % 10);
    }
    *out++ = static_cast<char>('0' + percent % 10);
    *out++ = '%';
    *out = '\0';
}

}  // namespace

void draw_screen(LowLevelRenderer& screen, int32_t step) {
    std::memset(screen.buffer, 0, static_cast<size_t>(screen.width * screen.height / 8));
    screen.set_font(font_BMplain);
    // The title in the top 16 rows, which a two-colour module shows yellow: dark letters on a
    // lit bar.
    screen.draw_string(4, 3, "SSD1306 BUS", 0);
    screen.invert_rectangle(0, 0, 128, 13);
    screen.draw_line(0, 14, 127, 14, true);
    // A gauge that stays as it is, so its pages are sent once.
    screen.draw_circle(24, 38, 14, true);
    screen.draw_line(24, 38, 33, 29, true);
    screen.draw_filled_circle(24, 38, 2, true);
    // The progress bar: only its pages change from one step to the next.
    const int32_t percent = (step % screen_steps + 1) * 100 / screen_steps;
    screen.draw_rounded_rectangle(48, 44, 76, 12, 3, true);
    screen.draw_filled_rectangle(50, 46, 72 * percent / 100, 8, true);
    char text[8];
    percent_text(percent, text);
    screen.draw_string(48, 30, "LOAD", 0);
    screen.draw_string(96, 30, text, 0);
}
