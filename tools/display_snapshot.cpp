// display-snapshot: draws the demonstration picture the way the emulator's update tick
// does, without a window, writes it as PBM or PNG and compares it with a stored picture.
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_line.h"
#include "demo_scene.h"
#include "display.h"
#include "frame_expansion.h"
#include "pbm.h"
#include "renderer/low_level_renderer.h"

namespace {

constexpr int exit_success = 0;
constexpr int exit_failure = 1;  // pictures differ, or a file could not be read or written
constexpr int exit_usage = 2;

const char* const help_text =
    R"(usage: display-snapshot [--text TEXT] [OUTPUT] [--check REFERENCE.pbm]

Draws the emulator's demonstration picture into a 400 x 300 bit buffer exactly as
the window's update tick does, without opening a window.

  OUTPUT             write the frame: NAME.pbm as binary PBM (P4; its rows are the
                     bit buffer's own bytes, a lit pixel is a 1 bit and viewers show
                     it black), NAME.png as the black-and-white picture of the window
  --text TEXT        the command line as typed in the terminal: at most 255
                     printable ASCII characters, of which the display shows 56
  --check REF.pbm    compare the frame with a stored picture: exit 0 when equal;
                     otherwise print how many pixels differ and their bounding box,
                     write REF.diff.png beside it (unchanged pixels dimmed, pixels
                     only in the reference red, only in the new frame cyan), exit 1
  --help             show this text

Files are written under a temporary name and then renamed, so a failed run never
leaves a partial file under the name asked for.

Exit status: 0 written, or equal to the reference; 1 the pictures differ, or a file
could not be read or written (a reference that is not a 400 x 300 binary PBM is
such a file); 2 wrong usage.
)";

struct Options {
    bool help = false;
    std::string text;
    std::string output;
    std::string reference;
};

void report(const std::string& line) {
    std::fprintf(stderr, "display-snapshot: %s\n", line.c_str());
}

bool ends_with(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool is_command_line_text(const std::string& text) {
    if (text.size() >= static_cast<size_t>(command_buffer_capacity)) {
        return false;
    }
    for (const char c : text) {
        if (c < 32 || c > 126) {
            return false;
        }
    }
    return true;
}

// Takes the value of an option given as "--name VALUE" or "--name=VALUE".
bool take_value(const std::string& name, int argc, char** argv, int& i, std::string& value,
                bool& matched, std::string& error) {
    const std::string argument = argv[i];
    if (argument.compare(0, name.size() + 1, name + "=") == 0) {
        value = argument.substr(name.size() + 1);
        matched = true;
        return true;
    }
    if (argument != name) {
        return true;
    }
    matched = true;
    if (i + 1 >= argc) {
        error = name + " needs an argument (see --help)";
        return false;
    }
    value = argv[++i];
    return true;
}

bool parse_arguments(int argc, char** argv, Options& options, std::string& error) {
    bool only_positional = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!only_positional && argument.size() > 1 && argument[0] == '-') {
            if (argument == "--") {
                only_positional = true;
                continue;
            }
            if (argument == "--help" || argument == "-h") {
                options.help = true;
                continue;
            }
            bool matched = false;
            if (!take_value("--text", argc, argv, i, options.text, matched, error) ||
                (!matched &&
                 !take_value("--check", argc, argv, i, options.reference, matched, error))) {
                return false;
            }
            if (!matched) {
                error = "unknown option " + argument + " (see --help)";
                return false;
            }
            continue;
        }
        if (!options.output.empty()) {
            error = "more than one output file: " + options.output + " and " + argument;
            return false;
        }
        options.output = argument;
    }
    if (options.help) {
        return true;
    }
    if (options.output.empty() && options.reference.empty()) {
        error = "nothing to do: give an output file, --check REFERENCE.pbm or both (see --help)";
        return false;
    }
    if (!options.output.empty() && !ends_with(options.output, ".pbm") &&
        !ends_with(options.output, ".png")) {
        error = "the output file must end in .pbm or .png: " + options.output;
        return false;
    }
    if (!is_command_line_text(options.text)) {
        error = "--text takes at most 255 printable ASCII characters";
        return false;
    }
    return true;
}

