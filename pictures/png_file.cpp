#include "png_file.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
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

// libpng's message, kept for the caller's line.
void keep_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

enum class DecodeResult { decoded, damaged, oversized };

// A decoding in progress: libpng hands over the header, then each row as its bytes arrive.
struct Decoding {
    RgbaPicture& picture;
    int32_t max_side;
    bool oversized = false;
    bool complete = false;
    int last_pass = 0;  // the last interlacing pass that holds pixels
    std::vector<png_bytep> rows;
};

// The last of the seven interlacing passes that holds a pixel of a width x height image.
int last_interlace_pass(png_uint_32 width, png_uint_32 height) {
    constexpr png_uint_32 first_column[7] = {0, 4, 0, 2, 0, 1, 0};
    constexpr png_uint_32 first_row[7] = {0, 0, 4, 0, 2, 0, 1};
    int pass = 6;
    while (pass > 0 && (width <= first_column[pass] || height <= first_row[pass])) {
        --pass;
    }
    return pass;
}

// Every colour type and bit depth as 8-bit RGBA.
void take_header(png_structp png, png_infop info) {
    auto* decoding = static_cast<Decoding*>(png_get_progressive_ptr(png));
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    RgbaPicture& picture = decoding->picture;
    picture.width = static_cast<int32_t>(std::min<png_uint_32>(width, INT32_MAX));
    picture.height = static_cast<int32_t>(std::min<png_uint_32>(height, INT32_MAX));
    if (width > static_cast<png_uint_32>(decoding->max_side) ||
        height > static_cast<png_uint_32>(decoding->max_side)) {
        decoding->oversized = true;
        png_error(png, "too large");
    }
    const png_byte colour_type = png_get_color_type(png, info);
    png_set_expand(png);  // palettes, grey levels below 8 bits and transparency to 8-bit RGBA
    png_set_scale_16(png);
    if ((colour_type & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    if ((colour_type & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    const bool interlaced = png_set_interlace_handling(png) > 1;
    decoding->last_pass = interlaced ? last_interlace_pass(width, height) : 0;
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
        png_error(png, "unexpected pixel layout");
    }
    bool allocated = true;
    try {
        picture.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        decoding->rows.resize(height);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated) {
        png_error(png, "out of memory");
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        decoding->rows[y] = picture.rgba.data() + static_cast<size_t>(y) * width * 4;
    }
}

void take_row(png_structp png, png_bytep row, png_uint_32 row_number, int pass) {
    auto* decoding = static_cast<Decoding*>(png_get_progressive_ptr(png));
    if (row_number >= decoding->rows.size()) {
        return;
    }
    if (row != nullptr) {
        png_progressive_combine_row(png, decoding->rows[row_number], row);
    }
    if (pass == decoding->last_pass && row_number + 1 == decoding->rows.size()) {
        decoding->complete = true;
    }
}

// The bytes go to libpng a small piece at a time, and no more once the image's last row
// is there: whatever follows its data (more compressed bytes, the chunks after it) is not
// inflated, so a small image with gigabytes of compressed excess costs what the image costs.
// Only plain data lives in this frame: the jump back from libpng runs no destructors.
DecodeResult decode_rgba(const std::string& bytes, Decoding& decoding, std::string& error) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, keep_error, ignore_warning);
    if (png == nullptr) {
        error = "out of memory";
        return DecodeResult::damaged;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return decoding.oversized ? DecodeResult::oversized : DecodeResult::damaged;
    }
    png_set_progressive_read_fn(png, &decoding, take_header, take_row, nullptr);
    constexpr size_t piece = 4096;
    auto* data = reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data()));
    for (size_t at = 0; at < bytes.size() && !decoding.complete; at += piece) {
        png_process_data(png, info, data + at, std::min(piece, bytes.size() - at));
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoding.complete) {
        error = "Read Error";  // the file ends before the image does
        return DecodeResult::damaged;
    }
    return DecodeResult::decoded;
}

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
    std::string bytes;
    if (!read_file(path, bytes, error, largest_png_file_bytes)) {
        return false;
    }
    if (!decode_png(bytes, picture, error, max_side)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool decode_png(const std::string& bytes, RgbaPicture& picture, std::string& error,
                int32_t max_side) {
    RgbaPicture decoded;
    Decoding decoding{decoded, max_side, false, false, 0, {}};
    const DecodeResult result = decode_rgba(bytes, decoding, error);
    if (result == DecodeResult::oversized) {
        error = oversized_picture_reason(decoded.width, decoded.height, max_side);
        return false;
    }
    if (result == DecodeResult::damaged) {
        error = "damaged PNG (" + error + ")";
        return false;
    }
    picture = std::move(decoded);
    return true;
}
