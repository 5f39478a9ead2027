// Display controllers as their data sheets describe them: the memory and the state that a
// firmware's command and data bytes set, and the picture the glass of a common module shows for
// them. A host build of firmware calls command() and data() from its bus layer where the real
// build writes to I2C or SPI; the emulator shows what the glass shows (panel_controller_view.h).
//
//     Ssd1306 panel(64);
//     panel.command({0xAE, 0x8D, 0x14, 0xAF});
//     panel.data(page_bytes, 128);
//
// Commands are read a byte at a time, as the chip reads them: a command's argument bytes may
// come in later calls, and an unknown byte is reported once and skipped, so the bytes after it
// are read as the commands they are.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "renderer/low_level_renderer.h"

class PanelController {
  public:
    using ProblemReport = std::function<void(const std::string& message)>;

    virtual ~PanelController() = default;

    void command(const uint8_t* bytes, size_t count);
    void command(std::initializer_list<uint8_t> bytes) { command(bytes.begin(), bytes.size()); }
    void data(const uint8_t* bytes, size_t count);
    void data(std::initializer_list<uint8_t> bytes) { data(bytes.begin(), bytes.size()); }

    // The glass: its size, whether a pixel is lit, and the lit pixels' brightness (0 to 255,
    // the contrast setting).
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    virtual bool lit(int32_t x, int32_t y) const = 0;
    virtual uint8_t brightness() const = 0;
    virtual const char* name() const = 0;

    // Draws the glass into a renderer of its size: lit pixels on, the rest off.
    void show(LowLevelRenderer& renderer) const;

    // Where problems go: unknown command bytes (each value once), a command cut short.
    void set_problem_report(ProblemReport report) { report_ = std::move(report); }

    // The command whose argument bytes have not all come yet, as "81 (1 argument byte
    // missing)", or an empty string.
    std::string unfinished_command() const;

  protected:
    // How many argument bytes follow a command byte, or -1 for a byte the chip does not know.
    virtual int32_t argument_count(uint8_t command) const = 0;
    virtual void execute(uint8_t command, const uint8_t* arguments) = 0;
    virtual void write_data(uint8_t byte) = 0;

  private:
    void report_unknown(uint8_t byte);

    ProblemReport report_;
    std::bitset<256> reported_;
    uint8_t pending_ = 0;
    int32_t pending_needed_ = 0;
    int32_t pending_have_ = 0;
    uint8_t arguments_[8] = {};
};

// The OLED controllers with a page memory: eight rows a byte, bit 0 on top, 64 rows, and the
// glass of the common modules, wired so that with segment remap on (A1) and the COM scan
// reversed (C8), as their usual initialisation sends, memory column 0 shows at the left and
// page 0 at the top.
class PageOledController : public PanelController {
  public:
    int32_t width() const override { return glass_width; }
    int32_t height() const override { return glass_height_; }
    bool lit(int32_t x, int32_t y) const override;
    uint8_t brightness() const override { return contrast_; }

    // The memory as the chip holds it: byte (page, column), for tests and tools.
    uint8_t memory(int32_t page, int32_t column) const;

    static constexpr int32_t glass_width = 128;
    static constexpr int32_t memory_rows = 64;

  protected:
    enum class Addressing { horizontal = 0, vertical = 1, page = 2 };

    // Which chip's commands argument_count knows: one bit of the command table's masks.
    enum Chip : uint8_t { ssd1306_chip = 1, sh1106_chip = 2 };

    PageOledController(Chip chip, int32_t segments, int32_t glass_height, int32_t first_segment);

    int32_t argument_count(uint8_t command) const override;
    void execute(uint8_t command, const uint8_t* arguments) override;
    void write_data(uint8_t byte) override;
    // Whether the panel has its driving voltage (a charge pump on, say).
    virtual bool powered() const = 0;
    // Commands one chip has and the other has not: true when taken.
    virtual bool execute_own(uint8_t command, const uint8_t* arguments) = 0;
    // The column pointer after a byte was written in page addressing.
    virtual int32_t next_page_mode_column(int32_t column) const = 0;

    // The memory row that glass row y shows, or -1 for a dark row.
    int32_t memory_row_of_glass_row(int32_t y) const;
    int32_t memory_column_of_glass_column(int32_t x) const;

    Chip chip_;
    int32_t segments_;
    int32_t glass_height_;
    int32_t first_segment_;
    std::vector<uint8_t> memory_;

    bool display_on_ = false;
    uint8_t contrast_ = 0x7F;
    bool entire_on_ = false;
    bool inverse_ = false;
    Addressing addressing_ = Addressing::page;
    int32_t column_ = 0;
    int32_t page_ = 0;
    int32_t column_start_ = 0;
    int32_t column_end_;
    int32_t page_start_ = 0;
    int32_t page_end_ = 7;
    int32_t start_line_ = 0;
    bool segment_remap_ = false;
    bool scan_reversed_ = false;
    int32_t multiplex_ = 64;
    int32_t display_offset_ = 0;
    uint8_t com_pins_ = 0x12;
};

// SSD1306: 128 x 64 memory, three addressing modes, a charge pump that is off after reset (the
// panel stays dark until 8D 14), glass of 64 or 32 rows.
class Ssd1306 : public PageOledController {
  public:
    explicit Ssd1306(int32_t glass_height = 64);
    const char* name() const override { return "SSD1306"; }

  protected:
    bool powered() const override { return charge_pump_; }
    bool execute_own(uint8_t command, const uint8_t* arguments) override;
    int32_t next_page_mode_column(int32_t column) const override;

  private:
    bool charge_pump_ = false;
};

// SH1106: 132 x 64 memory in page addressing only, its DC-DC converter on after reset, glass on
// segments first_segment to first_segment + 127 (2 to 129 on the common 1.3-inch modules).
class Sh1106 : public PageOledController {
  public:
    explicit Sh1106(int32_t glass_height = 64, int32_t first_segment = 2);
    const char* name() const override { return "SH1106"; }

    static constexpr int32_t memory_columns = 132;

  protected:
    bool powered() const override { return dc_dc_on_; }
    bool execute_own(uint8_t command, const uint8_t* arguments) override;
    int32_t next_page_mode_column(int32_t column) const override;

  private:
    bool dc_dc_on_ = true;
    bool read_modify_write_ = false;
    int32_t saved_column_ = 0;
};
