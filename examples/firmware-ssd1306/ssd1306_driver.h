// A small SSD1306 driver as firmware has one: the module's initialisation, then on every flush
// only the pages, and within them the columns, that changed since the last one. The bus layer
// (I2C or SPI on a board, a stream or the emulator's controller model on a desktop) is two
// functions that send command bytes and display data bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "renderer/low_level_renderer.h"
#include "renderer/panel_layout.h"

struct Ssd1306Bus {
    void (*command)(const uint8_t* bytes, size_t count, void* context);
    void (*data)(const uint8_t* bytes, size_t count, void* context);
    void* context;
};

class Ssd1306Driver {
  public:
    static constexpr int32_t width = 128;
    static constexpr int32_t height = 64;

    explicit Ssd1306Driver(const Ssd1306Bus& bus);

    // Brings the module up: display off, timing, 64 lines, charge pump on, page addressing,
    // column 0 at the left and page 0 at the top, contrast, display on.
    void init();

    // Sends what changed in the frame since the last flush (everything after init). Gives the
    // number of pages sent to.
    int32_t flush(const LowLevelRenderer& screen);

  private:
    Ssd1306Bus bus_;
    // What the module holds: the only copy of the frame the driver keeps.
    uint8_t sent_[width * height / 8];
    PanelChanges changes_;
};
