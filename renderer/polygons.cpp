#include "low_level_renderer.h"

// Not drawn yet.
void LowLevelRenderer::draw_polygon(const PointList&, bool) {}
void LowLevelRenderer::draw_filled_polygon(const PointList&, bool) {}
