#include "renderer/low_level_renderer.h"

// Not drawn yet.
void LowLevelRenderer::draw_char_vcol(int32_t, int32_t, char) {}
void LowLevelRenderer::draw_string(int32_t, int32_t, const std::string&, int32_t) {}
void LowLevelRenderer::draw_char_scaled(int32_t, int32_t, char, int32_t) {}
void LowLevelRenderer::draw_string_scaled(int32_t, int32_t, const char*, int32_t, int32_t) {}
