// Panel layouts against the controllers' and files' own rules, written pixel by pixel here: a
// page is eight rows with bit 0 on top (pages), or bit 7 (pages_msb); a row's leftmost pixel is
// bit 7 (rows, PBM) or bit 0 (rows_lsb, XBM); a turn of 90 degrees is clockwise.
#include "renderer/panel_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pixel_pattern.h"

namespace {

using Bytes = std::vector<uint8_t>;

Canvas canvas_of(const Picture& picture) {
    Canvas canvas(static_cast<int32_t>(picture[0].size()), static_cast<int32_t>(picture.size()));
    for (size_t y = 0; y < picture.size(); ++y) {
        for (size_t x = 0; x < picture[y].size(); ++x) {
            canvas.renderer.set_pixel(static_cast<int32_t>(x), static_cast<int32_t>(y),
                                      picture[y][x] == '#');
        }
    }
    return canvas;
}

PanelFrame frame_of(const Canvas& canvas) {
    return {canvas.bits.data(), canvas.renderer.width, canvas.renderer.height};
}

Bytes written(const Canvas& canvas, const PanelLayout& layout) {
    const PanelFrame frame = frame_of(canvas);
    Bytes out(panel_bytes(frame, layout));
    EXPECT_EQ(write_panel_frame(frame, layout, out.data(), out.size()), out.size());
    return out;
}

std::string hex(const Bytes& bytes) {
    std::string text;
    for (const uint8_t byte : bytes) {
        const char* digits = "0123456789ABCDEF";
        text += text.empty() ? "" : " ";
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// A quarter turn clockwise: the left column, read from the bottom up, becomes the top row.
Picture quarter_turn(const Picture& picture) {
    const size_t height = picture.size();
    const size_t width = picture[0].size();
    Picture turned(width, std::string(height, '.'));
    for (size_t row = 0; row < width; ++row) {
        for (size_t column = 0; column < height; ++column) {
            turned[row][column] = picture[height - 1 - column][row];
        }
    }
    return turned;
}

Picture expected_picture(Picture picture, const PanelLayout& layout) {
    for (int32_t turns = layout.rotation / 90; turns > 0; --turns) {
        picture = quarter_turn(picture);
    }
    if (layout.mirror == PanelMirror::x) {
        for (std::string& row : picture) {
            row = std::string(row.rbegin(), row.rend());
        }
    } else if (layout.mirror == PanelMirror::y) {
        picture = Picture(picture.rbegin(), picture.rend());
    }
    return picture;
}

// The bytes the layout's rule gives for the picture, set pixel by pixel from a blank of dark
// pixels (0 bits, or 1 bits inverted, the padding included).
Bytes expected_bytes(const Picture& drawn, const PanelLayout& layout) {
    const Picture picture = expected_picture(drawn, layout);
    const size_t height = picture.size();
    const size_t width = picture[0].size();
    const bool pages =
        layout.format == PanelFormat::pages || layout.format == PanelFormat::pages_msb;
    const size_t row_bytes = (width + 7) / 8;
    Bytes bytes(pages ? width * ((height + 7) / 8) : row_bytes * height, layout.invert ? 0xFF : 0);
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            size_t byte = 0;
            unsigned bit = 0;
            switch (layout.format) {
                case PanelFormat::rows:
                    byte = y * row_bytes + x / 8;
                    bit = 7 - x % 8;
                    break;
                case PanelFormat::rows_lsb:
                    byte = y * row_bytes + x / 8;
                    bit = x % 8;
                    break;
                case PanelFormat::pages:
                    byte = (y / 8) * width + x;
                    bit = y % 8;
                    break;
                case PanelFormat::pages_msb:
                    byte = (y / 8) * width + x;
                    bit = 7 - y % 8;
                    break;
            }
            if ((picture[y][x] == '#') != layout.invert) {
                bytes[byte] = static_cast<uint8_t>(bytes[byte] | (1u << bit));
            } else {
                bytes[byte] = static_cast<uint8_t>(bytes[byte] & ~(1u << bit));
            }
        }
    }
    return bytes;
}

Picture random_picture(int32_t width, int32_t height, std::mt19937& random) {
    Picture picture(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
    for (std::string& row : picture) {
        for (char& pixel : row) {
            pixel = (random() & 1) != 0 ? '#' : '.';
        }
    }
    return picture;
}

std::vector<PanelLayout> every_layout() {
    std::vector<PanelLayout> layouts;
    for (const PanelFormat format :
         {PanelFormat::rows, PanelFormat::rows_lsb, PanelFormat::pages, PanelFormat::pages_msb}) {
        for (const int32_t rotation : {0, 90, 180, 270}) {
            for (const PanelMirror mirror : {PanelMirror::none, PanelMirror::x, PanelMirror::y}) {
                for (const bool invert : {false, true}) {
                    layouts.push_back({format, rotation, mirror, invert});
                }
            }
        }
    }
    return layouts;
}

std::string describe(const PanelLayout& layout, int32_t width, int32_t height) {
    const char* formats[] = {"rows", "rows-lsb", "pages", "pages-msb"};
    const char* mirrors[] = {"", " mirror x", " mirror y"};
    return std::to_string(width) + " x " + std::to_string(height) + " " +
           formats[static_cast<int>(layout.format)] + " rotate " + std::to_string(layout.rotation) +
           mirrors[static_cast<int>(layout.mirror)] + (layout.invert ? " inverted" : "");
}

// Three diagonal pixels and a full ninth row: nine rows make a second page of one row.
const Picture nine_rows = {
    "#..", ".#.", "..#", "...", "...", "...", "...", "...", "###",
};

TEST(PanelLayout, BytesOfASmallPictureFollowEachLayoutsRule) {
    struct Case {
        PanelLayout layout;
        const char* bytes;
    };
    const Case cases[] = {
        // Page 0: column 0 has row 0 (bit 0), column 1 row 1, column 2 row 2; page 1 holds
        // row 8 in bit 0 and seven dark padding rows.
        {{PanelFormat::pages, 0, PanelMirror::none, false}, "01 02 04 01 01 01"},
        {{PanelFormat::pages_msb, 0, PanelMirror::none, false}, "80 40 20 80 80 80"},
        // Inverted, the padding rows are dark pixels too: 1 bits.
        {{PanelFormat::pages, 0, PanelMirror::none, true}, "FE FD FB FE FE FE"},
        {{PanelFormat::rows, 0, PanelMirror::none, false}, "80 40 20 00 00 00 00 00 E0"},
        {{PanelFormat::rows_lsb, 0, PanelMirror::none, false}, "01 02 04 00 00 00 00 00 07"},
        // Mirrored left-right: the diagonal runs the other way.
        {{PanelFormat::rows, 0, PanelMirror::x, false}, "20 40 80 00 00 00 00 00 E0"},
        // Turned a quarter clockwise the picture is 9 x 3: its top row is the left column read
        // upwards, "#.......#", then "#......#.", then "#.....#..".
        {{PanelFormat::rows, 90, PanelMirror::none, false}, "80 80 81 00 82 00"},
        // In pages the same 9 x 3 is one page: column 0 all three rows, column 8 row 0 ...
        {{PanelFormat::pages, 90, PanelMirror::none, false}, "07 00 00 00 00 00 04 02 01"},
        // Half a turn: the full row on top, the diagonal at the bottom from the right.
        {{PanelFormat::rows, 180, PanelMirror::none, false}, "E0 00 00 00 00 00 80 40 20"},
        // Three quarters: the right column read downwards is the top row, "..#.....#".
        {{PanelFormat::rows, 270, PanelMirror::none, false}, "20 80 40 80 80 80"},
    };
    const Canvas canvas = canvas_of(nine_rows);
    for (const Case& c : cases) {
        EXPECT_EQ(hex(written(canvas, c.layout)), c.bytes) << describe(c.layout, 3, 9);
    }
}

TEST(PanelLayout, EveryLayoutMatchesThePixelRuleOnOddSizes) {
    std::mt19937 random(23);
    const int32_t sizes[][2] = {{1, 1}, {7, 9}, {128, 64}, {250, 122}, {296, 128}};
    for (const auto& size : sizes) {
        const Picture picture = random_picture(size[0], size[1], random);
        const Canvas canvas = canvas_of(picture);
        for (const PanelLayout& layout : every_layout()) {
            const Bytes expected = expected_bytes(picture, layout);
            const Bytes actual = written(canvas, layout);
            ASSERT_EQ(actual, expected) << describe(layout, size[0], size[1]);
            const PanelFrame frame = frame_of(canvas);
            const bool sideways = layout.rotation % 180 != 0;
            EXPECT_EQ(panel_width(frame, layout), sideways ? size[1] : size[0]);
            EXPECT_EQ(panel_height(frame, layout), sideways ? size[0] : size[1]);
        }
    }
}

TEST(PanelLayout, BandsIntoASmallBufferAreTheFramesSlices) {
    std::mt19937 random(5);
    const Canvas canvas = canvas_of(random_picture(250, 122, random));
    const PanelFrame frame = frame_of(canvas);
    for (const PanelLayout& layout : every_layout()) {
        const Bytes whole = written(canvas, layout);
        const size_t band_bytes = panel_band_bytes(frame, layout);
        // One byte past the band shows a write beyond it.
        Bytes band(band_bytes + 1, 0x5A);
        const int32_t bands = panel_band_count(frame, layout);
        for (int32_t b = 0; b < bands; ++b) {
            ASSERT_EQ(write_panel_band(frame, layout, b, band.data()), band_bytes);
            ASSERT_EQ(Bytes(band.begin(), band.end() - 1),
                      Bytes(whole.begin() + b * band_bytes, whole.begin() + (b + 1) * band_bytes))
                << describe(layout, 250, 122) << " band " << b;
            ASSERT_EQ(band.back(), 0x5A);
        }
        EXPECT_EQ(write_panel_band(frame, layout, bands, band.data()), 0u);
        EXPECT_EQ(write_panel_band(frame, layout, -1, band.data()), 0u);
    }
}

TEST(PanelLayout, PagesBackToAPictureAndToPagesAgainAreTheSameBytes) {
    std::mt19937 random(11);
    for (const int32_t height : {64, 122}) {
        const int32_t width = height == 64 ? 128 : 250;
        Bytes pages(static_cast<size_t>(width) * static_cast<size_t>((height + 7) / 8));
        for (uint8_t& byte : pages) {
            byte = static_cast<uint8_t>(random());
        }
        // The picture the pages show, by the rule: bit y % 8 of byte (y / 8) * width + x. Bits
        // below the last row show nothing, so they cannot come back.
        Canvas canvas(width, height);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t byte = pages[static_cast<size_t>((y / 8) * width + x)];
                canvas.renderer.set_pixel(x, y, ((byte >> (y % 8)) & 1) != 0);
            }
        }
        for (int32_t y = height; y < (height + 7) / 8 * 8; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                pages[static_cast<size_t>((y / 8) * width + x)] &=
                    static_cast<uint8_t>(~(1u << (y % 8)));
            }
        }
        EXPECT_EQ(written(canvas, {PanelFormat::pages, 0, PanelMirror::none, false}), pages);
    }
}

