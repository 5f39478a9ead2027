// The emulator as a library: a window that shows a bit buffer drawn by your own function,
// at any panel size, zoom and colour theme, with the terminal command line, window input,
// a screenshot key and a headless mode for CI.
//
//     int main() {
//         EmulatorOptions options;
//         options.width = 128;
//         options.height = 64;
//         options.scale = 4;
//         options.theme = Theme::oled_blue;
//         options.title = "Gauge";
//         return run_emulator(options, [](LowLevelRenderer& r, const FrameInfo& frame) {
//             draw_gauge(r, frame);
//         });
//     }
//
// The draw function is called on every tick with a cleared buffer. Keys typed in the
// terminal that started the program build the command line (FrameInfo::command_line);
// Enter prints "Command entered: <line>" and hands the line to on_command.
//
// Environment variables choose a headless run instead of the window (no X display, the
// terminal untouched), for golden pictures in CI:
//   DISPLAY_EMULATOR_DUMP=frame.png|frame.pbm    write the first tick's picture, exit 0
//   DISPLAY_EMULATOR_CHECK=reference.pbm         compare with it: exit 0 equal, 1 not; a
//                                                missing reference is recorded
//   DISPLAY_EMULATOR_UPDATE=1                    with CHECK: rewrite the reference
//   DISPLAY_EMULATOR_TICKS=N                     draw N ticks (up to 100000); a %d in the names
//                                                writes or checks a picture per tick (%03d pads)
//   DISPLAY_EMULATOR_INPUT=keys.txt              before tick t (from 0) line t + 1 of the file
//                                                is typed as in the terminal, its line ending
//                                                not; \n Enter, \b Backspace, \\ a backslash,
//                                                \xNN a byte, \{up} a key press (keys.h)
//   DISPLAY_EMULATOR_RECORD=run.gif              an animated GIF of the ticks (with or
//                                                without DUMP and CHECK): the theme and zoom
//                                                of the options, each frame as long as its
//                                                tick, looping for ever
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "renderer/low_level_renderer.h"

enum class Theme {
    white,
    oled_white,
    oled_blue,
    oled_yellow,
    lcd_green,
    e_paper,
    inverted,
    oled_yellow_blue
};

struct EmulatorOptions {
    // The panel: any size from 1 x 1 to largest_display_side (display/display_size.h).
    int32_t width = 400;
    int32_t height = 300;
    // Every display pixel is a scale x scale block of the window.
    int32_t scale = 1;
    // A one-pixel gap between display pixels, as on a real panel; shown at zoom 3 or more.
    bool grid = false;
    Theme theme = Theme::white;
    std::string title = "0.5Vo Vurudu Vuvozuvo";
    // What --help says about the program after its usage line (run_emulator with argc and
    // argv); empty: a sentence with the display's size.
    std::string help;
    int32_t tick_milliseconds = 500;
    // The display pixel under the mouse (x, y, lit or dark) shows in the window title.
    bool inspect = false;
    // Frame memory of your own, at least (width * height + 7) / 8 bytes; null: the
    // emulator's own.
    uint8_t* buffer = nullptr;

    // The original program's window: its loop (ticks a period after the one before, paced
    // by the terminal's 10 ms wait, a present on every pass, not only on a change), and a
    // resized window that stretches the picture instead of zooming it crisp and centred.
    // Otherwise tick n falls n periods after the first, and only changes are presented.
    bool present_every_pass = false;
    bool stretch_when_resized = false;
    // Whether window events reach on_event; keys are discarded otherwise.
    bool deliver_events = true;

    // The lit pixels' brightness from 0 to 255, asked whenever the picture is made (a display
    // controller's contrast, say); lit pixels below 255 are mixed towards the dark colour.
    // Empty: 255.
    std::function<uint8_t()> brightness;
};

struct FrameInfo {
    // The terminal's command line as typed so far, at most 255 printable characters.
    const char* command_line = "";
    // 0 on the first tick.
    int64_t tick = 0;
    // Since the first tick: the wall clock in a window, tick * tick_milliseconds headless.
    int64_t elapsed_milliseconds = 0;
};

