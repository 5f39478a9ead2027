#include "png_file.h"

#include <SFML/Graphics/Image.hpp>

bool write_png_file(const std::string& path, const uint8_t* rgba, int32_t width, int32_t height,
                    std::string& error) {
    sf::Image image;
    image.create(static_cast<unsigned>(width), static_cast<unsigned>(height), rgba);
    if (!image.saveToFile(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
