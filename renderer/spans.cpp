// The span layer's writes that are not worth inlining into each walk: runs that do not fit one
// window or lie near the buffer's end, and rows cut to the buffer.
#include <algorithm>
#include <cstring>

#include "internal/row_span.h"

namespace {

// Sets or clears the bits start to end (both included) of a run, byte by byte: a partial first
// byte, whole bytes, a partial last byte. A run's window may reach past the buffer's end; these
// bytes do not.
void write_short_run(uint8_t* buffer, uint32_t start, uint32_t end, bool on) {
    uint8_t* first_byte = buffer + start / 8;
    const uint32_t later_bytes = end / 8 - start / 8;
    const auto head = static_cast<uint8_t>(0xFFu >> (start % 8));
    const auto tail = static_cast<uint8_t>(0xFFu << (7 - end % 8));
    if (later_bytes == 0) {
        write_bits(*first_byte, head & tail, on);
        return;
    }
    write_bits(*first_byte, head, on);
    if (later_bytes > 1) {
        // The compact build leaves the whole bytes to the C library.
        if (fast_paths) {
            fill_bytes(first_byte + 1, later_bytes - 1, on ? 0xFF : 0x00);
        } else {
            std::memset(first_byte + 1, on ? 0xFF : 0x00, later_bytes - 1);
        }
    }
    write_bits(first_byte[later_bytes], tail, on);
}

}  // namespace

// Byte by byte serves runs of any length; the compact build writes them all so. A run that does
// not fit one window takes its colour as a value: a choice per window, against a second copy of
// the windows and their whole bytes.
void write_bit_run(uint8_t* buffer, uint32_t start, uint32_t end, bool on) {
    if (fast_paths && !run_fits_window(start, end - start)) {
        RunWindows(start, end - start).write(buffer + start / 8, on);
    } else {
        write_short_run(buffer, start, end, on);
    }
}

void draw_row_on_buffer(LowLevelRenderer& renderer, int64_t x0, int64_t x1, int64_t y, bool on) {
    const uint32_t row_start = static_cast<uint32_t>(y) * static_cast<uint32_t>(renderer.width);
    const auto first = static_cast<uint32_t>(std::min(x0, x1));
    const auto last = static_cast<uint32_t>(std::max(x0, x1));
    const RunWriter writer(renderer);
    if (on) {
        writer.write<true>(row_start + first, last - first);
    } else {
        writer.write<false>(row_start + first, last - first);
    }
}

void draw_row(LowLevelRenderer& renderer, int64_t x0, int64_t x1, int64_t y, bool on) {
    Interval columns{};
    if (y < 0 || y >= renderer.height || !clip_run(x0, x1, renderer.width, columns)) {
        return;
    }
    draw_row_on_buffer(renderer, columns.first, columns.last, y, on);
}

// Within one row the pixel indices are consecutive, so the visible part of the run is one
// consecutive range of the packed bit stream.
void LowLevelRenderer::set_row_run(int32_t x0, int32_t x1, int32_t y, bool on) {
    draw_row(*this, x0, x1, y, on);
}
