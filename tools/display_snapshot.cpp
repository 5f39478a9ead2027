// display-snapshot: draws the demonstration picture, or a scene file, the way the
// emulator's update tick does, without a window, writes it as PBM or PNG and compares it
// with a stored picture.
#include <getopt.h>

#include <cerrno>  // program_invocation_name
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_line.h"
#include "cpp_source.h"
#include "demo_scene.h"
#include "display.h"
#include "display/display_size.h"
#include "emulator.h"
#include "one_bit.h"
#include "panel_export.h"
#include "panel_file.h"
#include "pbm.h"
#include "program_options.h"
#include "reference_check.h"
#include "renderer/low_level_renderer.h"
#include "scene.h"
#include "standard_output.h"

namespace {

constexpr int exit_success = 0;
constexpr int exit_failure = 1;  // pictures differ, or a file could not be read or written
constexpr int exit_usage = 2;
constexpr const char* program = "display-snapshot";
// The zoomed picture's side stays within what the emulator's window may show.
constexpr int32_t largest_demo_scale = largest_zoomed_side / display_width;

// Shared by the general limit in parse_scale and the tighter one for the demo in check_options,
// hence the limit as a parameter.
std::string scale_error(int32_t largest, const std::string& given) {
    return "--scale takes a whole number from 1 to " + std::to_string(largest) + ", not \"" +
           given + "\"";
}

// The longer side decides: a 300 x 800 scene is measured by its 800, and so may be zoomed about
// half as far as the demo. Both sides must be positive, since the result is a division by the
// longer one.
int32_t largest_scale_for(int32_t width, int32_t height) {
    return largest_zoomed_side / (width > height ? width : height);
}

// This is a printf format: print_help fills its two %d, first the demo's largest scale and then
// the largest side. A percent sign meant literally would have to be doubled here.
const char* const help_text =
    R"(usage: display-snapshot [--scene FILE] [--text TEXT] [--scale N] [--grid]
                        [--theme NAME] [OUTPUT] [--check REFERENCE.pbm]
       display-snapshot [--scene FILE] [--text TEXT] --format LAYOUT [--rotate DEG]
                        [--mirror x|y] [--invert] [--name NAME] OUTPUT.bin|OUTPUT.h

Draws the emulator's demonstration picture into a 400 x 300 bit buffer exactly as
the window's update tick does, without opening a window.

