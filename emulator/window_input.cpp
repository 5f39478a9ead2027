/*
 * Translates the window library's events into the emulator's own and recognises the screenshot
 * key. The caller tests for the screenshot key and for the events that trail it before
 * translating, so that neither reaches the program's handler. Mouse positions go through a
 * callback supplied by the caller, because the zoom and the picture's place in the window are
 * known only there. The event is a union, so each function checks its type before it reads the
 * member belonging to that type.
 */
#include "window_input.h"

#include <utility>

namespace {

using SfKey = sf::Keyboard::Key;

// The window library's keys in the order of Key, from a onwards.
constexpr std::pair<SfKey, Key> key_pairs[] = {
    {SfKey::A, Key::a},
    {SfKey::B, Key::b},
    {SfKey::C, Key::c},
    {SfKey::D, Key::d},
    {SfKey::E, Key::e},
    {SfKey::F, Key::f},
    {SfKey::G, Key::g},
    {SfKey::H, Key::h},
    {SfKey::I, Key::i},
    {SfKey::J, Key::j},
    {SfKey::K, Key::k},
    {SfKey::L, Key::l},
    {SfKey::M, Key::m},
    {SfKey::N, Key::n},
    {SfKey::O, Key::o},
    {SfKey::P, Key::p},
    {SfKey::Q, Key::q},
    {SfKey::R, Key::r},
    {SfKey::S, Key::s},
    {SfKey::T, Key::t},
    {SfKey::U, Key::u},
    {SfKey::V, Key::v},
    {SfKey::W, Key::w},
    {SfKey::X, Key::x},
    {SfKey::Y, Key::y},
    {SfKey::Z, Key::z},
    {SfKey::Num0, Key::num0},
    {SfKey::Num1, Key::num1},
    {SfKey::Num2, Key::num2},
    {SfKey::Num3, Key::num3},
    {SfKey::Num4, Key::num4},
    {SfKey::Num5, Key::num5},
    {SfKey::Num6, Key::num6},
    {SfKey::Num7, Key::num7},
    {SfKey::Num8, Key::num8},
    {SfKey::Num9, Key::num9},
    {SfKey::Escape, Key::escape},
    {SfKey::Enter, Key::enter},
    {SfKey::Space, Key::space},
    {SfKey::BackSpace, Key::backspace},
    {SfKey::Tab, Key::tab},
    {SfKey::Left, Key::left},
    {SfKey::Right, Key::right},
    {SfKey::Up, Key::up},
    {SfKey::Down, Key::down},
    {SfKey::Home, Key::home},
    {SfKey::End, Key::end},
    {SfKey::PageUp, Key::page_up},
    {SfKey::PageDown, Key::page_down},
    {SfKey::Insert, Key::insert},
    {SfKey::Delete, Key::delete_key},
    {SfKey::F1, Key::f1},
    {SfKey::F2, Key::f2},
    {SfKey::F3, Key::f3},
    {SfKey::F4, Key::f4},
    {SfKey::F5, Key::f5},
    {SfKey::F6, Key::f6},
    {SfKey::F7, Key::f7},
    {SfKey::F8, Key::f8},
    {SfKey::F9, Key::f9},
    {SfKey::F10, Key::f10},
    {SfKey::F11, Key::f11},
    {SfKey::F12, Key::f12},
    {SfKey::LShift, Key::shift},
    {SfKey::RShift, Key::shift},
    {SfKey::LControl, Key::control},
    {SfKey::RControl, Key::control},
    {SfKey::LAlt, Key::alt},
    {SfKey::RAlt, Key::alt},
};

// Scans the pairs for the code; a key without a pair, such as a punctuation key, gives unknown.
// Left and right modifiers share one Key, so the program cannot tell them apart.
Key key_of(SfKey code) {
    for (const auto& pair : key_pairs) {
        if (pair.first == code) {
            return pair.second;
        }
    }
    return Key::unknown;
}

// Extra buttons, such as the side buttons of a mouse, all come out as other.
MouseButton button_of(sf::Mouse::Button button) {
    switch (button) {
        case sf::Mouse::Left:
            return MouseButton::left;
        case sf::Mouse::Right:
            return MouseButton::right;
        case sf::Mouse::Middle:
            return MouseButton::middle;
        default:
            return MouseButton::other;
    }
}

void translate_key(const sf::Event::KeyEvent& key, EmulatorEvent& translated) {
    translated.key = key_of(key.code);
    // These flags tell which modifiers were held during the event, apart from the key it is about.
    translated.shift = key.shift;
    translated.control = key.control;
    translated.alt = key.alt;
}

// Stores the display pixel under a window position. The position is not clamped: over the border
// around the picture it can be negative or past the last pixel, and then inside is false. On a 128
// x 64 display, x 127 is inside and x 128 is not.
void place_mouse(int32_t window_x, int32_t window_y, const DisplayPixelAt& display_pixel_at,
                 int32_t display_width, int32_t display_height, EmulatorEvent& translated) {
    const sf::Vector2i pixel = display_pixel_at(window_x, window_y);
    translated.x = pixel.x;
    translated.y = pixel.y;
    translated.inside =
        pixel.x >= 0 && pixel.x < display_width && pixel.y >= 0 && pixel.y < display_height;
}

}  // namespace

