#include "demo_scene.h"

void draw_demo_scene(LowLevelRenderer&) {}
