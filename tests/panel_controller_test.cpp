// The controller models against hand-written bus traffic. Every expected picture follows from
// the data sheets' command descriptions: a data byte fills eight rows of one column of the
// current page, bit 0 on top; in horizontal addressing the column advances and wraps to the next
// page at the column range's end; in vertical addressing the page advances and wraps to the next
// column; in page addressing the column wraps within its page. A1 maps the last column to SEG0
// and C8 scans from the last COM, which on a common module puts column 0 at the left and page 0
// at the top.
#include "panel_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller_stream.h"
#include "pixel_pattern.h"

namespace {

// The initialisation that common 128 x 64 modules are usually brought up with.
const std::vector<uint8_t> ssd1306_init = {
    0xAE,        // display off
    0xD5, 0x80,  // clock
    0xA8, 0x3F,  // multiplex ratio 64
    0xD3, 0x00,  // no display offset
    0x40,        // start line 0
    0x8D, 0x14,  // charge pump on
    0xA1,        // segment remap: column 127 on SEG0
    0xC8,        // COM scan from the last COM
    0xDA, 0x12,  // alternative COM pins
    0x81, 0xCF,  // contrast
    0xD9, 0xF1,  // pre-charge
    0xDB, 0x40,  // VCOMH
    0xA4,        // show the memory
    0xA6,        // normal, not inverse
    0x2E,        // no scrolling
    0xAF,        // display on
};

template <typename Controller>
void send_init(Controller& controller) {
    controller.command(ssd1306_init.data(), ssd1306_init.size());
}

Canvas glass_of(const PanelController& controller) {
    Canvas canvas(controller.width(), controller.height());
    controller.show(canvas.renderer);
    return canvas;
}

// Which glass pixels are lit, as (x, y) pairs in rows from the top.
std::vector<std::pair<int32_t, int32_t>> lit_pixels(const PanelController& controller) {
    std::vector<std::pair<int32_t, int32_t>> lit;
    for (int32_t y = 0; y < controller.height(); ++y) {
        for (int32_t x = 0; x < controller.width(); ++x) {
            if (controller.lit(x, y)) {
                lit.emplace_back(x, y);
            }
        }
    }
    return lit;
}

using Pixels = std::vector<std::pair<int32_t, int32_t>>;

TEST(Ssd1306, HorizontalAddressingFillsPagesLeftToRightAndWrapsToTheNextPage) {
    Ssd1306 panel;
    send_init(panel);
    panel.command({0x20, 0x00, 0x21, 0x00, 0x7F, 0x22, 0x00, 0x07});
    // A diagonal in page 0, then 125 blank columns; the 129th byte is column 0 of page 1.
    std::vector<uint8_t> bytes = {0x01, 0x02, 0x04};
    bytes.resize(128, 0x00);
    bytes.push_back(0x01);
    panel.data(bytes.data(), bytes.size());
    EXPECT_EQ(lit_pixels(panel), (Pixels{{0, 0}, {1, 1}, {2, 2}, {0, 8}}));
}

TEST(Ssd1306, ColumnAndPageRangesWrapToTheirStart) {
    Ssd1306 panel;
    send_init(panel);
    // Columns 16 to 18 of pages 2 and 3: six bytes fill the window, the seventh starts it again.
    panel.command({0x20, 0x00, 0x21, 0x10, 0x12, 0x22, 0x02, 0x03});
    panel.data({0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x03});
    const Canvas glass = glass_of(panel);
    EXPECT_TRUE(matches_pattern(glass.renderer, 15, 15,
                                {
                                    ".....",  // row 15
                                    ".#...",  // 16: 03 over 01 in column 16
                                    ".##..",  // 17: its bit 1, and 02 in column 17
                                    "...#.",  // 18: 04 in column 18
                                    ".....",
                                    ".....",
                                    ".....",
                                    ".....",
                                    ".....",
                                    ".....",
                                    ".....",
                                    ".....",  // 19 to 26
                                    ".#...",  // 27: 08 in column 16 of page 3
                                    "..#..",  // 28: 10 in column 17
                                    "...#.",  // 29: 20 in column 18
                                    ".....",
                                    ".....",
                                    ".....",
                                }));
    EXPECT_EQ(glass.lit_count(), 7);
}

TEST(Ssd1306, VerticalAddressingFillsColumnsTopToBottom) {
    Ssd1306 panel;
    send_init(panel);
    panel.command({0x20, 0x01, 0x21, 0x00, 0x01, 0x22, 0x00, 0x07});
    // Sixteen bytes fill columns 0 and 1 page by page; the seventeenth is page 0 of column 0.
    std::vector<uint8_t> bytes(16, 0x01);
    bytes.push_back(0x03);
    panel.data(bytes.data(), bytes.size());
    Pixels expected;
    for (int32_t page = 0; page < 8; ++page) {
        expected.emplace_back(0, page * 8);
        expected.emplace_back(1, page * 8);
        if (page == 0) {
            expected.emplace_back(0, 1);
        }
    }
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    EXPECT_EQ(lit_pixels(panel), expected);
}

TEST(Ssd1306, PageAddressingSetsPageAndColumnNibblesAndWrapsWithinThePage) {
    Ssd1306 panel;
    send_init(panel);  // page addressing is the mode after reset
    panel.command({0xB3, 0x05, 0x10});
    panel.data({0xFF});  // column 5, rows 24 to 31
    panel.command({0xB1, 0x0F, 0x17});
    panel.data({0x01, 0x01});  // column 127 of page 1, then column 0 of the same page
    Pixels expected = {{0, 8}, {127, 8}};
    for (int32_t row = 24; row < 32; ++row) {
        expected.emplace_back(5, row);
    }
    EXPECT_EQ(lit_pixels(panel), expected);
}

TEST(Ssd1306, RemapAndScanDirectionTurnAndMirrorThePicture) {
    struct Case {
        uint8_t segment;
        uint8_t scan;
        std::pair<int32_t, int32_t> shown;  // where memory column 0, row 0 shows
    };
    const Case cases[] = {
        {0xA1, 0xC8, {0, 0}},     // the module's usual orientation
        {0xA0, 0xC8, {127, 0}},   // mirrored left to right
        {0xA1, 0xC0, {0, 63}},    // mirrored top to bottom
        {0xA0, 0xC0, {127, 63}},  // both: the panel turned half way
    };
    for (const Case& c : cases) {
        Ssd1306 panel;
        send_init(panel);
        panel.command({c.segment, c.scan, 0xB0, 0x00, 0x10});
        panel.data({0x01});
        EXPECT_EQ(lit_pixels(panel), Pixels{c.shown})
            << std::hex << int(c.segment) << " " << int(c.scan);
    }
}

TEST(Ssd1306, StartLineAndOffsetMoveThePictureUp) {
    struct Case {
        std::vector<uint8_t> commands;
        int32_t shown_row;  // where memory row 8 (page 1, bit 0) shows; -1 nowhere
    };
    const Case cases[] = {
        {{0x40}, 8},
        {{0x48}, 0},               // start line 8: row 8 is the top
        {{0x40, 0xD3, 0x04}, 4},   // offset 4
        {{0x42, 0xD3, 0x04}, 2},   // both add up
        {{0x4A, 0xD3, 0x00}, 62},  // row 8 wraps to the bottom: 62 + 10 = 72 = 8 + 64
        // Multiplex 32 drives COM0 to COM31 alone, the lower half of the glass, which shows
        // memory rows 0 to 31 from glass row 32 down.
        {{0x40, 0xA8, 0x1F}, 40},
        // Offset 28 then shows rows 28 to 59 there: row 8 is not among them.
        {{0x40, 0xA8, 0x1F, 0xD3, 0x1C}, -1},
    };
    for (const Case& c : cases) {
        Ssd1306 panel;
        send_init(panel);
        panel.command(c.commands.data(), c.commands.size());
        panel.command({0xB1, 0x00, 0x10});
        panel.data({0x01});
        const Pixels expected = c.shown_row < 0 ? Pixels{} : Pixels{{0, c.shown_row}};
        EXPECT_EQ(lit_pixels(panel), expected) << "case " << (&c - cases);
    }
}

TEST(Ssd1306, InverseEntireOnDisplayOffAndChargePump) {
    Ssd1306 panel;
    send_init(panel);
    panel.command({0xB0, 0x00, 0x10});
    panel.data({0x01});
    panel.command({0xA7});  // inverse: every pixel but the one lit
    EXPECT_EQ(glass_of(panel).lit_count(), 128 * 64 - 1);
    EXPECT_FALSE(panel.lit(0, 0));
    panel.command({0xA6, 0xA5});  // entire display on ignores the memory
    EXPECT_EQ(glass_of(panel).lit_count(), 128 * 64);
    panel.command({0xA4, 0xAE});  // display off
    EXPECT_EQ(glass_of(panel).lit_count(), 0);
    panel.command({0xAF});
    EXPECT_EQ(glass_of(panel).lit_count(), 1);
    EXPECT_EQ(panel.brightness(), 0xCF);

    // Without its charge pump on, the module stays dark whatever is sent.
    Ssd1306 unpowered;
    unpowered.command({0xA1, 0xC8, 0xA5, 0xAF});
    EXPECT_EQ(glass_of(unpowered).lit_count(), 0);
    unpowered.command({0x8D, 0x14});
    EXPECT_EQ(glass_of(unpowered).lit_count(), 128 * 64);
}

TEST(Ssd1306, TheThirtyTwoRowModuleShowsFourPages) {
    Ssd1306 panel(32);
    panel.command({0xA8, 0x1F, 0xDA, 0x02, 0x8D, 0x14, 0xA1, 0xC8, 0xAF});
    panel.command({0xB0, 0x00, 0x10});
    panel.data({0x01});
    panel.command({0xB3, 0x0F, 0x17});
    panel.data({0x80});  // the last row of page 3, column 127
    EXPECT_EQ(lit_pixels(panel), (Pixels{{0, 0}, {127, 31}}));
    // The 64-row modules' COM pins on this glass drive only every other row.
    panel.command({0xDA, 0x12, 0xA5});
    const Canvas glass = glass_of(panel);
    EXPECT_EQ(glass.lit_count(), 128 * 16);
}

// SH1106: 132 columns of memory behind 128 of glass on segments 2 to 129.
TEST(Sh1106, FirmwareWritingFromColumnZeroSeesTheTwoColumnShift) {
    const uint8_t diagonal[] = {0x01, 0x02, 0x04, 0x08};
    Sh1106 panel;
    panel.command({0xA1, 0xC8, 0xAF});
    panel.command({0xB0, 0x00, 0x10});
    panel.data(diagonal, 4);
    // Columns 0 and 1 are off the glass; column 2 is its left edge.
    EXPECT_EQ(lit_pixels(panel), (Pixels{{0, 2}, {1, 3}}));
    // Written from column 2, as a driver for this chip does, the picture is where it was meant.
    panel.command({0xB0, 0x02, 0x10});
    panel.data(diagonal, 4);
    EXPECT_EQ(lit_pixels(panel), (Pixels{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));

    // Glass on segments 0 to 127 shows memory column 4 at its left edge under A1 (131 - 127).
    Sh1106 shifted(64, 0);
    shifted.command({0xA1, 0xC8, 0xAF, 0xB0, 0x04, 0x10});
    shifted.data({0x01});
    EXPECT_EQ(lit_pixels(shifted), (Pixels{{0, 0}}));
    // Without the remap, segment s shows column s: column 129 is the left edge on 2 to 129.
    Sh1106 unmapped;
    unmapped.command({0xA0, 0xC8, 0xAF, 0xB0, 0x01, 0x18});
    unmapped.data({0x01});
    EXPECT_EQ(lit_pixels(unmapped), (Pixels{{0, 0}}));
}

TEST(Sh1106, ColumnsRunThroughAll132AndReadModifyWriteReturns) {
    Sh1106 panel;
    panel.command({0xB2, 0x03, 0x18});  // column 131 of page 2
    panel.data({0xAA, 0x55});           // 131, then column 0 of the same page
    EXPECT_EQ(panel.memory(2, 131), 0xAA);
    EXPECT_EQ(panel.memory(2, 0), 0x55);
    EXPECT_EQ(panel.memory(3, 0), 0x00);
    panel.command({0xB0, 0x0A, 0x10, 0xE0});
    panel.data({0x11, 0x22});
    panel.command({0xEE});
    panel.data({0x33});  // back at column 10
    EXPECT_EQ(panel.memory(0, 10), 0x33);
    EXPECT_EQ(panel.memory(0, 11), 0x22);
}

// The SSD1306 initialisation on an SH1106, as on the bench: the chip does not know 8D, 20, 21,
// 22 or 2E and takes their argument bytes as commands of its own.
TEST(Sh1106, AnSsd1306InitialisationIsReadAsTheChipReadsIt) {
    Sh1106 panel;
    std::vector<std::string> problems;
    ControllerStream stream(panel, "init.txt",
                            [&](const std::string& message) { problems.push_back(message); });
    const std::string text =
        "C AE D5 80 A8 3F D3 00 40\n"
        "C 8D 14\n"              // 14: higher column nibble 4
        "C 20 00\n"              // 00: lower column nibble 0, so column 64
        "C 21 00 7F 22 00 07\n"  // 7F: start line 63; 00, 07: lower nibble 7
        "C A1 C8 DA 12 81 CF A4 A6 2E AF\n"
        "C 8D 14\n"  // reported once only
        "D 01\n";
    stream.feed(text.data(), text.size());
    stream.finish();
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "init.txt:2: unknown command byte 8D for SH1106, ignored",
                            "init.txt:3: unknown command byte 20 for SH1106, ignored",
                            "init.txt:4: unknown command byte 21 for SH1106, ignored",
                            "init.txt:4: unknown command byte 22 for SH1106, ignored",
                            "init.txt:5: unknown command byte 2E for SH1106, ignored",
                        }));
    // The data went to column 0x47 of page 0 (high nibble 4 from line 6, low nibble 7).
    EXPECT_EQ(panel.memory(0, 0x47), 0x01);
    // Start line 63: memory row 0 shows one row down; column 0x47 is glass column 0x47 - 2.
    EXPECT_EQ(lit_pixels(panel), (Pixels{{0x45, 1}}));
}

