#include "low_level_renderer.h"

// Not drawn yet.
void LowLevelRenderer::draw_circle(int32_t, int32_t, int32_t, bool) {}
void LowLevelRenderer::draw_filled_circle(int32_t, int32_t, int32_t, bool) {}
