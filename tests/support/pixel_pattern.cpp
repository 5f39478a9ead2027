/*
 * Reads pixels out of a packed bit buffer and turns them into rows of '#' and '.' that tests can
 * compare with a drawn picture. All reading goes through pixel_lit, which fixes the bit layout and
 * treats everything outside the buffer as dark. A comparison first checks the expected picture,
 * then renders the same region and builds a message only if the two differ. Canvas owns such a
 * buffer together with the renderer that draws into it.
 */
#include "pixel_pattern.h"

#include <algorithm>
#include <sstream>

// The bounds check comes first, so callers may ask for regions that hang over any edge.
bool pixel_lit(const uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y) {
    if (x < 0 || x >= width || y < 0 || y >= height) {
        return false;
    }
    // Rows follow each other without padding, and the highest bit of a byte is its leftmost pixel.
    // At width 10, pixel (2, 1) has index 12: byte 1, shift 7 - 4 = 3. The 64-bit product avoids
    // overflow on large sizes.
    const int64_t i = static_cast<int64_t>(y) * width + x;
    return (buffer[i / 8] >> (7 - i % 8)) & 1;
}

Picture render_region(const uint8_t* buffer, int32_t width, int32_t height, int32_t x0, int32_t y0,
                      int32_t columns, int32_t rows) {
    // A negative row count gives an empty picture; cast unclamped to size_t, it would become a
    // huge size.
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

// Needs rows of equal length, which matches_pattern ensures. For example, expected "##." and
// actual "#.#" give "#-+".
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
    // The first row sets the width for all rows. An empty picture asks for no pixels and therefore
    // matches.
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
    // At least 10 columns, so that the headings fit as well as the rows; this keeps the
    // subtraction below from wrapping.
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

// Rounds up to whole bytes: 10 x 3 pixels need 30 bits, so 4 bytes. `bits` must stay declared
// before `renderer`, which takes its address during construction.
Canvas::Canvas(int32_t width, int32_t height)
    : bits(static_cast<size_t>((static_cast<int64_t>(width) * height + 7) / 8), 0),
      renderer(bits.data(), width, height) {}

bool Canvas::lit(int32_t x, int32_t y) const {
    return pixel_lit(bits.data(), renderer.width, renderer.height, x, y);
}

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
