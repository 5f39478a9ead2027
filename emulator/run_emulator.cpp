#include "emulator.h"
#include "headless.h"
#include "report.h"
#include "window.h"

namespace {

constexpr int exit_bad_options = 2;

}  // namespace

int run_emulator(const EmulatorOptions& options, const DrawFunction& draw) {
    EmulatorHandlers handlers;
    handlers.draw = draw;
    return run_emulator(options, handlers);
}

int run_emulator(const EmulatorOptions& options, const EmulatorHandlers& handlers) {
    std::string error = check_emulator_options(options);
    if (!error.empty()) {
        report_error(error);
        return exit_bad_options;
    }
    HeadlessRequest request;
    if (!read_headless_request(request, error)) {
        report_error(error);
        return exit_bad_options;
    }
    if (request.active()) {
        return run_headless(options, handlers, request);
    }
    return run_window(options, handlers);
}
