// The status screen of examples/firmware-status drawn on the host: the picture that the firmware
// prints under QEMU (the cross tests compare that with the same file).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "pixel_pattern.h"
#include "status_screen.h"

namespace {

TEST(FirmwareStatus, DrawsThePictureItsFirmwarePrints) {
    Picture expected;
    std::ifstream file(EXAMPLES_DIR "/firmware-status/status_screen.txt");
    for (std::string row; std::getline(file, row);) {
        expected.push_back(row);
    }
    ASSERT_EQ(expected.size(), static_cast<size_t>(status_height)) << "no picture in the file";
    Canvas canvas(status_width, status_height);
    draw_status_screen(canvas.renderer, {3, 75, 12 * 60 + 45, 62, "flashing app.bin"});
    EXPECT_TRUE(matches_pattern(canvas.renderer, 0, 0, expected))
        << "if the change is intended, rewrite the picture with the command that the failing "
           "firmware_status_shows_its_screen of make cross-tests prints";
}

}  // namespace