enum class Key {
    unknown,
    a,
    b,
    c,
    d,
    e,
    f,
    g,
    h,
    i,
    j,
    k,
    l,
    m,
    n,
    o,
    p,
    q,
    r,
    s,
    t,
    u,
    v,
    w,
    x,
    y,
    z,
    num0,
    num1,
    num2,
    num3,
    num4,
    num5,
    num6,
    num7,
    num8,
    num9,
    escape,
    enter,
    space,
    backspace,
    tab,
    left,
    right,
    up,
    down,
    home,
    end,
    page_up,
    page_down,
    insert,
    delete_key,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    shift,
    control,
    alt,
};

enum class MouseButton { left, right, middle, other };

struct EmulatorEvent {
    enum class Type {
        key_pressed,
        key_released,
        text_entered,
        mouse_moved,
        mouse_pressed,
        mouse_released,
        mouse_wheel,
        mouse_left,
    };
    Type type = Type::key_pressed;
    // Keys.
    Key key = Key::unknown;
    bool shift = false;
    bool control = false;
    bool alt = false;
    // text_entered: the Unicode code point typed.
    uint32_t text = 0;
    // Mouse events: the display pixel under the pointer (the zoom, the grid and the
    // centring undone); it may lie outside the display, then inside is false.
    int32_t x = 0;
    int32_t y = 0;
    bool inside = false;
    MouseButton button = MouseButton::left;
    // mouse_wheel: steps of the vertical wheel, positive away from the user.
    int32_t wheel = 0;
};

using DrawFunction = std::function<void(LowLevelRenderer&, const FrameInfo&)>;

struct EmulatorHandlers {
    DrawFunction draw;
    // Each command line entered with Enter in the terminal.
    std::function<void(const std::string& line)> on_command;
    // Window input. After either handler the picture is drawn again at once.
    std::function<void(const EmulatorEvent&)> on_event;
    // Asked on every pass of the loop, about a hundred times a second: true draws the
    // picture again at once instead of at the next tick (a file that changed, say).
    std::function<bool()> poll;
};

// A note shown after the window's title, such as an error mark; empty removes it.
void set_title_note(const std::string& note);

// Runs until the window is closed (0), or the headless run the environment asks for.
// In the window F9 starts a recording and stops it into display-<date>-<time>.gif.
// An option it cannot take, or a window it cannot open, is one line on standard error
// and a non-zero status: 2 for the options, 1 otherwise.
int run_emulator(const EmulatorOptions& options, const DrawFunction& draw);
int run_emulator(const EmulatorOptions& options, const EmulatorHandlers& handlers);

// The same, with the program's command line read first: --scale, --grid, --theme, --tick
// and --inspect override the options given here; --help prints the usage and --version
// the version (status 0, no window, the terminal untouched); an unknown option or a wrong
// value is one line on standard error and status 2.
//
//     int main(int argc, char** argv) {
//         EmulatorOptions options;
//         ...
//         return run_emulator(argc, argv, options, draw_gauge);
//     }
int run_emulator(int argc, char** argv, const EmulatorOptions& options, const DrawFunction& draw);
int run_emulator(int argc, char** argv, const EmulatorOptions& options,
                 const EmulatorHandlers& handlers);

// The message for options that cannot be taken, or an empty string.
std::string check_emulator_options(const EmulatorOptions& options);

struct Colour {
    uint8_t red, green, blue;
};

// What a theme shows: lit and dark display pixels, and the gap of the grid, which also
// frames a picture centred in a larger window.
struct PanelColours {
    Colour lit, dark, gap;
    // A two-colour panel lights its top rows in another colour (0 rows: one colour).
    int32_t top_rows = 0;
    Colour top_lit = {0, 0, 0};
};

// The themes by their names on the command line ("white", "oled-blue", ...).
struct NamedTheme {
    const char* name;
    Theme theme;
    PanelColours colours;
    const char* description;
};
constexpr int32_t theme_count = 8;
extern const NamedTheme named_themes[theme_count];
const char* theme_name(Theme theme);
const PanelColours& theme_colours(Theme theme);
bool theme_from_name(const std::string& name, Theme& theme);
// "white, oled-white, ...".
std::string theme_list();
// The one line for a --theme NAME that names no theme.
std::string unknown_theme_message(const std::string& name);
