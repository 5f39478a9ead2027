// Window events as the emulator's users see them: keys, text and the mouse in display
// coordinates.
#pragma once

#include <SFML/Window/Event.hpp>
#include <functional>

#include "emulator.h"

// The display pixel under a window pixel, the zoom, grid and centring undone.
using DisplayPixelAt = std::function<sf::Vector2i(int32_t window_x, int32_t window_y)>;

// F12, or Ctrl+S.
bool is_screenshot_key(const sf::Event& event);
// The release of those keys, or the control character that Ctrl+S types: users' programs
// are not told of them, as they are not told of the press.
bool follows_screenshot_key(const sf::Event& event);

// False for events that users are not told of (focus, resizes, the close request).
bool translate_event(const sf::Event& event, const DisplayPixelAt& display_pixel_at,
                     int32_t display_width, int32_t display_height, EmulatorEvent& translated);
