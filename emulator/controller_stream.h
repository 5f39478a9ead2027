// A controller's bus traffic as text, one transfer a line:
//
//     # initialise
//     C AE D5 80 A8 3F
//     D FF 00 3C
//
// "C" and command bytes, or "D" and display data bytes, in hexadecimal (one or two digits, an
// optional 0x); "#" starts a comment; blank lines are allowed. A line that is not of this form
// is reported as "FILE:LINE: message" and skipped whole; so is a line longer than
// longest_stream_line, which is never held in memory. What the controller reports (an unknown
// command byte) comes with the line that sent it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "panel_controller.h"

constexpr size_t longest_stream_line = 65536;

class ControllerStream {
  public:
    using ProblemReport = std::function<void(const std::string& message)>;

    ControllerStream(PanelController& controller, std::string file_name, ProblemReport report);

    // Takes the next bytes of the text as they come, in pieces of any size; whole lines go to
    // the controller at once.
    void feed(const char* text, size_t count);
    // The text has ended: a last line without its line end is taken, and a command still
    // waiting for its argument bytes is reported.
    void finish();

    // Whether anything reached the controller since the last call.
    bool take_changed();

  private:
    void take_line();
    void problem(const std::string& message) const;

    PanelController& controller_;
    std::string file_name_;
    ProblemReport report_;
    std::string line_;
    bool line_too_long_ = false;
    int64_t line_number_ = 0;
    bool changed_ = false;
};
