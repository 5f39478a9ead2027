/*
 * Supplies the work to be measured: a picture, command line states, a table copy and a noise
 * image. The drawing functions work through the renderer they are given, while the command line
 * functions set the shared text and its length together. The lookup table and the image never
 * change once built, so repeated runs get the same input.
 */
#include "workloads.h"

#include <array>
#include <cstring>

#include "command_line.h"
#include "display.h"

// The clear writes bit_buffer_size bytes (15,000), so the renderer's buffer must hold at least
// that many. The title's font stays selected on return.
void draw_shape_set(LowLevelRenderer& renderer) {
    std::memset(renderer.buffer, 0, bit_buffer_size);
    renderer.draw_rectangle(10, 50, 80, 60, true);
    renderer.draw_filled_rectangle(110, 50, 80, 60, true);
    renderer.draw_rounded_rectangle(210, 50, 80, 60, 10, true);
    renderer.draw_triangle(20, 130, 80, 130, 50, 180, true);
    renderer.draw_filled_triangle(120, 130, 180, 130, 150, 180, true);
    renderer.draw_line(250, 130, 280, 145, true);
    renderer.draw_line(280, 145, 280, 175, true);
    renderer.draw_line(280, 175, 250, 190, true);
    renderer.draw_line(250, 190, 220, 175, true);
    renderer.draw_line(220, 175, 220, 145, true);
    renderer.draw_line(220, 145, 250, 130, true);
    renderer.draw_ellipse(60, 220, 30, 20, true);
    renderer.draw_filled_ellipse(160, 220, 30, 20, true);
    renderer.draw_circle(60, 160, 25, true);
    renderer.draw_filled_circle(160, 160, 25, true);
    renderer.draw_circle(260, 160, 15, true);
    renderer.draw_line(10, 200, 90, 250, true);
    renderer.draw_line(110, 200, 190, 250, true);
    renderer.set_font(font_acme_5_outlines);
    renderer.draw_string_scaled(10, 10, "Drawing Demo", 2, 1);
}

void fill_command_line() {
    for (int32_t i = 0; i < command_buffer_capacity - 1; ++i) {
        // The remainder keeps to the 94 printable characters after the space: i = 93 gives '~' and
        // i = 94 starts again at '!'.
        command_buffer[i] = static_cast<char>('!' + i % 94);
    }
    command_buffer[command_buffer_capacity - 1] = '\0';
    command_buffer_index = command_buffer_capacity - 1;
}

void typical_command_line() {
    set_command_line("The longest command line that still fits the display.");
}

void empty_command_line() {
    command_buffer[0] = '\0';
    command_buffer_index = 0;
}

namespace {

using PixelBlock = std::array<uint8_t, 32>;

std::array<PixelBlock, 256> make_reference_table() {
    std::array<PixelBlock, 256> table{};
    for (int32_t byte = 0; byte < 256; ++byte) {
        for (int32_t bit = 0; bit < 8; ++bit) {
            // Bit 0 here is the leftmost pixel: byte 0x80 becomes 255 four times, then 0, 0, 0,
            // 255 seven times.
            const uint8_t v = (byte >> (7 - bit)) & 1 ? 255 : 0;
            std::memset(&table[byte][4 * bit], v, 3);
            table[byte][4 * bit + 3] = 255;
        }
    }
    return table;
}

// Filled during static initialisation, so static initialisers in other source files must not rely
// on it.
const std::array<PixelBlock, 256> reference_table = make_reference_table();

}  // namespace

void plain_table_copy(const uint8_t* bits, uint8_t* rgba) {
    for (int32_t i = 0; i < bit_buffer_size; ++i) {
        std::memcpy(rgba + 32 * i, reference_table[bits[i]].data(), 32);
    }
}

const uint8_t* bench_image_rows() {
    static const std::array<uint8_t, bench_image_width / 8 * bench_image_height> rows = [] {
        std::array<uint8_t, bench_image_width / 8 * bench_image_height> bytes{};
        uint32_t state = 12345;
        for (uint8_t& byte : bytes) {
            // Unsigned arithmetic wraps at 2^32, and the fixed seed gives the same 384 bytes on
            // every run. The top byte is taken because the low bits of such a generator repeat
            // after short periods.
            state = state * 1103515245u + 12345u;
            byte = static_cast<uint8_t>(state >> 24);
        }
        return bytes;
    }();
    return rows.data();
}

void draw_image_bytewise(LowLevelRenderer& renderer, int32_t x, int32_t y) {
    renderer.draw_bitmap(x, y, bench_image_rows(), bench_image_width, bench_image_height, true);
}

void draw_image_per_pixel(LowLevelRenderer& renderer, int32_t x, int32_t y) {
    const uint8_t* rows = bench_image_rows();
    constexpr int32_t row_bytes = bench_image_width / 8;
    for (int32_t row = 0; row < bench_image_height; ++row) {
        for (int32_t column = 0; column < bench_image_width; ++column) {
            // Column 10 is in byte 1 of its row, under mask 0x20; a clear bit leaves its pixel as
            // it was.
            if (rows[row * row_bytes + column / 8] & (0x80u >> (column % 8))) {
                renderer.set_pixel(x + column, y + row, true);
            }
        }
    }
}
