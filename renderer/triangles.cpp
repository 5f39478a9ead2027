#include "low_level_renderer.h"

// Not drawn yet.
void LowLevelRenderer::draw_triangle(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool) {}
void LowLevelRenderer::draw_filled_triangle(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool) {}
void LowLevelRenderer::fill_bottom_flat_triangle(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool) {}
void LowLevelRenderer::fill_top_flat_triangle(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool) {}
