/*
 * Reads the stored picture, compares it with the new frame and turns the outcome into a result
 * value, printed lines and, when pixels differ, a PNG beside the reference. Control runs through
 * check_against_reference: the sizes must agree before the pixels are compared or coloured, and
 * the PNG is written before the report that names it. Writing and removing that PNG derive its
 * path through the same function, so both address the same file. Nothing is kept between calls but
 * the files.
 */
#include "reference_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "png_file.h"

namespace {

std::string size_text(const BitPicture& picture) {
    return std::to_string(picture.width) + " x " + std::to_string(picture.height);
}

void report_problem(const ReferenceCheck& check, const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", check.program.c_str(), line.c_str());
}

// Called only with a non-zero count, since the bounding box means nothing without a differing
// pixel.
void report_difference(const ReferenceCheck& check, const std::string& reference_path,
                       const PictureDifference& difference, const std::string& picture_path) {
    const char* program = check.program.c_str();
    std::printf(
        "%s: %lld pixels differ from %s (%lld only in the reference, %lld only in the "
        "new frame)\n",
        program, static_cast<long long>(difference.count()), reference_path.c_str(),
        static_cast<long long>(difference.only_in_expected),
        static_cast<long long>(difference.only_in_actual));
    std::printf("%s: bounding box x %d to %d, y %d to %d\n", program, difference.left,
                difference.right, difference.top, difference.bottom);
    std::printf(
        "%s: difference picture %s (%s: only in the reference, %s: only in the new "
        "frame, grey: lit in both)\n",
        program, picture_path.c_str(), only_in_expected_colour_name, only_in_actual_colour_name);
    std::printf("%s: if the new frame is right, accept it with: %s\n", program,
                check.update_command.c_str());
}

// Pixels as RGBA in difference_colour (pbm.h); both pictures have the same size.
std::vector<uint8_t> difference_rgba(const BitPicture& reference, const BitPicture& frame) {
    // Pixels are appended row by row from the top-left with alpha 255, the layout and exact size
    // write_png_file checks for: a 128 x 64 picture gives 32768 bytes.
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(reference.width) * static_cast<size_t>(reference.height) * 4);
    for (int32_t y = 0; y < reference.height; ++y) {
        for (int32_t x = 0; x < reference.width; ++x) {
            const Rgb colour = difference_colour(pixel_change(reference, frame, x, y));
            rgba.insert(rgba.end(), {colour.red, colour.green, colour.blue, 255});
        }
    }
    return rgba;
}

}  // namespace

std::string difference_picture_path(const std::string& reference_path) {
    const std::string extension = ".pbm";
    // "shots/clock.pbm" gives "shots/clock.diff.png"; a path without the extension keeps its whole
    // name, so "clock" gives "clock.diff.png".
    return (has_extension(reference_path, extension)
                ? reference_path.substr(0, reference_path.size() - extension.size())
                : reference_path) +
           ".diff.png";
}

void remove_difference_picture(const std::string& reference_path) {
    // The result is ignored because having no such file is the usual case.
    std::remove(difference_picture_path(reference_path).c_str());
}

bool missing_references_fail() {
    const char* ci = std::getenv("CI");
    if (ci == nullptr) {
        return false;
    }
    // The comparison is exact and case-sensitive, so "False" or "no" still counts as running under
    // CI.
    const std::string value = ci;
    return !value.empty() && value != "0" && value != "false";
}

ReferenceMatch check_against_reference(const std::string& reference_path, const BitPicture& frame,
                                       const ReferenceCheck& check) {
    BitPicture reference;
    std::string error;
    if (!read_pbm_file(reference_path, reference, error)) {
        report_problem(check, "cannot use the reference: " + error);
        return ReferenceMatch::unusable;
    }
    // compare_pictures and difference_rgba both require equal sizes, so this test has to come
    // first. Returning here leaves a difference picture from an earlier run in place.
    if (reference.width != frame.width || reference.height != frame.height) {
        report_problem(check, "the reference " + reference_path + " is " + size_text(reference) +
                                  " pixels, the display " + size_text(frame) +
                                  "; to rewrite it: " + check.update_command);
        return ReferenceMatch::unusable;
    }
    const PictureDifference difference = compare_pictures(reference, frame);
    if (difference.count() == 0) {
        std::printf("%s: the frame equals %s\n", check.program.c_str(), reference_path.c_str());
        remove_difference_picture(reference_path);
        return ReferenceMatch::equal;
    }
    const std::string picture_path = difference_picture_path(reference_path);
    // A failed write returns unusable even though the pictures are known to differ, and the pixel
    // counts go unreported.
    if (!write_png_file(picture_path, difference_rgba(reference, frame), frame.width, frame.height,
                        error)) {
        report_problem(check, error);
        return ReferenceMatch::unusable;
    }
    report_difference(check, reference_path, difference, picture_path);
    return ReferenceMatch::differs;
}