TEST(PanelLayout, WhatCannotBeWrittenWritesNothing) {
    const Canvas canvas = canvas_of(nine_rows);
    const PanelFrame frame = frame_of(canvas);
    Bytes out(64, 0x5A);
    const PanelLayout turned_45{PanelFormat::pages, 45, PanelMirror::none, false};
    EXPECT_FALSE(panel_layout_valid(frame, turned_45));
    EXPECT_EQ(panel_bytes(frame, turned_45), 0u);
    EXPECT_EQ(write_panel_frame(frame, turned_45, out.data(), out.size()), 0u);
    EXPECT_EQ(write_panel_band(frame, turned_45, 0, out.data()), 0u);
    // Six bytes do not fit in five.
    const PanelLayout pages{PanelFormat::pages, 0, PanelMirror::none, false};
    EXPECT_EQ(write_panel_frame(frame, pages, out.data(), 5), 0u);
    EXPECT_EQ(out, Bytes(64, 0x5A));
    EXPECT_EQ(panel_bytes({canvas.bits.data(), 0, 9}, pages), 0u);
    // Bit indexes are 32 bits: 2^32 pixels is the largest frame.
    EXPECT_TRUE(panel_layout_valid({canvas.bits.data(), 65536, 65536}, pages));
    EXPECT_TRUE(panel_layout_valid({canvas.bits.data(), 1, INT32_MAX}, pages));
    EXPECT_FALSE(panel_layout_valid({canvas.bits.data(), 65536, 65537}, pages));
    EXPECT_FALSE(panel_layout_valid({canvas.bits.data(), 3, 1431655766}, pages));
    EXPECT_FALSE(panel_layout_valid({canvas.bits.data(), INT32_MAX, INT32_MAX}, pages));
}