// The update tick: a cleared bit buffer, the demo scene with the command line drawn on it.
BitPicture render_frame(const std::string& text) {
    std::memset(bit_buffer, 0, sizeof bit_buffer);
    std::memcpy(command_buffer, text.data(), text.size());
    command_buffer[text.size()] = '\0';
    command_buffer_index = static_cast<int32_t>(text.size());
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    draw_demo_scene(renderer);
    return BitPicture(bit_buffer, display_width, display_height);
}

bool write_png(const std::string& path, const std::vector<uint8_t>& rgba, std::string& error) {
    sf::Image image;
    image.create(display_width, display_height, rgba.data());
    return replace_file(
        path, [&image](const std::string& temporary) { return image.saveToFile(temporary); },
        error);
}

std::vector<uint8_t> window_pixels(const BitPicture& frame) {
    std::vector<uint8_t> rgba(rgba_frame_size);
    expand_bits_to_rgba(frame.bits.data(), rgba.data());
    return rgba;
}

std::vector<uint8_t> difference_pixels(const BitPicture& reference, const BitPicture& frame) {
    std::vector<uint8_t> rgba;
    rgba.reserve(rgba_frame_size);
    for (int32_t y = 0; y < display_height; ++y) {
        for (int32_t x = 0; x < display_width; ++x) {
            const Rgb colour = difference_colour(pixel_change(reference, frame, x, y));
            rgba.insert(rgba.end(), {colour.red, colour.green, colour.blue, 255});
        }
    }
    return rgba;
}

bool write_frame(const std::string& path, const BitPicture& frame) {
    std::string error;
    const bool written = ends_with(path, ".png") ? write_png(path, window_pixels(frame), error)
                                                 : write_pbm_file(path, frame, error);
    if (!written) {
        report(error);
    }
    return written;
}

std::string difference_path(const std::string& reference) {
    const std::string stem =
        ends_with(reference, ".pbm") ? reference.substr(0, reference.size() - 4) : reference;
    return stem + ".diff.png";
}

int check_frame(const std::string& reference_path, const BitPicture& frame) {
    BitPicture reference;
    std::string error;
    if (!read_pbm_file(reference_path, reference, error)) {
        report("cannot use the reference: " + error);
        return exit_failure;
    }
    if (reference.width != frame.width || reference.height != frame.height) {
        report("the reference " + reference_path + " is " + std::to_string(reference.width) +
               " x " + std::to_string(reference.height) + " pixels, the display " +
               std::to_string(frame.width) + " x " + std::to_string(frame.height));
        return exit_failure;
    }
    const PictureDifference difference = compare_pictures(reference, frame);
    if (difference.count() == 0) {
        std::printf("display-snapshot: the frame equals %s\n", reference_path.c_str());
        return exit_success;
    }
    std::printf(
        "display-snapshot: %lld pixels differ from %s (%lld only in the reference, %lld "
        "only in the new frame)\n",
        static_cast<long long>(difference.count()), reference_path.c_str(),
        static_cast<long long>(difference.only_in_expected),
        static_cast<long long>(difference.only_in_actual));
    std::printf("display-snapshot: bounding box x %d to %d, y %d to %d\n", difference.left,
                difference.right, difference.top, difference.bottom);
    const std::string diff_path = difference_path(reference_path);
    if (!write_png(diff_path, difference_pixels(reference, frame), error)) {
        report(error);
        return exit_failure;
    }
    std::printf(
        "display-snapshot: difference picture %s (%s: only in the reference, %s: only in "
        "the new frame, grey: lit in both)\n",
        diff_path.c_str(), only_in_expected_colour_name, only_in_actual_colour_name);
    return exit_failure;
}

}  // namespace

int main(int argc, char** argv) {
    // The image writer reports failures on its own stream; ours are one line each.
    sf::err().rdbuf(nullptr);

    Options options;
    std::string error;
    if (!parse_arguments(argc, argv, options, error)) {
        report(error);
        return exit_usage;
    }
    if (options.help) {
        std::fputs(help_text, stdout);
        return exit_success;
    }
    const BitPicture frame = render_frame(options.text);
    if (!options.output.empty() && !write_frame(options.output, frame)) {
        return exit_failure;
    }
    if (!options.reference.empty()) {
        return check_frame(options.reference, frame);
    }
    return exit_success;
}
