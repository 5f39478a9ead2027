// firmware-ssd1306 on a Cortex-M3 board under QEMU: the driver's bus writes each transfer as a
// line of the controller stream through semihosting, so that display-emulator shows what the
// module would:
//
//   qemu-system-arm -M mps2-an385 -nographic -monitor none -serial none \
//       -semihosting-config enable=on,target=native -kernel firmware-ssd1306.elf |
//       display-emulator --controller ssd1306 --stream -
#include <cstddef>
#include <cstdint>

#include "screen.h"
#include "semihosting.h"
#include "ssd1306_driver.h"

namespace {

uint8_t frame[Ssd1306Driver::width * Ssd1306Driver::height / 8];

// At most this many bytes a line, so that a line fits the buffer below.
constexpr size_t bytes_per_line = 32;

// One transfer as "C 8D 14" or "D FF 00 ...", split into lines of bytes_per_line.
void write_transfer(char kind, const uint8_t* bytes, size_t count) {
    const char* const digits = "0123456789ABCDEF";
    char line[2 + 3 * bytes_per_line + 2];
    for (size_t start = 0; start < count; start += bytes_per_line) {
        char* out = line;
        *out++ = kind;
        for (size_t i = start; i < count && i < start + bytes_per_line; ++i) {
            *out++ = ' ';
            *out++ = digits[bytes[i] >> 4];
            *out++ = digits[bytes[i] & 15];
        }
        *out++ = '\n';
        *out = '\0';
        semihosting::write(line);
    }
}

void send_command(const uint8_t* bytes, size_t count, void*) {
    write_transfer('C', bytes, count);
}

void send_data(const uint8_t* bytes, size_t count, void*) {
    write_transfer('D', bytes, count);
}

}  // namespace

int main() {
    LowLevelRenderer screen(frame, Ssd1306Driver::width, Ssd1306Driver::height);
    Ssd1306Driver display({send_command, send_data, nullptr});
    semihosting::write("# initialisation\n");
    display.init();
    for (int32_t step = 0; step < screen_steps; ++step) {
        draw_screen(screen, step);
        semihosting::write(step == 0 ? "# the whole screen\n" : "# what changed\n");
        display.flush(screen);
    }
    return 0;
}