// A panel's memory kept up to date only by what the changes say to send; after every flush it
// must hold exactly what a full send would have put there.
TEST(PanelChanges, PartialSendsLeaveThePanelAsFullSendsWould) {
    std::mt19937 random(7);
    for (const PanelLayout layout :
         {PanelLayout{PanelFormat::pages, 0, PanelMirror::none, false},
          PanelLayout{PanelFormat::rows_lsb, 90, PanelMirror::x, true},
          PanelLayout{PanelFormat::pages_msb, 270, PanelMirror::y, false}}) {
        Canvas canvas(128, 61);
        const PanelFrame frame = frame_of(canvas);
        const size_t size = panel_bytes(frame, layout);
        const size_t band_bytes = panel_band_bytes(frame, layout);
        Bytes sent(size, 0);
        Bytes panel(size, 0xA5);  // the panel's memory at power-on is anything
        Bytes before(size);
        PanelChanges changes(layout, sent.data(), sent.size());
        for (int32_t flush = 0; flush < 60; ++flush) {
            // Some flushes change nothing, some one pixel, some many shapes.
            const int32_t shapes = flush % 5 == 4 ? 0 : static_cast<int32_t>(random() % 6);
            for (int32_t s = 0; s < shapes; ++s) {
                const int32_t x = static_cast<int32_t>(random() % 140) - 6;
                const int32_t y = static_cast<int32_t>(random() % 70) - 4;
                const bool on = random() % 3 != 0;
                if (s % 2 == 0) {
                    canvas.renderer.set_pixel(x, y, on);
                } else {
                    canvas.renderer.draw_filled_circle(x, y, static_cast<int32_t>(random() % 9),
                                                       on);
                }
            }
            before = sent;
            changes.begin_flush(frame);
            PanelChange change{};
            int32_t last_band = -1;
            while (changes.next_change(change)) {
                ASSERT_GT(change.band, last_band);
                last_band = change.band;
                ASSERT_LE(change.first + change.count, band_bytes);
                ASSERT_EQ(change.offset, change.band * band_bytes + change.first);
                for (size_t i = 0; i < change.count; ++i) {
                    panel[change.offset + i] = sent[change.offset + i];
                }
                if (flush > 0) {
                    // Exact: the first and last bytes sent are ones that changed.
                    EXPECT_NE(before[change.offset], sent[change.offset]);
                    const size_t last = change.offset + change.count - 1;
                    EXPECT_NE(before[last], sent[last]);
                } else {
                    EXPECT_EQ(change.count, band_bytes);
                }
            }
            ASSERT_EQ(panel, written(canvas, layout)) << "flush " << flush;
        }
        // After a reset of the panel everything goes again.
        changes.everything_changed();
        changes.begin_flush(frame);
        int32_t bands = 0;
        for (PanelChange change{}; changes.next_change(change);) {
            EXPECT_EQ(change.count, band_bytes);
            ++bands;
        }
        EXPECT_EQ(bands, panel_band_count(frame, layout));
    }
}

