// The yardstick for what presenting costs: the least a program on the window library does
// to show an animation, with nothing of the emulator. It uploads a whole texture of the
// window's size and presents it on every tick, ticks on deadlines as the emulator's.
//
//   sfml-baseline WIDTH HEIGHT TICK_MS
#include <SFML/Graphics.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: sfml-baseline WIDTH HEIGHT TICK_MS\n");
        return 2;
    }
    const unsigned width = static_cast<unsigned>(std::atoi(argv[1]));
    const unsigned height = static_cast<unsigned>(std::atoi(argv[2]));
    const std::chrono::milliseconds period(std::atoi(argv[3]));
    sf::RenderWindow window(sf::VideoMode(width, height), "sfml baseline");
    sf::Texture texture;
    texture.create(width, height);
    sf::Sprite sprite(texture);
    std::vector<uint8_t> pixels(4 * static_cast<size_t>(width) * height, 255);
    auto deadline = std::chrono::steady_clock::now();
    for (uint64_t frame = 0; window.isOpen(); ++frame) {
        sf::Event event;
        while (window.pollEvent(event)) {
            if (event.type == sf::Event::Closed) {
                window.close();
            }
        }
        // A moving column, so that every frame differs.
        const size_t column = frame % width;
        for (size_t y = 0; y < height; ++y) {
            pixels[4 * (y * width + column)] ^= 0xff;
        }
        texture.update(pixels.data());
        window.clear();
        window.draw(sprite);
        window.display();
        deadline += period;
        std::this_thread::sleep_until(deadline);
    }
    return 0;
}
