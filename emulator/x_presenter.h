// Presenting the panel's picture straight to the window through the X server, without the
// window library's drawing: a software renderer would otherwise draw the whole window on
// every present, which costs far more than the picture itself. Only the rows that changed
// travel; the whole window is painted when it may have been damaged or moved.
#pragma once

#include <cstdint>
#include <vector>

#include "panel_image.h"

class XPresenter {
  public:
    XPresenter() = default;
    ~XPresenter();
    XPresenter(const XPresenter&) = delete;
    XPresenter& operator=(const XPresenter&) = delete;

    // Connects to the X server named by DISPLAY for the window (an X window id); false when
    // its pixels are not 32-bit true colour, and the window library presents instead.
    bool open(unsigned long window);

    // Whether the X server has reported any of the window exposed (uncovered, mapped,
    // resized) since the last call.
    bool take_exposure();

    // Paints band (screen rows of picture) at (left, top) of the window.
    void show_rows(const PanelImage& picture, int32_t left, int32_t top, const RowBand& band);
    // Paints the whole window: the picture at (left, top) and the border colour around it.
    void show_all(const PanelImage& picture, int32_t left, int32_t top, const Colour& border,
                  uint32_t window_width, uint32_t window_height);

  private:
    uint32_t pixel_of(const uint8_t* rgba) const;
    void put(const PanelImage& picture, int32_t left, int32_t top, const RowBand& band);
    struct _XImage* image_for(const PanelImage& picture);
    void forget_image();

    struct Connection;
    Connection* connection_ = nullptr;
    int red_shift_ = 0;
    int green_shift_ = 0;
    int blue_shift_ = 0;
    uint32_t opaque_bits_ = 0;
    std::vector<uint32_t> pixels_;
};
