#include "low_level_renderer.h"

// Not drawn yet.
void LowLevelRenderer::draw_rounded_rectangle(int32_t, int32_t, int32_t, int32_t, int32_t, bool) {}
void LowLevelRenderer::draw_corner_arc(int32_t, int32_t, int32_t, int32_t, bool) {}
