#include "png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <new>
#include <utility>

#include "pbm.h"

namespace {

// libpng reports through these instead of its own lines on standard error; the caller's
// one-line reason is all the user sees.
void stop_on_error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

// libpng hands the encoded bytes here; they are written to the file in one checked piece.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
    bool appended = true;
    try {
        bytes->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        appended = false;
    }
    if (!appended) {
        png_error(png, "out of memory");
    }
}

void flush_nothing(png_structp) {}

// Only plain data lives in this frame: the jump back from libpng runs no destructors.
bool encode_png(std::string& bytes, const uint8_t* rgba, uint32_t width, uint32_t height) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stop_on_error, ignore_warning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, append_bytes, flush_nothing);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32_t y = 0; y < height; ++y) {
        png_write_row(png, rgba + static_cast<size_t>(y) * width * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png_file(const std::string& path, const std::vector<uint8_t>& rgba, int32_t width,
                    int32_t height, std::string& error) {
    if (width < 1 || height < 1 || width > PNG_USER_WIDTH_MAX || height > PNG_USER_HEIGHT_MAX ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "cannot write " + path + ": " + std::to_string(rgba.size()) +
                " bytes are not the pixels of a " + std::to_string(width) + " x " +
                std::to_string(height) + " RGBA picture";
        return false;
    }
    std::string bytes;
    if (!encode_png(bytes, rgba.data(), static_cast<uint32_t>(width),
                    static_cast<uint32_t>(height))) {
        error = "cannot write " + path + ": the PNG encoder failed";
        return false;
    }
    return write_file_atomically(path, bytes, error);
}

Rgb RgbaPicture::colour(int32_t x, int32_t y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

uint8_t RgbaPicture::alpha(int32_t x, int32_t y) const {
    return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4 + 3];
}

bool read_png_file(const std::string& path, RgbaPicture& picture, std::string& error,
                   int32_t max_side) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = path + ": damaged PNG (" + image.message + ")";
        return false;
    }
    if (image.width > static_cast<uint32_t>(max_side) ||
        image.height > static_cast<uint32_t>(max_side)) {
        error = path + ": " + oversized_picture_reason(image.width, image.height, max_side);
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    RgbaPicture decoded;
    decoded.width = static_cast<int32_t>(image.width);
    decoded.height = static_cast<int32_t>(image.height);
    decoded.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr) == 0) {
        error = path + ": damaged PNG (" + image.message + ")";
        png_image_free(&image);
        return false;
    }
    picture = std::move(decoded);
    return true;
}
