#include "panel_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "demo_scene.h"
#include "display.h"
#include "frame_expansion.h"
#include "pixel_pattern.h"

namespace {

// The panel picture as one character per screen pixel: 'L' the theme's lit colour, 'T' a
// two-colour theme's lit colour of the top rows, 'd' its dark one, 'g' the grid's gap, '?' anything
// else.
Picture colour_letters(const std::vector<uint8_t>& rgba, int32_t screen_width, Theme theme) {
    const PanelColours& colours = theme_colours(theme);
    const auto is = [](const uint8_t* pixel, const Colour& colour) {
        return pixel[0] == colour.red && pixel[1] == colour.green && pixel[2] == colour.blue &&
               pixel[3] == 255;
    };
    Picture rows;
    for (size_t start = 0; start < rgba.size(); start += 4 * static_cast<size_t>(screen_width)) {
        std::string row;
        for (int32_t x = 0; x < screen_width; ++x) {
            const uint8_t* pixel = &rgba[start + 4 * static_cast<size_t>(x)];
            row += is(pixel, colours.lit)                               ? 'L'
                   : colours.top_rows > 0 && is(pixel, colours.top_lit) ? 'T'
                   : is(pixel, colours.dark)                            ? 'd'
                   : is(pixel, colours.gap)                             ? 'g'
                                                                        : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// A 3 x 2 display, odd width, so that row 1 starts inside byte 0: "#.#" over ".##".
const std::vector<uint8_t> three_by_two = {0xAC};

TEST(PanelImage, EveryPixelIsAZoomByZoomBlock) {
    const std::vector<uint8_t> rgba =
        panel_image(three_by_two.data(), 3, 2, {Theme::lcd_green, 2, false});
    EXPECT_EQ(colour_letters(rgba, 6, Theme::lcd_green), (Picture{
                                                             "LLddLL",
                                                             "LLddLL",
                                                             "ddLLLL",
                                                             "ddLLLL",
                                                         }));
}

// The gap takes the last column and row of every block, also between two lit pixels.
TEST(PanelImage, GridLeavesAOnePixelGapAtZoomThreeAndMore) {
    const std::vector<uint8_t> rgba =
        panel_image(three_by_two.data(), 3, 2, {Theme::e_paper, 3, true});
    EXPECT_EQ(colour_letters(rgba, 9, Theme::e_paper), (Picture{
                                                           "LLgddgLLg",
                                                           "LLgddgLLg",
                                                           "ggggggggg",
                                                           "ddgLLgLLg",
                                                           "ddgLLgLLg",
                                                           "ggggggggg",
                                                       }));
    const std::vector<uint8_t> no_room =
        panel_image(three_by_two.data(), 3, 2, {Theme::e_paper, 2, true});
    EXPECT_EQ(no_room, panel_image(three_by_two.data(), 3, 2, {Theme::e_paper, 2, false}));
}

TEST(PanelImage, ZoomOneOfAnOddWidthIsTheBitStreamInOrder) {
    // 13 x 3: 39 bits, so the last byte is partly outside the picture.
    const std::vector<uint8_t> bits = {0xF0, 0x0F, 0xA5, 0x5A, 0xFF};
    const std::vector<uint8_t> rgba = panel_image(bits.data(), 13, 3, {Theme::inverted, 1, false});
    EXPECT_EQ(colour_letters(rgba, 13, Theme::inverted), (Picture{
                                                             "LLLLddddddddL",
                                                             "LLLLdLddLdLdL",
                                                             "dLLdLdLLLLLLL",
                                                         }));
}

// The white theme at zoom 1 is the original window's black-and-white frame.
TEST(PanelImage, WhiteAtZoomOneIsTheOriginalFrame) {
    std::memset(bit_buffer, 0, sizeof bit_buffer);
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    draw_demo_scene(renderer);
    std::vector<uint8_t> frame(rgba_frame_size);
    expand_bits_to_rgba(bit_buffer, frame.data());
    EXPECT_EQ(panel_image(bit_buffer, display_width, display_height, {Theme::white, 1, false}),
              frame);
}

// The two-colour OLED: display rows 0 to 15 light yellow, the rows below blue, at any zoom.
TEST(Themes, TheTwoColourPanelLightsItsTopSixteenRowsYellow) {
    const PanelColours& colours = theme_colours(Theme::oled_yellow_blue);
    EXPECT_EQ(colours.top_rows, 16);
    EXPECT_GT(colours.top_lit.red, colours.top_lit.blue);  // yellow
    EXPECT_GT(colours.lit.blue, colours.lit.red);          // blue
    // Two columns, 18 rows: every left pixel lit, the right ones dark.
    std::vector<uint8_t> bits(5, 0);
    for (int32_t y = 0; y < 18; ++y) {
        bits[static_cast<size_t>(y) / 4] |= static_cast<uint8_t>(0x80u >> (2 * (y % 4)));
    }
    for (const int32_t zoom : {1, 2}) {
        const Picture letters =
            colour_letters(panel_image(bits.data(), 2, 18, {Theme::oled_yellow_blue, zoom, false}),
                           2 * zoom, Theme::oled_yellow_blue);
        ASSERT_EQ(letters.size(), static_cast<size_t>(18 * zoom));
        for (int32_t row = 0; row < 18 * zoom; ++row) {
            const std::string lit(static_cast<size_t>(zoom), row / zoom < 16 ? 'T' : 'L');
            EXPECT_EQ(letters[static_cast<size_t>(row)], lit + std::string(zoom, 'd'))
                << "zoom " << zoom << " row " << row;
        }
    }
}

// A dimmer panel mixes its lit colour towards the dark one: (lit b + dark (255 - b)) / 255.
TEST(PanelImage, BrightnessMixesTheLitColourTowardsTheDarkOne) {
    const std::vector<uint8_t> one_lit = {0x80};
    struct Case {
        uint8_t brightness;
        uint8_t red, green, blue;  // oled-blue: lit 72 170 255, dark 8 12 22
    };
    const Case cases[] = {{255, 72, 170, 255}, {0, 8, 12, 22}, {128, 40, 91, 139}};
    for (const Case& c : cases) {
        PanelLook look{Theme::oled_blue, 1, false};
        look.brightness = c.brightness;
        const std::vector<uint8_t> rgba = panel_image(one_lit.data(), 1, 1, look);
        EXPECT_EQ(std::vector<int>(rgba.begin(), rgba.begin() + 3),
                  (std::vector<int>{c.red, c.green, c.blue}))
            << int(c.brightness);
    }
    // The options' brightness, asked when the look is made.
    EmulatorOptions options;
    EXPECT_EQ(panel_look(options, 2).brightness, 255);
    options.brightness = [] { return uint8_t{77}; };
    EXPECT_EQ(panel_look(options, 2).brightness, 77);
}

TEST(Themes, EveryNameLeadsBackToItsTheme) {
    for (const NamedTheme& named : named_themes) {
        Theme found = Theme::white;
        ASSERT_TRUE(theme_from_name(named.name, found)) << named.name;
        EXPECT_EQ(found, named.theme);
        EXPECT_STREQ(theme_name(named.theme), named.name);
    }
    Theme unchanged = Theme::e_paper;
    EXPECT_FALSE(theme_from_name("oled_blue", unchanged));
    EXPECT_EQ(unchanged, Theme::e_paper);
}

}  // namespace
