// display-emulator --controller: the glass of an SSD1306 or SH1106 module driven by a stream
// of bus traffic (controller_stream.h), from a file, a FIFO or a pipe as it arrives.
#pragma once

#include <cstdint>
#include <string>

#include "emulator.h"

struct ControllerRequest {
    std::string controller;  // "ssd1306" or "sh1106"; empty: no controller view
    int32_t height = 64;
    int32_t column_offset = -1;  // SH1106's first segment of the glass; -1: the usual 2
    std::string stream;
    bool size_given = false;
    bool scale_given = false;

    bool wanted() const {
        return !controller.empty() || !stream.empty() || size_given || column_offset >= 0;
    }
};

// Takes --controller, --size, --column-offset or --stream (`name` without its dashes) with
// its value; false and a one-line reason for a value it cannot take.
bool take_controller_option(const std::string& name, const char* value, ControllerRequest& request,
                            std::string& error);

// Shows the glass, or runs headless as the environment asks; the exit status. Options that do
// not go together are one line on standard error and status 2; a stream that cannot be opened,
// status 1.
int run_controller_view(const ControllerRequest& request, EmulatorOptions options);
