// A run without a window, chosen by the environment, for golden pictures in CI.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "emulator.h"
#include "input_script.h"
#include "tick_names.h"

// The most ticks one run draws: enough for any animation a test steps through.
constexpr int64_t most_headless_ticks = 100000;

struct HeadlessRequest {
    std::string dump;     // DISPLAY_EMULATOR_DUMP: a .png or .pbm file to write
    std::string check;    // DISPLAY_EMULATOR_CHECK: a .pbm reference to compare with
    bool update = false;  // DISPLAY_EMULATOR_UPDATE=1: rewrite the reference
    int64_t ticks = 1;    // DISPLAY_EMULATOR_TICKS
    std::string input;    // DISPLAY_EMULATOR_INPUT: the typed lines, one per tick
    std::string record;   // DISPLAY_EMULATOR_RECORD: a .gif file of all the ticks

    // The file names with their tick numbers, and the script's lines, as read.
    TickName dump_name;
    TickName check_name;
    std::vector<ScriptLine> script;

    bool active() const { return !dump.empty() || !check.empty() || !record.empty(); }
};

// Reads the DISPLAY_EMULATOR_* variables; false and a one-line reason when one of them
// cannot be used.
bool read_headless_request(HeadlessRequest& request, std::string& error);

// Draws the ticks asked for and writes or checks their pictures; the exit status.
int run_headless(const EmulatorOptions& options, const EmulatorHandlers& handlers,
                 const HeadlessRequest& request);
