#include "panel_controller.h"

#include <cstdio>

namespace {

std::string hex_byte(uint8_t byte) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

// The command bytes of the page OLED controllers, with the argument bytes that follow each and
// the chips that know them (PageOledController::Chip bits).
struct CommandRange {
    uint8_t first;
    uint8_t last;
    int8_t arguments;
    uint8_t chips;
};

constexpr uint8_t both = 3;
constexpr uint8_t ssd1306_only = 1;
constexpr uint8_t sh1106_only = 2;

const CommandRange page_oled_commands[] = {
    {0x00, 0x0F, 0, both},          // lower column address nibble
    {0x10, 0x17, 0, both},          // higher column address nibble
    {0x18, 0x1F, 0, sh1106_only},   // its 132 columns take a fourth bit
    {0x20, 0x20, 1, ssd1306_only},  // memory addressing mode
    {0x21, 0x22, 2, ssd1306_only},  // column and page address ranges
    {0x26, 0x27, 6, ssd1306_only},  // horizontal scroll set-up
    {0x29, 0x2A, 5, ssd1306_only},  // vertical and horizontal scroll set-up
    {0x2E, 0x2F, 0, ssd1306_only},  // scrolling off, on
    {0x30, 0x33, 0, sh1106_only},   // pump voltage
    {0x40, 0x7F, 0, both},          // display start line
    {0x81, 0x81, 1, both},          // contrast
    {0x8D, 0x8D, 1, ssd1306_only},  // charge pump
    {0xA0, 0xA1, 0, both},          // segment remap
    {0xA3, 0xA3, 2, ssd1306_only},  // vertical scroll area
    {0xA4, 0xA7, 0, both},          // entire display on, normal or inverse
    {0xA8, 0xA8, 1, both},          // multiplex ratio
    {0xAD, 0xAD, 1, sh1106_only},   // DC-DC converter
    {0xAE, 0xAF, 0, both},          // display off, on
    {0xB0, 0xB7, 0, both},          // page address
    {0xC0, 0xC0, 0, ssd1306_only},  // COM scan direction: normal
    {0xC8, 0xC8, 0, ssd1306_only},  // and reversed
    {0xC0, 0xCF, 0, sh1106_only},   // bit 3 the direction, the rest ignored
    {0xD3, 0xD3, 1, both},          // display offset
    {0xD5, 0xD5, 1, both},          // clock divide ratio and oscillator frequency
    {0xD9, 0xD9, 1, both},          // pre-charge period
    {0xDA, 0xDA, 1, both},          // COM pins hardware configuration
    {0xDB, 0xDB, 1, both},          // VCOMH deselect level
    {0xE0, 0xE0, 0, sh1106_only},   // read-modify-write start
    {0xE3, 0xE3, 0, both},          // no operation
    {0xEE, 0xEE, 0, sh1106_only},   // read-modify-write end
};

// The COM pin configuration (DA) of bit 4 (alternative) and bit 5 (left-right remap): which of
// the 64 COM pads, counted down the glass's edge, carries the chip's COM signal c.
int32_t com_pad(uint8_t configuration, int32_t c) {
    const bool alternative = (configuration & 0x10) != 0;
    const bool remap = (configuration & 0x20) != 0;
    const int32_t half = c < 32 ? 0 : 1;
    if (alternative) {
        return 2 * (c % 32) + (remap ? 1 - half : half);
    }
    return remap ? (c + 32) % 64 : c;
}

// The configuration that the module's glass is wired for: the 64-row modules' alternative
// pads, the 32-row ones' sequential pads.
uint8_t wired_com_pins(int32_t glass_height) {
    return glass_height > 32 ? 0x12 : 0x02;
}

}  // namespace

void PanelController::command(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint8_t byte = bytes[i];
        if (pending_needed_ > 0) {
            arguments_[pending_have_++] = byte;
            if (pending_have_ == pending_needed_) {
                pending_needed_ = 0;
                execute(pending_, arguments_);
            }
            continue;
        }
        const int32_t arguments = argument_count(byte);
        if (arguments < 0) {
            report_unknown(byte);
        } else if (arguments == 0) {
            execute(byte, arguments_);
        } else {
            pending_ = byte;
            pending_needed_ = arguments;
            pending_have_ = 0;
        }
    }
}