// Either F12 or control with S. The type comes first because the key member holds nothing
// meaningful in other events.
bool is_screenshot_key(const sf::Event& event) {
    return event.type == sf::Event::KeyPressed &&
           (event.key.code == SfKey::F12 || (event.key.control && event.key.code == SfKey::S));
}

// One press of the screenshot key brings further events: its release and, for control with S,
// possibly a text event. The caller drops them, or the program would see the end of a key press
// whose start it never got.
bool follows_screenshot_key(const sf::Event& event) {
    // Control with a letter types that letter's place in the alphabet as a control character, and
    // S is the 19th.
    constexpr sf::Uint32 control_s = 19;
    return (event.type == sf::Event::KeyReleased &&
            (event.key.code == SfKey::F12 || (event.key.control && event.key.code == SfKey::S))) ||
           (event.type == sf::Event::TextEntered && event.text.unicode == control_s);
}

// Returns true when translated holds an event to deliver. On false it has still been overwritten,
// so the caller must not use it.
bool translate_event(const sf::Event& event, const DisplayPixelAt& display_pixel_at,
                     int32_t display_width, int32_t display_height, EmulatorEvent& translated) {
    using Type = EmulatorEvent::Type;
    // Starts from the defaults, so that fields the event type does not set carry nothing over from
    // an earlier event.
    translated = EmulatorEvent{};
    switch (event.type) {
        case sf::Event::KeyPressed:
        case sf::Event::KeyReleased:
            translated.type =
                event.type == sf::Event::KeyPressed ? Type::key_pressed : Type::key_released;
            translate_key(event.key, translated);
            return true;
        case sf::Event::TextEntered:
            translated.type = Type::text_entered;
            // A Unicode code point, not a key: typing a capital A gives a key event for the A key
            // and a separate text event with 65.
            translated.text = event.text.unicode;
            return true;
        case sf::Event::MouseMoved:
            translated.type = Type::mouse_moved;
            place_mouse(event.mouseMove.x, event.mouseMove.y, display_pixel_at, display_width,
                        display_height, translated);
            return true;
        case sf::Event::MouseButtonPressed:
        case sf::Event::MouseButtonReleased:
            translated.type = event.type == sf::Event::MouseButtonPressed ? Type::mouse_pressed
                                                                          : Type::mouse_released;
            translated.button = button_of(event.mouseButton.button);
            place_mouse(event.mouseButton.x, event.mouseButton.y, display_pixel_at, display_width,
                        display_height, translated);
            return true;
        case sf::Event::MouseWheelScrolled:
            // Horizontal scrolling is not passed on, since the translated event has no field set
            // here that would tell the two wheels apart.
            if (event.mouseWheelScroll.wheel != sf::Mouse::VerticalWheel) {
                return false;
            }
            translated.type = Type::mouse_wheel;
            translated.wheel = static_cast<int32_t>(event.mouseWheelScroll.delta);
            place_mouse(event.mouseWheelScroll.x, event.mouseWheelScroll.y, display_pixel_at,
                        display_width, display_height, translated);
            return true;
        // This event carries no position, so x, y and inside keep their defaults.
        case sf::Event::MouseLeft:
            translated.type = Type::mouse_left;
            return true;
        // Closing, resizing and focus changes end here; they concern the window and not the
        // program drawn in it.
        default:
            return false;
    }
}
