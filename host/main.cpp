// display-emulator: shows the emulated 400 x 300 display in a window, redraws the
// demonstration picture every 500 ms and reads a command line from the terminal.
#include <SFML/Graphics.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "demo_scene.h"
#include "display.h"
#include "frame_expansion.h"
#include "renderer/low_level_renderer.h"
#include "terminal.h"
#include "x_display.h"

namespace {

constexpr sf::Int32 tick_milliseconds = 500;
const char* const window_title = "0.5Vo Vurudu Vuvozuvo";

void run_tick(sf::Clock& clock, LowLevelRenderer& renderer, uint8_t* rgba, sf::Texture& texture) {
    clock.restart();
    std::memset(bit_buffer, 0, sizeof bit_buffer);
    draw_demo_scene(renderer);
    expand_bits_to_rgba(bit_buffer, rgba);
    texture.update(rgba);
}

void drain_events(sf::RenderWindow& window) {
    sf::Event event;
    while (window.pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            window.close();
        }
    }
}

void present(sf::RenderWindow& window, const sf::Sprite& sprite) {
    window.clear(sf::Color(0, 0, 0, 255));
    window.draw(sprite, sf::RenderStates::Default);
    window.display();
}

}  // namespace

int main() {
    hold_standard_descriptors();

    // The window library aborts when it cannot reach a display, after the terminal has
    // been switched; ask the X server first so that the failure is one clear line.
    if (!x_display_reachable()) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "display-emulator: cannot open the X display \"%s\"\n",
                     name != nullptr ? name : "");
        return 1;
    }

    termios saved_terminal{};
    setup_terminal(saved_terminal);

    sf::RenderWindow window(sf::VideoMode(display_width, display_height, 32), window_title,
                            sf::Style::Default, sf::ContextSettings());
    std::vector<uint8_t> pixels(rgba_frame_size, 0);
    sf::Texture texture;
    texture.create(display_width, display_height);
    texture.setSmooth(false);
    sf::Sprite sprite(texture);
    sprite.setScale(1.0f, 1.0f);
    LowLevelRenderer renderer(bit_buffer, display_width, display_height);
    sf::Clock clock;

    while (window.isOpen()) {
        drain_events(window);
        poll_terminal();
        if (clock.getElapsedTime().asMilliseconds() >= tick_milliseconds) {
            run_tick(clock, renderer, pixels.data(), texture);
        }
        present(window, sprite);
    }

    restore_terminal(saved_terminal);
    return 0;
}
