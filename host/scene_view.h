// display-emulator --scene: a scene file drawn on every tick and drawn again as soon as
// it is saved.
#pragma once

#include <string>

#include "emulator.h"

// Loads the file and runs the emulator on it with the options given (its size comes from
// the file); the exit status.
int run_scene_view(const std::string& path, EmulatorOptions options);