void PanelController::data(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        write_data(bytes[i]);
    }
}

void PanelController::show(LowLevelRenderer& renderer) const {
    for (int32_t y = 0; y < renderer.height; ++y) {
        for (int32_t x = 0; x < renderer.width; ++x) {
            renderer.set_pixel(x, y, lit(x, y));
        }
    }
}

std::string PanelController::unfinished_command() const {
    if (pending_needed_ == 0) {
        return "";
    }
    const int32_t missing = pending_needed_ - pending_have_;
    return hex_byte(pending_) + " (" + std::to_string(missing) + " argument byte" +
           (missing == 1 ? "" : "s") + " missing)";
}

void PanelController::report_unknown(uint8_t byte) {
    if (reported_[byte]) {
        return;
    }
    reported_.set(byte);
    if (report_) {
        report_(std::string("unknown command byte ") + hex_byte(byte) + " for " + name() +
                ", ignored");
    }
}

PageOledController::PageOledController(Chip chip, int32_t segments, int32_t glass_height,
                                       int32_t first_segment)
    : chip_(chip),
      segments_(segments),
      glass_height_(glass_height),
      first_segment_(first_segment),
      memory_(static_cast<size_t>(segments) * (memory_rows / 8), 0),
      column_end_(segments - 1) {}

int32_t PageOledController::argument_count(uint8_t command) const {
    for (const CommandRange& range : page_oled_commands) {
        if ((range.chips & chip_) != 0 && command >= range.first && command <= range.last) {
            return range.arguments;
        }
    }
    return -1;
}

uint8_t PageOledController::memory(int32_t page, int32_t column) const {
    if (page < 0 || page >= memory_rows / 8 || column < 0 || column >= segments_) {
        return 0;
    }
    return memory_[static_cast<size_t>(page * segments_ + column)];
}

void PageOledController::execute(uint8_t command, const uint8_t* arguments) {
    if (execute_own(command, arguments)) {
        return;
    }
    if (command <= 0x0F) {
        column_ = (column_ & 0xF0) | command;
    } else if (command <= 0x1F) {
        column_ = ((command & 0x0F) << 4) | (column_ & 0x0F);
    } else if (command >= 0x40 && command <= 0x7F) {
        start_line_ = command & 0x3F;
    } else if (command >= 0xB0 && command <= 0xB7) {
        page_ = command & 0x07;
    } else if (command >= 0xC0 && command <= 0xCF) {
        scan_reversed_ = (command & 0x08) != 0;
    } else {
        switch (command) {
            case 0x81:
                contrast_ = arguments[0];
                break;
            case 0xA0:
            case 0xA1:
                segment_remap_ = command == 0xA1;
                break;
            case 0xA4:
            case 0xA5:
                entire_on_ = command == 0xA5;
                break;
            case 0xA6:
            case 0xA7:
                inverse_ = command == 0xA7;
                break;
            case 0xA8:
                // Ratios below 16 are invalid and leave the setting as it was.
                if ((arguments[0] & 0x3F) >= 15) {
                    multiplex_ = (arguments[0] & 0x3F) + 1;
                }
                break;
            case 0xAE:
            case 0xAF:
                display_on_ = command == 0xAF;
                break;
            case 0xD3:
                display_offset_ = arguments[0] & 0x3F;
                break;
            case 0xDA:
                com_pins_ = arguments[0];
                break;
            default:  // timing and voltage settings change nothing that shows
                break;
        }
    }
}

void PageOledController::write_data(uint8_t byte) {
    if (page_ < memory_rows / 8 && column_ < segments_) {
        memory_[static_cast<size_t>(page_ * segments_ + column_)] = byte;
    }
    switch (addressing_) {
        case Addressing::page:
            column_ = next_page_mode_column(column_);
            break;
        case Addressing::horizontal:
            if (column_ == column_end_) {
                column_ = column_start_;
                page_ = page_ == page_end_ ? page_start_ : (page_ + 1) & 0x07;
            } else {
                column_ = (column_ + 1) % segments_;
            }
            break;
        case Addressing::vertical:
            if (page_ == page_end_) {
                page_ = page_start_;
                column_ = column_ == column_end_ ? column_start_ : (column_ + 1) % segments_;
            } else {
                page_ = (page_ + 1) & 0x07;
            }
            break;
    }
}

