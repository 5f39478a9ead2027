/*
 * Draws ticks without a window, as environment variables ask, and dumps, compares or records the
 * pictures. read_headless_request turns the variables into a checked request, with file names and
 * script already parsed; run_headless relies on that and does not check them again. For each tick
 * it types the script line, clears the frame memory, calls the draw handler, then hands the bits
 * to the picture files and the recording. The helpers share one Run: a failed comparison is kept
 * in its status while later ticks go on, whereas a false from a helper ends the run at once.
 */
#include "headless.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "command_line.h"
#include "frame_memory.h"
#include "panel_file.h"
#include "pbm.h"
#include "recording.h"
#include "reference_check.h"
#include "report.h"

namespace {

constexpr int exit_success = 0;
constexpr int exit_failure = 1;  // a picture differs, or a file could not be read or written

const char* const dump_variable = "DISPLAY_EMULATOR_DUMP";
const char* const check_variable = "DISPLAY_EMULATOR_CHECK";
const char* const update_variable = "DISPLAY_EMULATOR_UPDATE";
const char* const ticks_variable = "DISPLAY_EMULATOR_TICKS";
const char* const input_variable = "DISPLAY_EMULATOR_INPUT";
const char* const record_variable = "DISPLAY_EMULATOR_RECORD";

// Unset and set to nothing both come back empty; code that must tell them apart calls getenv
// itself.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Returns false so that a reader can set the error and leave in one statement.
bool fail(std::string& error, const char* name, const std::string& value,
          const std::string& reason) {
    error = std::string(name) + "=" + value + ": " + reason;
    return false;
}

// A picture name of one of the extensions, with or without the tick number in it.
bool read_picture_name(const char* name, const std::string& value,
                       const std::vector<std::string>& extensions, TickName& picture,
                       std::string& error) {
    std::string reason;
    if (!parse_tick_name(value, picture, reason)) {
        return fail(error, name, value, reason);
    }
    // The extension is tested on the name made for tick 0, so a finished file name is judged and
    // not the pattern.
    const std::string first = tick_file_name(picture, 0);
    for (const std::string& extension : extensions) {
        if (has_extension(first, extension)) {
            return true;
        }
    }
    // Names the first and last extension, which is complete for lists of one or two; the list must
    // not be empty.
    return fail(error, name, value,
                "the file must end in " + extensions.front() +
                    (extensions.size() > 1 ? " or " + extensions.back() : std::string()));
}

bool read_record_name(const std::string& value, std::string& error) {
    // Empty means that no recording was asked for.
    if (!value.empty() && !has_extension(value, ".gif")) {
        return fail(error, record_variable, value, "the file must end in .gif");
    }
    return true;
}

bool read_ticks(const std::string& value, int64_t& ticks, std::string& error) {
    // Six digits are enough for 100000 and keep stoll from throwing. "007" gives 7; "-5", "" and
    // "1000000" fail here and become 0, which the range check then refuses, as it does 100001.
    const bool digits = !value.empty() && value.size() <= 6 &&
                        value.find_first_not_of("0123456789") == std::string::npos;
    ticks = digits ? std::stoll(value) : 0;
    if (ticks < 1 || ticks > most_headless_ticks) {
        return fail(
            error, ticks_variable, value,
            "the ticks must be a whole number from 1 to " + std::to_string(most_headless_ticks));
    }
    return true;
}

bool read_update(const std::string& value, bool& update, std::string& error) {
    // An unset variable arrives as "" and counts as 0.
    if (value != "" && value != "0" && value != "1") {
        return fail(error, update_variable, value, "it must be 1 (rewrite) or 0");
    }
    update = value == "1";
    return true;
}

// The variables that only shape a headless run, set without one.
bool check_headless_only(const HeadlessRequest& request, std::string& error) {
    // A dump alone is not enough for an update: only the check variable names a reference.
    if (request.update && request.check.empty()) {
        error = std::string(update_variable) + "=1 rewrites the reference named by " +
                check_variable + ", which is not set";
        return false;
    }
    for (const char* name : {ticks_variable, input_variable}) {
        // Asks whether the variable is set at all, so an empty one is reported too. The ticks have
        // not been parsed yet at this point.
        if (!request.active() && std::getenv(name) != nullptr) {
            error = std::string(name) + " shapes a headless run: set " + dump_variable + ", " +
                    check_variable + " or " + record_variable + " too";
            return false;
        }
    }
    return true;
}

// The words this program was started with, from the kernel's record of them.
std::vector<std::string> own_command_line() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    for (size_t start = 0; start < all.size();) {
        // Each word ends in a NUL, so "a\0\0b\0" gives "a", "" and "b": empty arguments are kept.
        // Without a last NUL, end is npos and substr takes the rest.
        const size_t end = all.find('\0', start);
        words.push_back(all.substr(start, end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    // If the record could not be read, the invocation name stands in, so the list has at least one
    // word.
    if (words.empty()) {
        words.push_back(program_invocation_name);
    }
    return words;
}

// The same run with the references rewritten.
std::string update_command() {
    // Repeats the variables that decide which reference is drawn and how; the dump and the
    // recording are left out because rewriting a reference needs neither.
    std::string command = std::string(update_variable) + "=1";
    for (const char* name : {check_variable, ticks_variable, input_variable}) {
        if (std::getenv(name) != nullptr) {
            command += " " + std::string(name) + "=" + shell_quoted(variable(name));
        }
    }
    for (const std::string& word : own_command_line()) {
        command += " " + shell_quoted(word);
    }
    return command;
}

bool file_exists(const std::string& path) {
    struct stat status {};
    // Only ENOENT counts as missing. A path that cannot be examined, say for lack of permission,
    // counts as existing, so it is compared and not recorded as new.
    return stat(path.c_str(), &status) == 0 || errno != ENOENT;
}

// Holds references, so the options and the request must outlive it. The status only ever goes from
// success to failure.
struct Run {
    const EmulatorOptions& options;
    const HeadlessRequest& request;
    ReferenceCheck check;
    int status = exit_success;
};

// Reports its own error, so callers need only stop on false.
bool write_picture(const Run& run, const std::string& path, const BitPicture& frame) {
    std::string error;
    const PanelLook look = panel_look(run.options, run.options.scale);
    if (!write_panel_file(path, frame, look, error)) {
        report_error(error);
        return false;
    }
    return true;
}

// What the rewritten reference held, for the line that says it was rewritten.
std::string replaced_content(const std::string& path, const BitPicture& frame) {
    BitPicture old;
    std::string error;
    if (!read_pbm_file(path, old, error)) {
        return "it was not a usable reference: " + error;
    }
    // Pixels are compared only between pictures of equal size; a changed size is described by the
    // old one.
    if (old.width != frame.width || old.height != frame.height) {
        return "it was " + std::to_string(old.width) + " x " + std::to_string(old.height) +
               " pixels";
    }
    const int64_t changed = compare_pictures(old, frame).count();
    return changed == 0 ? "it already matched" : std::to_string(changed) + " pixels changed";
}

// Says why the reference is written; worked out before the old one is gone.
std::string reference_written_line(const Run& run, const std::string& path,
                                   const BitPicture& frame) {
    // Without an update, check_picture comes here only when the file is missing.
    if (!run.request.update) {
        return "recorded " + path + ": there was no reference";
    }
    return "updated " + path + " (" +
           (file_exists(path) ? replaced_content(path, frame) : "there was none") + ")";
}

// False when the run cannot go on: a file could not be written.
bool check_picture(Run& run, const std::string& path, const BitPicture& frame) {
    // Fails the run but returns true, so the later ticks are still drawn and their missing
    // references reported too.
    if (!run.request.update && !file_exists(path) && missing_references_fail()) {
        report_error(
            "no reference " + path +
            " (under CI a missing reference fails); to record it: " + run.check.update_command);
        run.status = exit_failure;
        return true;
    }
    if (run.request.update || !file_exists(path)) {
        const std::string line = reference_written_line(run, path, frame);
        if (!write_picture(run, path, frame)) {
            return false;
        }
        // A difference picture from an earlier comparison would describe the reference just
        // replaced. The line is printed only now that the write has succeeded.
        remove_difference_picture(path);
        report_error(line);
        return true;
    }
    // A mismatch does not stop the run: one run can report every tick that differs.
    if (check_against_reference(path, frame, run.check) != ReferenceMatch::equal) {
        run.status = exit_failure;
    }
    return true;
}

// A numbered name gets a picture at each tick, a plain one only at the last: with 10 ticks, tick
// 9. An empty pattern means the variable was not set.
bool has_picture(const TickName& name, int64_t tick, int64_t ticks) {
    return !name.pattern.empty() && (name.numbered || tick == ticks - 1);
}

// False when the run cannot go on.
bool handle_tick_pictures(Run& run, int64_t tick, const uint8_t* bits) {
    const HeadlessRequest& request = run.request;
    const BitPicture frame(bits, run.options.width, run.options.height);
    // The dump comes before the check, so the drawn frame is already on disk when its comparison
    // fails.
    if (has_picture(request.dump_name, tick, request.ticks) &&
        !write_picture(run, tick_file_name(request.dump_name, tick), frame)) {
        return false;
    }
    return !has_picture(request.check_name, tick, request.ticks) ||
           check_picture(run, tick_file_name(request.check_name, tick), frame);
}

// The recording of every tick, in the run's theme and zoom; null and a line on standard
// error when its file cannot be begun.
std::unique_ptr<GifRecording> start_recording(const EmulatorOptions& options,
                                              const HeadlessRequest& request) {
    // Null here is no failure; the caller tells the two apart by whether request.record is empty.
    if (request.record.empty()) {
        return nullptr;
    }
    auto recording = std::make_unique<GifRecording>(options.width, options.height,
                                                    panel_look(options, options.scale));
    std::string error;
    if (!recording->start(request.record, error)) {
        report_error(error);
        return nullptr;
    }
    return recording;
}

bool finish_recording(GifRecording& recording, int64_t milliseconds) {
    std::string error;
    if (!recording.finish(milliseconds, true, error)) {
        report_error(error);
        return false;
    }
    return true;
}

}  // namespace

bool read_headless_request(HeadlessRequest& request, std::string& error) {
    // Starts from the defaults, so nothing from an earlier read survives.
    request = HeadlessRequest{};
    request.dump = variable(dump_variable);
    request.check = variable(check_variable);
    request.input = variable(input_variable);
    request.record = variable(record_variable);
    // The chain stops at the first problem. check_headless_only has to come last because it looks
    // at the update flag and the names read before it.
    if (!read_record_name(request.record, error) ||
        (!request.dump.empty() && !read_picture_name(dump_variable, request.dump, {".png", ".pbm"},
                                                     request.dump_name, error)) ||
        (!request.check.empty() &&
         !read_picture_name(check_variable, request.check, {".pbm"}, request.check_name, error)) ||
        !read_update(variable(update_variable), request.update, error) ||
        !check_headless_only(request, error)) {
        return false;
    }
    // No headless run was asked for: this succeeds, and the caller can tell by active().
    if (!request.active()) {
        return true;
    }
    const char* ticks = std::getenv(ticks_variable);
    // Unset leaves the default of 1 tick; set but empty is an error.
    if (ticks != nullptr && !read_ticks(ticks, request.ticks, error)) {
        return false;
    }
    return request.input.empty() || read_input_script(request.input, request.script, error,
                                                      static_cast<size_t>(request.ticks));
}

int run_headless(const EmulatorOptions& options, const EmulatorHandlers& handlers,
                 const HeadlessRequest& request) {
    Run run{options, request, ReferenceCheck{program_invocation_short_name, update_command()}};
    FrameMemory memory(options.buffer, options.width, options.height);
    // The renderer gets the address of the bits once, before the loop, so memory must outlive it.
    LowLevelRenderer renderer(memory.bits(), options.width, options.height);
    std::unique_ptr<GifRecording> recording = start_recording(options, request);
    if (!request.record.empty() && recording == nullptr) {
        return exit_failure;
    }
    for (int64_t tick = 0; tick < request.ticks; ++tick) {
        // A script shorter than the run leaves the remaining ticks without input. Typing comes
        // before drawing, so a tick's picture can show what its line did.
        if (static_cast<size_t>(tick) < request.script.size()) {
            type_script_line(request.script[static_cast<size_t>(tick)], handlers);
        }
        // Without this, pixels of the previous tick would stay wherever the handler draws nothing.
        memory.clear();
        const FrameInfo frame{command_buffer, tick, tick * options.tick_milliseconds};
        if (handlers.draw) {
            handlers.draw(renderer, frame);
        }
        if (!handle_tick_pictures(run, tick, memory.bits())) {
            return exit_failure;
        }
        if (recording != nullptr) {
            recording->add(memory.bits(), frame.elapsed_milliseconds);
        }
    }
    // The end time is one tick past the last frame's: 3 ticks of 40 ms are added at 0, 40 and 80
    // and finished at 120, which gives the last frame its full time.
    if (recording != nullptr &&
        !finish_recording(*recording, request.ticks * options.tick_milliseconds)) {
        return exit_failure;
    }
    return run.status;
}
