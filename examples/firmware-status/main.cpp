// firmware-status: a bare-metal program that draws a status screen into its frame buffer, as
// firmware for a 128 x 64 panel would, a few times over as its progress goes on. Where a real
// board would send the buffer to the panel, this one writes the last frame through semihosting
// as rows of '#' and '.', so that it can be seen under QEMU.
#include <cstdint>

#include "semihosting.h"
#include "status_screen.h"

namespace {

uint8_t frame[status_width * status_height / 8];

// The frame as text, one row at a time.
void write_frame(const LowLevelRenderer& screen) {
    char row[status_width + 2];
    for (int32_t y = 0; y < screen.height; ++y) {
        for (int32_t x = 0; x < screen.width; ++x) {
            row[x] = screen.get_pixel(x, y) ? '#' : '.';
        }
        row[screen.width] = '\n';
        row[screen.width + 1] = '\0';
        semihosting::write(row);
    }
}

}  // namespace

int main() {
    LowLevelRenderer screen(frame, status_width, status_height);
    DeviceStatus status{3, 75, 12 * 60 + 45, 0, "flashing app.bin"};
    for (int32_t percent = 0; percent <= 62; percent += 31) {
        status.progress_percent = percent;
        draw_status_screen(screen, status);
    }
    write_frame(screen);
    return 0;
}