  OUTPUT             write the frame: NAME.pbm as binary PBM (P4; its rows are the
                     bit buffer's own bytes, a lit pixel is a 1 bit and viewers show
                     it black), NAME.png as the picture of the window
  --scene FILE       draw a scene file instead, at the size its size line gives
                     (display-emulator --scene FILE shows the same picture); a
                     file with problems prints them as FILE:LINE:COLUMN: message
                     and writes nothing (exit status 1)
  --text TEXT        the command line as typed in the terminal: at most 255
                     printable ASCII characters, of which the demo shows 56; a
                     scene draws it where it says $command
  --check REF.pbm    compare the frame with a stored picture: exit 0 when equal;
                     otherwise print how many pixels differ and their bounding box,
                     write REF.diff.png beside it (unchanged pixels dimmed, pixels
                     only in the reference red, only in the new frame cyan), exit 1
  --help             show this text

The frame as a panel's controller takes it (only with a .bin or .h OUTPUT):
  --format LAYOUT    rows (each row's leftmost pixel in the most significant bit,
                     rows padded to whole bytes, as in PBM), rows-lsb (the least
                     significant bit leftmost: XBM, memory LCDs), pages (vertical
                     bytes, bit 0 the top row of a page of eight rows, pages top
                     to bottom, columns left to right: SSD1306, SH1106, ST7565;
                     rows past the last are dark), pages-msb (bit 7 on top)
  --rotate DEG       first turn the frame 0, 90, 180 or 270 degrees clockwise
                     (90: the width becomes the frame's height)
  --mirror x|y       then mirror it left-right (x) or top-bottom (y)
  --invert           a 1 bit for a dark pixel, as e-paper stores it
  --name NAME        .h: the prefix of its names (default: the file's name)
  NAME.bin holds the bytes alone; NAME.h is a C header with them as
  static const uint8_t NAME[] and NAME_width, NAME_height (after the turn),
  NAME_bytes and NAME_LAYOUT.

The PNG picture, as the window shows it (only with a .png OUTPUT):
  --scale N          every display pixel an N x N block, N from 1 to %d for the
                     demo (default 1); a scene's largest side times N at most %d
  --grid             a one-pixel gap between display pixels, shown from scale 3 on
  --theme NAME       the colours (default white):
)";

// Kept apart from help_text because the list of themes is printed between the two. It goes out
// through fputs, so percent signs in it are plain text.
const char* const help_end = R"(
Files are written under a temporary name and then renamed, so a failed run never
leaves a partial file under the name asked for.

Exit status: 0 written, or equal to the reference; 1 the pictures differ, or a file
could not be read or written (a reference that is not a 400 x 300 PBM is
such a file), or a scene file with problems; 2 wrong usage.
)";

struct Options {
    bool help = false;
    std::string scene;
    std::string text;
    std::string output;
    std::string reference;
    PanelLook look;
    // Records that --scale, --grid or --theme was written at all. The look itself cannot tell,
    // because --scale 1 equals the default, yet it must still be refused without a .png output.
    bool look_given = false;
    PanelLayout layout;
    // Separate from layout_given: --rotate alone sets only the latter, and a .bin or .h output
    // still has to be refused then for want of --format.
    bool format_given = false;
    bool layout_given = false;
    std::string name;
};

bool is_panel_output(const std::string& path) {
    return has_extension(path, ".bin") || has_extension(path, ".h");
}

void report(const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", program, line.c_str());
}

// Prints the help in three pieces, with the theme names in the middle, indented to the column of
// the descriptions.
void print_help() {
    std::printf(help_text, static_cast<int>(largest_demo_scale),
                static_cast<int>(largest_zoomed_side));
    print_themes("                       ");
    std::fputs(help_end, stdout);
}

bool is_command_line_text(const std::string& text) {
    // A text as long as the buffer is refused, which leaves one place for a terminating zero. An
    // empty text passes and means that no command line was given.
    if (text.size() >= static_cast<size_t>(command_buffer_capacity)) {
        return false;
    }
    for (const char c : text) {
        // Bytes above 127 are refused whether char is signed or not: they are negative and fall
        // below 32, or they lie above 126.
        if (c < 32 || c > 126) {
            return false;
        }
    }
    return true;
}

// A whole number as the emulator reads it, up to the largest zoom of a 1 x 1 picture; the size
// of the frame limits it further.
bool parse_scale(const char* text, int32_t& scale, std::string& error) {
    if (!parse_whole_number("--scale", text, scale, error)) {
        return false;
    }
    if (scale < 1 || scale > largest_zoomed_side) {
        error = scale_error(largest_zoomed_side, text);
        return false;
    }
    return true;
}

enum OptionCode {
    // Starts above every character value, so that no code can be mistaken for 'h' or for the ':'
    // and '?' that getopt_long returns for errors.
    text_option = 256,
    check_option,
    scale_option,
    grid_option,
    theme_option,
    scene_option,
    format_option,
    rotate_option,
    mirror_option,
    invert_option,
    name_option
};

// The entry of zeros at the end is what tells getopt_long where the table stops.
const option long_options[] = {
    {"help", no_argument, nullptr, 'h'},
    {"text", required_argument, nullptr, text_option},
    {"check", required_argument, nullptr, check_option},
    {"scale", required_argument, nullptr, scale_option},
    {"grid", no_argument, nullptr, grid_option},
    {"theme", required_argument, nullptr, theme_option},
    {"scene", required_argument, nullptr, scene_option},
    {"format", required_argument, nullptr, format_option},
    {"rotate", required_argument, nullptr, rotate_option},
    {"mirror", required_argument, nullptr, mirror_option},
    {"invert", no_argument, nullptr, invert_option},
    {"name", required_argument, nullptr, name_option},
    {nullptr, 0, nullptr, 0},
};

// The option just read, as the user wrote it.
std::string current_option(char** argv, int code) {
    // For an unknown short option the letter is in optopt. It may stand in the middle of a group
    // such as -xh, where optind has not moved on yet, so argv could not be used to find it.
    if (code == '?' && optopt != 0) {
        return std::string("-") + static_cast<char>(optopt);
    }
    // Otherwise optind is already past the argument at fault. The part from '=' on is cut, so
    // "--colour=red" is reported as "--colour"; without a '=' the whole argument stays.
    const std::string argument = argv[optind - 1];
    return argument.substr(0, argument.find('='));
}

// Stores one option and checks only its own value; whether the options go together is left to
// check_options, since the output's name may come later. When it returns false, error holds the
// message.
bool take_option(int code, char** argv, Options& options, std::string& error) {
    switch (code) {
        case 'h':
            options.help = true;
            return true;
        case text_option:
            options.text = optarg;
            return true;
        case scene_option:
            options.scene = optarg;
            return true;
        case check_option:
            options.reference = optarg;
            return true;
        case scale_option:
            options.look_given = true;
            // The value is written straight into the look, so a repeated --scale replaces the
            // earlier one.
            return parse_scale(optarg, options.look.zoom, error);
        case grid_option:
            options.look_given = true;
            options.look.grid = true;
            return true;
        case theme_option:
            options.look_given = true;
            if (!theme_from_name(optarg, options.look.theme)) {
                error = unknown_theme_message(optarg);
                return false;
            }
            return true;
        case format_option:
        case rotate_option:
        case mirror_option:
            options.layout_given = true;
            // Once set, the flag must stay set: in "--format rows --rotate 90" the second option
            // passes through here too and must not clear it.
            options.format_given = options.format_given || code == format_option;
            // The three options share one parser, which is told by name which of them it is
            // reading. An empty message means that it took the value.
            error = take_layout_option(code == format_option   ? "format"
                                       : code == rotate_option ? "rotate"
                                                               : "mirror",
                                       optarg, options.layout);
            return error.empty();
        case invert_option:
            options.layout_given = true;
            options.layout.invert = true;
            return true;
        case name_option:
            options.name = optarg;
            return true;
        // Returned for a missing argument because the option string starts with a colon; without
        // that colon it would arrive as '?' and be reported as an unknown option.
        case ':':
            error = current_option(argv, code) + " needs an argument (see --help)";
            return false;
        default:
            error = "unknown option " + current_option(argv, code) + " (see --help)";
            return false;
    }
}

// Tests the options against each other, and the first rule broken gives the message. The order
// matters: the output's extension is checked early, so the later tests can take it as one of the
// four known kinds or as no output at all. An empty output is never a panel output.
bool check_options(const Options& options, std::string& error) {
    if (options.output.empty() && options.reference.empty()) {
        error = "nothing to do: give an output file, --check REFERENCE.pbm or both (see --help)";
    } else if (!options.output.empty() && !has_extension(options.output, ".pbm") &&
               !has_extension(options.output, ".png") && !is_panel_output(options.output)) {
        error = "the output file must end in .pbm, .png, .bin or .h: " + options.output;
    } else if (is_panel_output(options.output) && !options.format_given) {
        error = "a .bin or .h output needs --format rows|rows-lsb|pages|pages-msb";
    } else if (options.layout_given && !is_panel_output(options.output)) {
        error =
            "--format, --rotate, --mirror and --invert shape a .bin or .h output, and none "
            "is given";
    } else if (!options.name.empty() && !has_extension(options.output, ".h")) {
        error = "--name names the arrays of a .h output, and none is given";
    } else if (!options.name.empty() && !is_cpp_identifier(options.name)) {
        error = "--name takes a C identifier, not \"" + options.name + "\"";
    } else if (!is_command_line_text(options.text)) {
        error = "--text takes at most 255 printable ASCII characters";
    } else if (options.look_given && !has_extension(options.output, ".png")) {
        error = "--scale, --grid and --theme shape the PNG picture, and no OUTPUT.png is given";
    } else if (options.scene.empty() && options.look.zoom > largest_demo_scale) {
        error = scale_error(largest_demo_scale, std::to_string(options.look.zoom));
    }
    return error.empty();
}

bool parse_arguments(int argc, char** argv, Options& options, std::string& error) {
    opterr = 0;  // the messages are ours, one line each
    int code;
    // The only short option is -h. Reading stops at the first bad option, so only one message is
    // printed.
    while ((code = getopt_long(argc, argv, ":h", long_options, nullptr)) != -1) {
        if (!take_option(code, argv, options, error)) {
            return false;
        }
    }
    // getopt_long moves the plain arguments behind the options by default, so OUTPUT may stand
    // before, between or after them.
    for (int i = optind; i < argc; ++i) {
        if (!options.output.empty()) {
            error = "more than one output file: " + options.output + " and " + argv[i];
            return false;
        }
        options.output = argv[i];
    }
    // With --help the combination rules are skipped, since --help alone names neither an output
    // nor a reference. A bad option given with it is still an error.
    return options.help || check_options(options, error);
}

// The update tick: a cleared bit buffer, the demo scene with the command line drawn on it.
BitPicture render_demo_frame(const std::string& text) {
    std::memset(bit_buffer, 0, sizeof bit_buffer);
    set_command_line(text);
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    draw_demo_scene(renderer);
    return BitPicture(bit_buffer, display_width, display_height);
}

// The scene's tick: a cleared buffer of its size with its calls replayed.
BitPicture render_scene_frame(const Scene& scene, const std::string& text) {
    BitPicture frame(scene.width, scene.height);
    // The renderer writes directly into the frame's own bits, so frame must not be resized while
    // the renderer is in use.
    LowLevelRenderer renderer(frame.bits.data(), scene.width, scene.height);
    draw_scene(scene, renderer, text.c_str());
    return frame;
}

// Prints the problems as they come, without the program's name in front, so that each line starts
// with FILE:LINE:COLUMN as the help promises. The caller needs no further message.
bool load_scene(const std::string& path, Scene& scene) {
    std::vector<std::string> diagnostics;
    if (load_scene_file(path, scene, diagnostics, read_one_bit_picture_file)) {
        return true;
    }
    for (const std::string& line : diagnostics) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    return false;
}

// A zoom that fits the demo may be too large for a larger scene; checked once its size is
// known.
bool check_scene_scale(const Options& options, const Scene& scene) {
    const int32_t largest = largest_scale_for(scene.width, scene.height);
    if (options.look.zoom <= largest) {
        return true;
    }
    report("--scale " + std::to_string(options.look.zoom) + " is too large for a " +
           std::to_string(scene.width) + " x " + std::to_string(scene.height) + " scene: at most " +
           std::to_string(largest));
    return false;
}

// The frame in a controller's layout: the bytes alone, or a C header.
bool write_panel_export(const Options& options, const BitPicture& frame, std::string& error) {
    if (has_extension(options.output, ".bin")) {
        const std::vector<uint8_t> bytes = panel_export_bytes(frame, options.layout);
        // Built from the two ends of the byte range, so zero bytes in the picture are kept and do
        // not end the string.
        return write_file_atomically(options.output, std::string(bytes.begin(), bytes.end()),
                                     error);
    }
    std::string name =
        options.name.empty() ? identifier_from_file_name(options.output) : options.name;
    // A name given with --name was checked before, so this only concerns one taken from the file:
    // "3d.h" gives "3d", which starts with a digit and becomes "panel_3d", and "new.h" becomes
    // "panel_new".
    if (!is_cpp_identifier(name)) {
        name = "panel_" + name;
    }
    const std::string origin =
        options.scene.empty() ? "the demonstration picture" : comment_safe(options.scene);
    return write_file_atomically(
        options.output,
        panel_c_header(name, std::string(program) + " from " + origin, frame, options.layout),
        error);
}

// Chooses the writer by the file's extension. Either writer leaves its reason in error, which is
// reported here, so main only has to return the status.
bool write_frame(const Options& options, const BitPicture& frame) {
    const std::string& path = options.output;
    std::string error;
    if (is_panel_output(path) ? !write_panel_export(options, frame, error)
                              : !write_panel_file(path, frame, options.look, error)) {
        report(error);
        return false;
    }
    // Done only after the write succeeded, so a failed attempt leaves the old difference picture
    // in place.
    if (has_extension(path, ".pbm")) {
        remove_difference_picture(path);  // a reference rewritten after a failed check
    }
    return true;
}

// The same frame written over the reference, by this program as it was started, so that the
// command runs as printed from where the check ran.
std::string update_command(const Options& options) {
    std::string command = shell_quoted(program_invocation_name);
    if (!options.scene.empty()) {
        command += " --scene " + shell_quoted(options.scene);
    }
    if (!options.text.empty()) {
        command += " --text " + shell_quoted(options.text);
    }
    return command + " " + shell_quoted(options.reference);
}

int check_frame(const Options& options, const BitPicture& frame) {
    const ReferenceCheck check{program, update_command(options)};
    // Every result other than equal becomes status 1, be it a differing picture or a reference
    // that could not be used.
    return check_against_reference(options.reference, frame, check) == ReferenceMatch::equal
               ? exit_success
               : exit_failure;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parse_arguments(argc, argv, options, error)) {
        report(error);
        return exit_usage;
    }
    if (options.help) {
        print_help();
        // Output to a pipe or a file is buffered, so a failed write may only show up at the end;
        // without this check, help lost to a full disk would still exit with 0.
        if (!standard_output_written(error)) {
            report(error);
            return exit_failure;
        }
        return exit_success;
    }
    BitPicture frame;
    if (options.scene.empty()) {
        frame = render_demo_frame(options.text);
    } else {
        Scene scene;
        if (!load_scene(options.scene, scene)) {
            return exit_failure;
        }
        // Possible only now that the scene's size is known, but still before anything is drawn or
        // written. It counts as wrong usage, status 2, because the option is at fault and not the
        // scene file.
        if (!check_scene_scale(options, scene)) {
            return exit_usage;
        }
        frame = render_scene_frame(scene, options.text);
    }
    // Writing comes before the check, so with both an output and --check the new frame is on disk
    // even when the comparison fails. If the write fails, no comparison is made.
    if (!options.output.empty() && !write_frame(options, frame)) {
        return exit_failure;
    }
    if (!options.reference.empty()) {
        return check_frame(options, frame);
    }
    return exit_success;
}