int32_t PageOledController::memory_column_of_glass_column(int32_t x) const {
    // The glass's left column is on the highest of its segments.
    const int32_t segment = first_segment_ + glass_width - 1 - x;
    return segment_remap_ ? segments_ - 1 - segment : segment;
}

int32_t PageOledController::memory_row_of_glass_row(int32_t y) const {
    // The glass's top row is on the last COM pad of its wiring, and that pad carries whichever
    // COM signal the configuration sent routes to it.
    const int32_t pad = com_pad(wired_com_pins(glass_height_), glass_height_ - 1 - y);
    int32_t com = 0;
    while (com < memory_rows && com_pad(com_pins_, com) != pad) {
        ++com;
    }
    if (com >= multiplex_) {
        return -1;  // a COM signal that the multiplex ratio leaves undriven
    }
    const int32_t line = scan_reversed_ ? multiplex_ - 1 - com : com;
    return (line + start_line_ + display_offset_) % memory_rows;
}

bool PageOledController::lit(int32_t x, int32_t y) const {
    if (x < 0 || x >= glass_width || y < 0 || y >= glass_height_ || !display_on_ || !powered()) {
        return false;
    }
    // An undriven COM stays dark even with the entire display on.
    const int32_t row = memory_row_of_glass_row(y);
    if (row < 0) {
        return false;
    }
    if (entire_on_) {
        return true;
    }
    const int32_t column = memory_column_of_glass_column(x);
    if (column < 0 || column >= segments_) {
        return false;
    }
    const uint8_t byte = memory_[static_cast<size_t>((row / 8) * segments_ + column)];
    return (((byte >> (row % 8)) & 1) != 0) != inverse_;
}

Ssd1306::Ssd1306(int32_t glass_height) : PageOledController(ssd1306_chip, 128, glass_height, 0) {}

bool Ssd1306::execute_own(uint8_t command, const uint8_t* arguments) {
    switch (command) {
        case 0x20:
            // 11b is invalid and leaves the mode as it was.
            if ((arguments[0] & 0x03) != 0x03) {
                addressing_ = static_cast<Addressing>(arguments[0] & 0x03);
            }
            return true;
        case 0x21:
            column_start_ = arguments[0] & 0x7F;
            column_end_ = arguments[1] & 0x7F;
            column_ = column_start_;
            return true;
        case 0x22:
            page_start_ = arguments[0] & 0x07;
            page_end_ = arguments[1] & 0x07;
            page_ = page_start_;
            return true;
        case 0x8D:
            charge_pump_ = (arguments[0] & 0x04) != 0;
            return true;
        default:
            return false;
    }
}

int32_t Ssd1306::next_page_mode_column(int32_t column) const {
    // At the column range's end the pointer goes back to its start; the page stays.
    return column == column_end_ ? column_start_ : (column + 1) & 0x7F;
}

Sh1106::Sh1106(int32_t glass_height, int32_t first_segment)
    : PageOledController(sh1106_chip, memory_columns, glass_height, first_segment) {}

bool Sh1106::execute_own(uint8_t command, const uint8_t* arguments) {
    switch (command) {
        case 0xAD:
            dc_dc_on_ = (arguments[0] & 0x01) != 0;
            return true;
        case 0xE0:
            read_modify_write_ = true;
            saved_column_ = column_;
            return true;
        case 0xEE:
            if (read_modify_write_) {
                column_ = saved_column_;
            }
            read_modify_write_ = false;
            return true;
        default:
            return false;
    }
}

int32_t Sh1106::next_page_mode_column(int32_t column) const {
    // Past the last of the 132 columns the pointer starts the same page again.
    return column >= memory_columns - 1 ? 0 : column + 1;
}
