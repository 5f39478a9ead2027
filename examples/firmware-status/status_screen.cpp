/*
 * Redraws the whole status screen from a DeviceStatus on every call, keeping nothing between
 * calls. The frame is cleared first, then helpers draw the signal, clock, battery and progress at
 * fixed pixel positions. The selected font stays in the renderer, so text is preceded by its own
 * set_font.
 */
#include "status_screen.h"

#include <utility>

namespace {

// A bell, 9 x 8, two bytes a row, leftmost pixel in the top bit.
const uint8_t bell[] = {0x08, 0x00, 0x1c, 0x00, 0x3e, 0x00, 0x3e, 0x00,
                        0x3e, 0x00, 0x7f, 0x00, 0xff, 0x80, 0x08, 0x00};

// The play mark before the title.
const std::pair<int32_t, int32_t> play_mark[] = {{4, 19}, {14, 25}, {4, 31}};

int32_t clamped(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : value > high ? high : value;
}

void draw_signal(LowLevelRenderer& screen, int32_t bars) {
    for (int32_t i = 0; i < 4; ++i) {
        // Heights 2, 4, 6 and 8 from a shared lower edge: the last bar starts at x 11, y 2.
        const int32_t height = 2 * (i + 1);
        if (i < bars) {
            screen.draw_filled_rectangle(2 + 3 * i, 10 - height, 2, height, true);
        } else {
            screen.draw_rectangle(2 + 3 * i, 10 - height, 2, height, true);
        }
    }
}

// "HH:MM", centred on the screen.
void draw_clock(LowLevelRenderer& screen, int32_t minutes) {
    // The clamp keeps each character a digit: 1439 is the largest value and gives 23:59. The last
    // digit can skip the % 60 because 60 is a multiple of 10: 765 gives 12:45.
    const int32_t m = clamped(minutes, 0, 24 * 60 - 1);
    const char text[] = {
        static_cast<char>('0' + m / 600),     static_cast<char>('0' + m / 60 % 10), ':',
        static_cast<char>('0' + m % 60 / 10), static_cast<char>('0' + m % 10),      '\0'};
    screen.set_font(font_5x5);
    // Measured after set_font, since the width depends on the font.
    const TextSize size = screen.measure_string(text, 0);
    screen.draw_string((status_width - size.width) / 2, 2, text, 0);
}

void draw_battery(LowLevelRenderer& screen, int32_t percent) {
    screen.draw_rectangle(104, 1, 20, 10, true);
    screen.draw_filled_rectangle(124, 4, 2, 4, true);
    // Multiplied before dividing, or integer division would give 0 below 100 percent: 75 fills 12
    // of the 16 columns.
    screen.draw_filled_rectangle(106, 3, 16 * clamped(percent, 0, 100) / 100, 6, true);
}

void draw_progress(LowLevelRenderer& screen, int32_t percent) {
    const int32_t p = clamped(percent, 0, 100);
    screen.draw_rounded_rectangle(6, 36, 88, 10, 4, true);
    screen.draw_filled_rectangle(9, 39, 82 * p / 100, 4, true);
    // Spaces stand in for leading zeros, so the text keeps four characters and the percent sign
    // its place: 5 gives two spaces and "5%", 100 gives "100%".
    const char text[] = {p == 100 ? '1' : ' ', p >= 10 ? static_cast<char>('0' + p / 10 % 10) : ' ',
                         static_cast<char>('0' + p % 10), '%', '\0'};
    screen.set_font(font_5x5);
    screen.draw_string(98, 37, text, 0);
}

}  // namespace

void draw_status_screen(LowLevelRenderer& screen, const DeviceStatus& status) {
    // Without this, pixels of the previous frame would stay lit, such as a longer message or a
    // fuller bar.
    screen.draw_filled_rectangle(0, 0, screen.width, screen.height, false);
    draw_signal(screen, status.signal_bars);
    draw_clock(screen, status.minutes);
    draw_battery(screen, status.battery_percent);
    screen.draw_line(0, 13, status_width - 1, 13, true);

    screen.draw_filled_polygon(play_mark, 3, true);
    screen.set_font(font_Blokus);
    screen.draw_string_scaled(22, 17, "READY", 2, 1);
    draw_progress(screen, status.progress_percent);

    screen.draw_line(0, 50, status_width - 1, 50, true);
    screen.draw_bitmap(2, 54, bell, 9, 8, true);
    screen.set_font(font_5x5);
    screen.draw_string(14, 55, status.message, 0);
}
