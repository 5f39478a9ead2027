/*
 * Compares the pixels of a packed one-bit buffer with an expected drawing and turns a mismatch
 * into text for a failed test. A text pattern is checked by rendering the same region of the
 * buffer as text; a small mismatch is printed side by side, while a large one goes through
 * BitPicture to describe_difference, which matches_picture uses as well. matches_pbm_file reads
 * its expected picture from a file and hands it to matches_picture, unless the environment asks
 * for that file to be rewritten from the drawing. Canvas pairs a renderer with the storage it
 * draws into and reads that storage back through the same pixel functions.
 */
#include "pixel_pattern.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

bool pixel_lit(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y) {
    // Pixels outside the buffer count as dark, so a region may reach past the edges and show what
    // was clipped as '.'.
    if (x < 0 || x >= width || y < 0 || y >= height) {
        return false;
    }
    // Rows follow each other without padding to a byte, and the leftmost pixel is the highest bit:
    // at width 10, pixel (3, 1) has index 13, which is bit 2 of byte 1. The product is widened
    // first because width times height may exceed 32 bits.
    const int64_t i = static_cast<int64_t>(y) * width + x;
    return (buffer[i / 8] >> (7 - i % 8)) & 1;
}

Picture render_region(const uint8_t* buffer, int32_t width, int32_t height, int32_t x0, int32_t y0,
                      int32_t columns, int32_t rows) {
    // A negative row count gives an empty picture instead of a huge size after the cast.
    Picture picture(static_cast<size_t>(std::max(rows, 0)));
    for (int32_t row = 0; row < rows; ++row) {
        std::string& line = picture[static_cast<size_t>(row)];
        for (int32_t column = 0; column < columns; ++column) {
            line += pixel_lit(buffer, width, height, x0 + column, y0 + row) ? '#' : '.';
        }
    }
    return picture;
}

namespace {

char difference_mark(PixelChange change) {
    switch (change) {
        case PixelChange::unchanged_lit:
            return '#';
        case PixelChange::only_in_expected:
            return '-';
        case PixelChange::only_in_actual:
            return '+';
        case PixelChange::unchanged_dark:
            break;
    }
    return '.';
}

BitPicture picture_of_pattern(const Picture& pattern) {
    // The first row sets the width and the others are indexed up to it, so the rows must be
    // equally long; matches_pattern checks that before it calls this.
    const int32_t columns = pattern.empty() ? 0 : static_cast<int32_t>(pattern[0].size());
    BitPicture picture(columns, static_cast<int32_t>(pattern.size()));
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < columns; ++x) {
            picture.set(x, y, pattern[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#');
        }
    }
    return picture;
}

// Both rows must have the same length and hold only '#' and '.', so where they differ, a '#' in
// the actual row means that the expected one is dark. Expected "##." against actual "#.#" gives
// "#-+".
std::string difference_row(const std::string& expected, const std::string& actual) {
    std::string marks;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) {
            marks += expected[i];
        } else {
            marks += actual[i] == '#' ? '+' : '-';
        }
    }
    return marks;
}

}  // namespace

::testing::AssertionResult matches_pattern(const uint8_t* buffer, int32_t width, int32_t height,
                                           int32_t x0, int32_t y0, const Picture& expected) {
    // An empty pattern has no columns and no rows, so it matches any buffer.
    const size_t columns = expected.empty() ? 0 : expected[0].size();
    for (const std::string& row : expected) {
        if (row.size() != columns || row.find_first_not_of("#.") != std::string::npos) {
            return ::testing::AssertionFailure()
                   << "malformed pattern row \"" << row << "\": rows must be equally long and "
                   << "use only '#' and '.'";
        }
    }
    const Picture actual =
        render_region(buffer, width, height, x0, y0, static_cast<int32_t>(columns),
                      static_cast<int32_t>(expected.size()));
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    if (columns > small_pattern_side || expected.size() > small_pattern_side) {
        return ::testing::AssertionFailure() << describe_difference(
                   picture_of_pattern(expected), picture_of_pattern(actual), x0, y0);
    }
    // No text may be longer than the cell, because the subtraction is unsigned; the minimum of 10
    // leaves room for the headings over narrow patterns. With 4 columns, each cell takes 10 + 3
    // characters.
    const size_t cell = std::max<size_t>(columns, 10);
    auto padded = [cell](const std::string& text) {
        return text + std::string(cell - text.size() + 3, ' ');
    };
    std::ostringstream message;
    message << "pixels from (" << x0 << ", " << y0 << ") differ ('+' lit but expected dark, "
            << "'-' dark but expected lit)\n"
            << padded("expected") << padded("actual") << "difference\n";
    for (size_t row = 0; row < expected.size(); ++row) {
        message << padded(expected[row]) << padded(actual[row])
                << difference_row(expected[row], actual[row])
                << "   y = " << y0 + static_cast<int32_t>(row) << '\n';
    }
    return ::testing::AssertionFailure() << message.str();
}

