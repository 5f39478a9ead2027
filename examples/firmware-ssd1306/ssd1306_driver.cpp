#include "ssd1306_driver.h"

namespace {

// The module's initialisation, as its data sheet's bring-up sequence gives it.
const uint8_t init_sequence[] = {
    0xAE,        // display off while it is set up
    0xD5, 0x80,  // clock divide ratio and oscillator frequency
    0xA8, 0x3F,  // multiplex ratio: 64 lines
    0xD3, 0x00,  // no display offset
    0x40,        // display start line 0
    0x8D, 0x14,  // charge pump on
    0x20, 0x02,  // page addressing
    0xA1,        // segment remap: column 0 at the left of the module's glass
    0xC8,        // COM scan from the last: page 0 at the top
    0xDA, 0x12,  // alternative COM pins, as 64-line glass is wired
    0x81, 0xCF,  // contrast
    0xD9, 0xF1,  // pre-charge period
    0xDB, 0x40,  // VCOMH deselect level
    0xA4,        // show the memory
    0xA6,        // normal, not inverse
    0x2E,        // no scrolling
    0xAF,        // display on
};

const PanelLayout ssd1306_layout{PanelFormat::pages, 0, PanelMirror::none, false};

}  // namespace

Ssd1306Driver::Ssd1306Driver(const Ssd1306Bus& bus)
    : bus_(bus), sent_{}, changes_(ssd1306_layout, sent_, sizeof sent_) {}

void Ssd1306Driver::init() {
    bus_.command(init_sequence, sizeof init_sequence, bus_.context);
    changes_.everything_changed();
}

int32_t Ssd1306Driver::flush(const LowLevelRenderer& screen) {
    changes_.begin_flush({screen.buffer, screen.width, screen.height});
    int32_t pages = 0;
    PanelChange change{};
    while (changes_.next_change(change)) {
        const uint8_t column = static_cast<uint8_t>(change.first);
        const uint8_t position[] = {
            static_cast<uint8_t>(0xB0 | change.band),  // the page
            static_cast<uint8_t>(column & 0x0F),       // the column's low nibble
            static_cast<uint8_t>(0x10 | (column >> 4)),
        };
        bus_.command(position, sizeof position, bus_.context);
        bus_.data(sent_ + change.offset, change.count, bus_.context);
        ++pages;
    }
    return pages;
}
