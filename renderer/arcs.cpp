#include "low_level_renderer.h"

// Not drawn yet.
void LowLevelRenderer::draw_arc(int32_t, int32_t, int32_t, int32_t, int32_t, bool) {}