::testing::AssertionResult matches_pattern(const LowLevelRenderer& renderer, int32_t x0, int32_t y0,
                                           const Picture& expected) {
    return matches_pattern(renderer.buffer, renderer.width, renderer.height, x0, y0, expected);
}

// Both pictures are indexed from 0; x0 and y0 only shift the printed coordinates to those of the
// buffer. The callers here have already found the pictures unequal, so there is a differing box to
// report.
std::string describe_difference(const BitPicture& expected, const BitPicture& actual, int32_t x0,
                                int32_t y0) {
    const PictureDifference difference = compare_pictures(expected, actual);
    std::ostringstream message;
    message << difference.count()
            << (difference.count() == 1 ? " pixel differs: " : " pixels differ: ")
            << difference.only_in_actual << " lit but expected dark ('+'), "
            << difference.only_in_expected << " dark but expected lit ('-'), all within x "
            << x0 + difference.left << " to " << x0 + difference.right << ", y "
            << y0 + difference.top << " to " << y0 + difference.bottom << '\n';
    // Both ends are inclusive, hence the - 1: a box from 5 to 20 with a limit of 3 would be cut to
    // 5 to 7. The counts and the full box above still cover the part that is cut off.
    const int32_t right = std::min(difference.right, difference.left + reported_columns - 1);
    const int32_t bottom = std::min(difference.bottom, difference.top + reported_rows - 1);
    if (right < difference.right || bottom < difference.bottom) {
        message << "(showing x " << x0 + difference.left << " to " << x0 + right << ", y "
                << y0 + difference.top << " to " << y0 + bottom << ")\n";
    }
    message << "x = " << x0 + difference.left << " at the first column\n";
    for (int32_t y = difference.top; y <= bottom; ++y) {
        std::string row;
        for (int32_t x = difference.left; x <= right; ++x) {
            row += difference_mark(pixel_change(expected, actual, x, y));
        }
        message << row << "   y = " << y0 + y << '\n';
    }
    return message.str();
}

::testing::AssertionResult matches_picture(const uint8_t* buffer, int32_t width, int32_t height,
                                           const BitPicture& expected) {
    // Sizes are settled first, so the pixel comparison below gets two pictures of equal
    // dimensions.
    if (expected.width != width || expected.height != height) {
        return ::testing::AssertionFailure()
               << "the expected picture is " << expected.width << " x " << expected.height
               << " pixels, the buffer " << width << " x " << height;
    }
    const BitPicture actual(buffer, width, height);
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << describe_difference(expected, actual);
}

::testing::AssertionResult matches_picture(const LowLevelRenderer& renderer,
                                           const BitPicture& expected) {
    return matches_picture(renderer.buffer, renderer.width, renderer.height, expected);
}

namespace {

// The running test alone, started again with the reference rewritten from its drawing.
std::string update_command() {
    // The arguments in this file are separated by null bytes, so reading up to the first one gives
    // the program as it was started. Where the file can't be opened, the name stays empty and a
    // placeholder is printed.
    std::string program;
    std::ifstream command_line("/proc/self/cmdline", std::ios::binary);
    std::getline(command_line, program, '\0');
    std::string command = std::string(update_pictures_variable) + "=1 " +
                          (program.empty() ? "<the test program>" : shell_quoted(program));
    // Outside a running test there is no test info, and the command then has no filter.
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        command += " --gtest_filter=" +
                   shell_quoted(std::string(test->test_suite_name()) + "." + test->name());
    }
    return command;
}

