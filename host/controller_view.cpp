/*
 * Checks the controller options value by value, then turns a complete request into a view of a
 * panel controller fed by a byte stream. Values are gathered in a ControllerRequest and their
 * combination is judged only in run_controller_view, so their order on the command line does not
 * matter. Bytes go from the StreamSource through the ControllerStream into the controller, which
 * run_emulator shows. With a window the poll handler reads them pass by pass; headless, the whole
 * stream is read before the emulator starts.
 */
#include "controller_view.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "controller_stream.h"
#include "headless.h"
#include "panel_controller.h"
#include "panel_controller_view.h"
#include "stream_source.h"

namespace {

constexpr int exit_usage = 2;
constexpr int exit_unreadable = 1;

// A 128-column panel is small on a desktop screen: without --scale it opens at this zoom.
constexpr int32_t default_controller_zoom = 4;

// What one pass of the window's loop reads at most, so that a stream that never pauses still
// leaves the window its events and ticks.
constexpr size_t bytes_per_pass = 1 << 16;

// SH1106 has 132 segments for 128 columns of glass.
constexpr int32_t largest_column_offset = 4;

void report(const std::string& line) {
    std::fprintf(stderr, "display-emulator: %s\n", line.c_str());
}

void print_problem(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// strtol leaves end at value when it finds no number, and short of the terminating zero when
// something follows one, so "" and "2x" both fail. A number too large for long comes back as its
// limit and falls to the range test. The offset is written only on success.
bool parse_column_offset(const char* value, int32_t& offset) {
    char* end = nullptr;
    const long number = std::strtol(value, &end, 10);
    if (end == value || *end != '\0' || number < 0 || number > largest_column_offset) {
        return false;
    }
    offset = static_cast<int32_t>(number);
    return true;
}

// The option that does not go with the others, or an empty string.
std::string conflict(const ControllerRequest& request) {
    // main calls the view only when wanted() holds, so an empty controller here means that another
    // of these options was given.
    if (request.controller.empty()) {
        return "--stream, --size and --column-offset need --controller ssd1306|sh1106";
    }
    if (request.stream.empty()) {
        return "--controller needs --stream FILE (- for standard input)";
    }
    // An explicit 0 counts as given too; only the default -1 passes for an SSD1306.
    if (request.column_offset >= 0 && request.controller != "sh1106") {
        return "--column-offset is SH1106's: an SSD1306's glass is on all its 128 segments";
    }
    return "";
}

// Any name but "sh1106" gives an Ssd1306, so conflict() must have turned away an empty name first.
std::unique_ptr<PanelController> make_controller(const ControllerRequest& request) {
    if (request.controller == "sh1106") {
        return std::make_unique<Sh1106>(request.height,
                                        request.column_offset >= 0 ? request.column_offset : 2);
    }
    return std::make_unique<Ssd1306>(request.height);
}

std::string file_name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// A name that matches no branch returns true and changes nothing, so the caller has to pass known
// names only. An option given twice keeps its last value, and a refused value leaves the request
// as it was.
bool take_controller_option(const std::string& name, const char* value, ControllerRequest& request,
                            std::string& error) {
    const std::string text = value;
    if (name == "controller") {
        if (text != "ssd1306" && text != "sh1106") {
            error = "unknown controller \"" + text + "\" (controllers: ssd1306, sh1106)";
            return false;
        }
        request.controller = text;
    } else if (name == "size") {
        if (text != "128x64" && text != "128x32") {
            error = "--size takes 128x64 or 128x32, not \"" + text + "\"";
            return false;
        }
        request.height = text == "128x64" ? 64 : 32;
        // Noted apart from the height, because --size 128x64 equals the default and would
        // otherwise not show in wanted().
        request.size_given = true;
    } else if (name == "column-offset") {
        if (!parse_column_offset(value, request.column_offset)) {
            error = "--column-offset takes the glass's first segment, 0 to 4, not \"" + text + "\"";
            return false;
        }
    } else if (name == "stream") {
        // An empty name is refused here because wanted() and conflict() read an empty stream as
        // "not given".
        if (text.empty()) {
            error = "--stream needs a file name, or - for standard input";
            return false;
        }
        request.stream = text;
    }
    return true;
}

int run_controller_view(const ControllerRequest& request, EmulatorOptions options) {
    const std::string problem = conflict(request);
    if (!problem.empty()) {
        report(problem);
        return exit_usage;
    }
    HeadlessRequest headless;
    std::string error;
    if (!read_headless_request(headless, error)) {
        report(error);
        return exit_usage;
    }
    const bool live = !headless.active();
    StreamSource source;
    if (!source.open(request.stream, live, error)) {
        report(error);
        return exit_unreadable;
    }
    std::unique_ptr<PanelController> controller = make_controller(request);
    ControllerStream stream(*controller, request.stream == "-" ? "stdin" : request.stream,
                            print_problem);
    if (!request.scale_given) {
        options.scale = default_controller_zoom;
    }
    options.title = std::string("display-emulator: ") + controller->name() + " " +
                    std::to_string(controller->width()) + " x " +
                    std::to_string(controller->height()) + ": " +
                    (request.stream == "-" ? "stdin" : file_name_of(request.stream));
    // Headless, the picture is the one after the whole stream.
    if (!live && !source.read_to_end(stream, error)) {
        report(error);
        return exit_unreadable;
    }
    ControllerHandlers handlers;
    // The handler holds references to these locals, which stay alive because run_emulator is
    // called before they go out of scope.
    handlers.poll = [&source, &stream]() {
        // Reading comes before take_changed(), so that a change made by this pass's bytes is
        // reported in the same pass.
        source.read_available(stream, bytes_per_pass);
        return stream.take_changed();
    };
    return run_emulator(options, *controller, handlers);
}