// Every layout, on sizes whose bands end part way into the bytes a flush compares at once (40
// and 296 columns of pages taken eight rows at a time, 37 x 11 pixel by pixel): what the changes
// say to send keeps the panel equal to the whole output.
TEST(PanelChanges, EveryLayoutKeepsThePanelUpToDate) {
    std::mt19937 random(13);
    const int32_t sizes[][2] = {{40, 20}, {296, 128}, {37, 11}};
    for (const auto& size : sizes) {
        Canvas canvas = canvas_of(random_picture(size[0], size[1], random));
        const PanelFrame frame = frame_of(canvas);
        for (const PanelLayout& layout : every_layout()) {
            Bytes sent(panel_bytes(frame, layout));
            Bytes panel(sent.size(), 0xA5);
            PanelChanges changes(layout, sent.data(), sent.size());
            for (int32_t flush = 0; flush < 4; ++flush) {
                for (int32_t k = 0; k < 3 * flush; ++k) {
                    canvas.renderer.set_pixel(
                        static_cast<int32_t>(random() % static_cast<unsigned>(size[0])),
                        static_cast<int32_t>(random() % static_cast<unsigned>(size[1])),
                        random() % 2 != 0);
                }
                changes.begin_flush(frame);
                for (PanelChange change{}; changes.next_change(change);) {
                    std::copy_n(sent.begin() + static_cast<std::ptrdiff_t>(change.offset),
                                change.count,
                                panel.begin() + static_cast<std::ptrdiff_t>(change.offset));
                }
                ASSERT_EQ(panel, written(canvas, layout))
                    << describe(layout, size[0], size[1]) << " flush " << flush;
            }
        }
    }
}

TEST(PanelChanges, ACopyTooSmallForTheFrameReportsNothing) {
    Canvas canvas(16, 16);
    Bytes sent(31);
    PanelChanges changes({PanelFormat::pages, 0, PanelMirror::none, false}, sent.data(),
                         sent.size());
    changes.begin_flush(frame_of(canvas));
    PanelChange change{};
    EXPECT_FALSE(changes.next_change(change));
}

}  // namespace