::testing::AssertionResult update_reference(const BitPicture& actual, const std::string& path) {
    BitPicture old;
    std::string error;
    const bool readable = read_pbm_file(path, old, error);
    // An identical reference is left untouched. A missing or unreadable one isn't an error here:
    // it is written anew, and the read error is dropped.
    if (readable && old == actual) {
        return ::testing::AssertionSuccess();
    }
    if (!write_pbm_file(path, actual, error)) {
        return ::testing::AssertionFailure() << error;
    }
    if (!readable) {
        std::printf("recorded %s (there was no readable reference)\n", path.c_str());
    } else if (old.width != actual.width || old.height != actual.height) {
        std::printf("updated %s (it was %d x %d pixels)\n", path.c_str(), old.width, old.height);
    } else {
        // Changed pixels are counted only when the sizes agree; otherwise the old size is
        // reported.
        std::printf("updated %s (%lld pixels changed)\n", path.c_str(),
                    static_cast<long long>(compare_pictures(old, actual).count()));
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult matches_pbm_file(const uint8_t* buffer, int32_t width, int32_t height,
                                            const std::string& path) {
    const char* update = std::getenv(update_pictures_variable);
    // An unset variable yields null, which a std::string can't be built from. Unset, empty and "0"
    // all mean an ordinary comparison.
    const std::string mode = update == nullptr ? "" : update;
    if (mode == "1") {
        return update_reference(BitPicture(buffer, width, height), path);
    }
    // Any other value, such as "yes", fails the test, so a mistyped request to update doesn't pass
    // for a comparison.
    if (!mode.empty() && mode != "0") {
        return ::testing::AssertionFailure() << update_pictures_variable << "=" << mode
                                             << ": it must be 1 (rewrite the reference) or 0";
    }
    BitPicture expected;
    std::string error;
    if (!read_pbm_file(path, expected, error)) {
        return ::testing::AssertionFailure()
               << error << "\nto record the drawing as the reference: " << update_command();
    }
    ::testing::AssertionResult same = matches_picture(buffer, width, height, expected);
    if (!same) {
        const std::string message = same.message();
        // A pixel difference already ends in a newline but the size mismatch doesn't, so one is
        // added only where it is lacking.
        same << (message.empty() || message.back() == '\n' ? "" : "\n") << "reference " << path
             << "; if the drawing is right, accept it with: " << update_command();
    }
    return same;
}

::testing::AssertionResult matches_pbm_file(const LowLevelRenderer& renderer,
                                            const std::string& path) {
    return matches_pbm_file(renderer.buffer, renderer.width, renderer.height, path);
}

// The byte count is rounded up, so 10 x 3 pixels take 4 bytes, and all start dark. The renderer is
// given the address of bits, so bits has to be built first and must not be resized afterwards.
Canvas::Canvas(int32_t width, int32_t height)
    : bits(static_cast<size_t>((static_cast<int64_t>(width) * height + 7) / 8), 0),
      renderer(bits.data(), width, height) {}

bool Canvas::lit(int32_t x, int32_t y) const {
    return pixel_lit(bits.data(), renderer.width, renderer.height, x, y);
}

// Counts by pixel rather than by byte, so unused bits after the last pixel don't contribute.
int32_t Canvas::lit_count() const {
    int32_t count = 0;
    for (int32_t y = 0; y < renderer.height; ++y) {
        for (int32_t x = 0; x < renderer.width; ++x) {
            count += lit(x, y) ? 1 : 0;
        }
    }
    return count;
}

Picture Canvas::region(int32_t x0, int32_t y0, int32_t columns, int32_t rows) const {
    return render_region(bits.data(), renderer.width, renderer.height, x0, y0, columns, rows);
}
