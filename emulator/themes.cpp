/*
 * Keeps the table of display themes and answers lookups by enumerator or by name with a linear
 * scan from its first row. The two lookups by enumerator fall back to that row, so they have a
 * result for a value with no row, while the lookup by name reports failure instead. The table
 * needs exactly theme_count rows: with fewer, the rest would hold null names, which the name
 * comparison and the list cannot take.
 */
#include "emulator.h"

// Dark OLED pixels are not quite black, so that the grid's black gaps show between them.
const NamedTheme named_themes[theme_count] = {
    {"white",
     Theme::white,
     {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}},
     "white pixels on black (the default)"},
    {"oled-white",
     Theme::oled_white,
     {{232, 240, 255}, {14, 15, 18}, {0, 0, 0}},
     "a white OLED: cool white on black glass"},
    {"oled-blue", Theme::oled_blue, {{72, 170, 255}, {8, 12, 22}, {0, 0, 0}}, "a blue OLED"},
    {"oled-yellow", Theme::oled_yellow, {{255, 204, 32}, {16, 13, 6}, {0, 0, 0}}, "a yellow OLED"},
    {"lcd-green",
     Theme::lcd_green,
     {{34, 48, 22}, {156, 182, 74}, {140, 166, 64}},
     "dark pixels on a green transflective LCD"},
    {"e-paper",
     Theme::e_paper,
     {{38, 38, 42}, {214, 214, 206}, {196, 196, 188}},
     "dark pixels on light grey e-paper"},
    {"inverted",
     Theme::inverted,
     {{0, 0, 0}, {255, 255, 255}, {255, 255, 255}},
     "black pixels on white"},
    {"oled-yellow-blue",
     Theme::oled_yellow_blue,
     {{72, 170, 255}, {8, 12, 22}, {0, 0, 0}, 16, {255, 204, 32}},
     "a two-colour OLED: the top 16 rows yellow, the rest blue"},
};

const char* theme_name(Theme theme) {
    for (const NamedTheme& named : named_themes) {
        if (named.theme == theme) {
            return named.name;
        }
    }
    return named_themes[0].name;
}

// The reference points into the constant table, so it stays valid for the whole run.
const PanelColours& theme_colours(Theme theme) {
    for (const NamedTheme& named : named_themes) {
        if (named.theme == theme) {
            return named.colours;
        }
    }
    return named_themes[0].colours;
}

// The match is exact, case included; on false, theme keeps the value it had.
bool theme_from_name(const std::string& name, Theme& theme) {
    for (const NamedTheme& named : named_themes) {
        if (name == named.name) {
            theme = named.theme;
            return true;
        }
    }
    return false;
}

std::string theme_list() {
    std::string list;
    for (const NamedTheme& named : named_themes) {
        // The separator goes before each name but the first: "white", then "white, oled-white".
        list += list.empty() ? "" : ", ";
        list += named.name;
    }
    return list;
}

std::string unknown_theme_message(const std::string& name) {
    return "unknown theme \"" + name + "\" (themes: " + theme_list() + ")";
}
