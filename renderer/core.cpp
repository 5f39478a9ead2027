#include "low_level_renderer.h"

LowLevelRenderer::LowLevelRenderer(uint8_t* bits, int32_t buffer_width, int32_t buffer_height)
    : buffer(bits), width(buffer_width), height(buffer_height), font(&font_acme_5_outlines) {}
