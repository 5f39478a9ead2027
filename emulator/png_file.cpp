#include "png_file.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

bool write_png_file(const std::string& path, const uint8_t* rgba, int32_t width, int32_t height,
                    std::string& error) {
    sf::Image image;
    image.create(static_cast<unsigned>(width), static_cast<unsigned>(height), rgba);
    // The window library prints a line of its own on failure; the caller reports it in one.
    std::streambuf* const library_messages = sf::err().rdbuf(nullptr);
    const bool saved = image.saveToFile(path);
    sf::err().rdbuf(library_messages);
    if (!saved) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