TEST(ControllerStream, BadLinesAreReportedWithTheirLineAndSkipped) {
    Ssd1306 panel;
    std::vector<std::string> problems;
    ControllerStream stream(panel, "bus.txt",
                            [&](const std::string& message) { problems.push_back(message); });
    const std::string text =
        "# a comment line\n"
        "\n"
        "C 8D 14 A1 C8 AF  # charge pump, remap, on\n"
        "X 00\n"
        "D 01 GG 03\n"
        "C\n"
        "C 0x20 0x00\r\n"  // a 0x prefix and a carriage return are taken
        "D 001\n"
        "C 81";  // the stream ends without the contrast's argument and without a line end
    stream.feed(text.data(), text.size());
    EXPECT_TRUE(stream.take_changed());
    stream.finish();
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "bus.txt:4: a line starts with C (command bytes) or D (display data), not \"X\"",
                  "bus.txt:5: \"GG\" is not a hexadecimal byte (such as 3C); line skipped",
                  "bus.txt:6: \"C\" without bytes",
                  "bus.txt:8: \"001\" is not a hexadecimal byte (such as 3C); line skipped",
                  "bus.txt:9: the stream ends inside command 81 (1 argument byte missing)",
              }));
    // Line 5 was skipped whole: nothing reached the memory.
    EXPECT_EQ(glass_of(panel).lit_count(), 0);
}

TEST(ControllerStream, ALineTooLongIsSkippedWithoutBeingKept) {
    Ssd1306 panel;
    panel.command({0x8D, 0x14, 0xA1, 0xC8, 0xAF});
    std::vector<std::string> problems;
    ControllerStream stream(panel, "-",
                            [&](const std::string& message) { problems.push_back(message); });
    // The data line goes on for four times the limit, fed in small pieces as from a pipe.
    const std::string piece = "D FF FF FF FF FF FF FF FF ";
    for (size_t fed = 0; fed < 4 * longest_stream_line; fed += piece.size()) {
        stream.feed(piece.data(), piece.size());
    }
    const std::string rest = "\nD 01\n";
    stream.feed(rest.data(), rest.size());
    stream.finish();
    EXPECT_EQ(problems, (std::vector<std::string>{"-:1: a line longer than 65536 characters, "
                                                  "skipped"}));
    EXPECT_EQ(lit_pixels(panel), (Pixels{{0, 0}}));
}

}  // namespace
