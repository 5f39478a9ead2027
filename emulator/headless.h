// A run without a window, chosen by the environment, for golden pictures in CI.
#pragma once

#include <cstdint>
#include <string>

#include "emulator.h"

struct HeadlessRequest {
    std::string dump;     // DISPLAY_EMULATOR_DUMP: a .png or .pbm file to write
    std::string check;    // DISPLAY_EMULATOR_CHECK: a .pbm reference to compare with
    bool update = false;  // DISPLAY_EMULATOR_UPDATE=1: rewrite the reference
    int64_t ticks = 1;    // DISPLAY_EMULATOR_TICKS
    std::string input;    // DISPLAY_EMULATOR_INPUT: the typed lines, one per tick

    bool active() const { return !dump.empty() || !check.empty(); }
};

// Reads the DISPLAY_EMULATOR_* variables; false and a one-line reason when one of them
// cannot be used.
bool read_headless_request(HeadlessRequest& request, std::string& error);

// Draws the ticks asked for and writes or checks their pictures; the exit status.
int run_headless(const EmulatorOptions& options, const EmulatorHandlers& handlers,
                 const HeadlessRequest& request);
