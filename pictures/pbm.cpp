/*
 * Keeps one-bit pictures in memory, reads and writes them as PBM, compares them and replaces files
 * in one step. In memory the pixels run on from row to row without padding, while a binary PBM
 * starts each row on a new byte, so the encoder and decoder go pixel by pixel through lit and set.
 * Decoding passes one HeaderReader along, whose position moves from the magic through the sides to
 * the pixels. Writing goes through a temporary file beside the target, which is renamed over it
 * only after the writer succeeds.
 */
#include "pbm.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

namespace {

// Rows are not padded here: 13 x 7 is 91 bits and takes 12 bytes. The product is formed in 64
// bits, as two 32-bit sides can overflow an int.
size_t packed_size(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    return static_cast<size_t>((static_cast<int64_t>(width) * height + 7) / 8);
}

// Bytes of one padded row in a binary PBM: 13 pixels take 2, so 13 x 7 takes 14 bytes in the file
// against 12 in memory.
size_t pbm_row_bytes(int32_t width) {
    return static_cast<size_t>(width + 7) / 8;
}

// The pixels of the largest picture a PBM file of sides up to max_side may give, and room
// for a header with comments: a longer file (a wrong name) is refused unread.
size_t largest_pbm_file_bytes(int32_t max_side) {
    return static_cast<size_t>(max_side + 7) / 8 * static_cast<size_t>(max_side) + 65536;
}

// Must be called before anything else that may change errno, such as close or unlink.
std::string system_error() {
    return std::strerror(errno);
}

// Reads the header of a PBM file up to the single whitespace byte before the pixels.
class HeaderReader {
  public:
    // Keeps a reference to the bytes, so the string must outlive the reader.
    explicit HeaderReader(const std::string& bytes) : bytes_(bytes) {}

    bool at_end() const { return position_ >= bytes_.size(); }
    size_t position() const { return position_; }

    // Leaves the position alone on a mismatch, so that decode_pbm can try P4 and then P1 on the
    // same reader.
    bool magic_is(const char* magic) {
        const size_t length = std::strlen(magic);
        if (bytes_.compare(0, length, magic) != 0) {
            return false;
        }
        position_ = length;
        return true;
    }

    // Whitespace and '#' comments may stand between the header's numbers.
    void skip_separators() {
        while (!at_end()) {
            const char c = bytes_[position_];
            if (c == '#') {
                // Stops at the newline without taking it; the next turn of the outer loop skips it
                // as whitespace.
                while (!at_end() && bytes_[position_] != '\n') {
                    ++position_;
                }
            } else if (is_space(c)) {
                ++position_;
            } else {
                return;
            }
        }
    }

    // A decimal number, leading zeros and all, at least 1; false for anything else. A
    // number past any side is kept as a number past any side.
    bool read_side(int64_t& side) {
        skip_separators();
        constexpr int64_t beyond_any_side = int64_t{1} << 40;
        int64_t value = 0;
        size_t digits = 0;
        while (!at_end() && bytes_[position_] >= '0' && bytes_[position_] <= '9') {
            // The cap of 2^40 keeps value * 10 far inside 64 bits however many digits follow, and
            // those digits are still consumed.
            value = std::min(value * 10 + (bytes_[position_] - '0'), beyond_any_side);
            ++position_;
            ++digits;
        }
        // A minus sign, a letter or the end of the file leaves digits at 0; "0" and "000" fail on
        // the value.
        if (digits == 0 || value < 1) {
            return false;
        }
        side = value;
        return true;
    }

    // The next byte after separators, or -1 at the end; it is consumed.
    int take_after_separators() {
        skip_separators();
        // The cast to unsigned char keeps a byte 0xff at 255, apart from the -1 that means the
        // end.
        return at_end() ? -1 : static_cast<unsigned char>(bytes_[position_++]);
    }

    // Takes exactly one byte, because the pixels start right after it and may themselves begin
    // with a byte equal to a space or '#'. Skipping separators here would eat pixel data.
    bool take_single_space() {
        if (at_end() || !is_space(bytes_[position_])) {
            return false;
        }
        ++position_;
        return true;
    }

  private:
    static bool is_space(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    const std::string& bytes_;
    size_t position_ = 0;
};

bool fail(std::string& error, const std::string& reason) {
    error = reason;
    return false;
}

// Every byte written, and on the disk before the file is renamed into place: a short
// write (a full disk, a size limit) or a failed sync leaves errno set and returns false.
bool write_bytes(const std::string& path, const std::string& bytes) {
    // There is no O_CREAT: the file must exist already, as the temporary one made by replace_file
    // does.
    const int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for replace_file to report.
            if (count == 0) {
                errno = ENOSPC;
            }
            // close may overwrite errno, so the cause of the failure is kept across it.
            const int write_error = errno;
            close(descriptor);
            errno = write_error;
            return false;
        }
        done += static_cast<size_t>(count);
    }
    if (fsync(descriptor) != 0) {
        const int sync_error = errno;
        close(descriptor);
        errno = sync_error;
        return false;
    }
    return close(descriptor) == 0;
}

// The temporary file gets the target's mode as a plain new file would, not mkstemp's 0600.
void give_default_mode(int descriptor) {
    // umask can be read only by setting it, so it is put back at once. A mask of 022 yields mode
    // 0644.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
}

}  // namespace

// Starts with every pixel dark. A side of zero or less gives no bytes at all.
BitPicture::BitPicture(int32_t picture_width, int32_t picture_height)
    : width(picture_width),
      height(picture_height),
      bits(packed_size(picture_width, picture_height), 0) {}

// Copies the buffer, which must hold at least packed_size bytes with rows that follow on without
// padding; the padded rows of a PBM file do not fit this layout unless the width is a multiple of
// 8.
BitPicture::BitPicture(const uint8_t* buffer, int32_t picture_width, int32_t picture_height)
    : width(picture_width),
      height(picture_height),
      bits(buffer, buffer + packed_size(picture_width, picture_height)) {}

// Anything outside the picture reads as dark, so callers may probe past the edges.
bool BitPicture::lit(int32_t x, int32_t y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) {
        return false;
    }
    // In a picture 13 wide, pixel (2, 1) is bit 15: byte 1, shifted by 7 - 7 = 0, its lowest bit.
    // set must use the same numbering.
    const int64_t i = static_cast<int64_t>(y) * width + x;
    return (bits[static_cast<size_t>(i / 8)] >> (7 - i % 8)) & 1;
}

void BitPicture::set(int32_t x, int32_t y, bool on) {
    // Writes outside the picture are dropped, the counterpart of lit.
    if (x < 0 || x >= width || y < 0 || y >= height) {
        return;
    }
    const int64_t i = static_cast<int64_t>(y) * width + x;
    const uint8_t mask = static_cast<uint8_t>(0x80u >> (i % 8));
    uint8_t& byte = bits[static_cast<size_t>(i / 8)];
    byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

bool operator==(const BitPicture& a, const BitPicture& b) {
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    // Compare pixels, not bytes: the spare bits after the last pixel carry nothing.
    for (int32_t y = 0; y < a.height; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            if (a.lit(x, y) != b.lit(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// Takes 64-bit sides because read_side can return values that do not fit in 32 bits.
std::string oversized_picture_reason(int64_t width, int64_t height, int32_t max_side) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
           std::to_string(max_side) + " on a side";
}

std::string encode_pbm(const BitPicture& picture) {
    std::string bytes =
        "P4\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
    const size_t row_bytes = pbm_row_bytes(picture.width);
    for (int32_t y = 0; y < picture.height; ++y) {
        // Each row starts from zero bytes, so the padding bits after its last pixel are written as
        // 0.
        std::string row(row_bytes, '\0');
        for (int32_t x = 0; x < picture.width; ++x) {
            if (picture.lit(x, y)) {
                row[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80u >> (x % 8));
            }
        }
        bytes += row;
    }
    return bytes;
}

namespace {

bool read_sides(HeaderReader& header, int32_t max_side, int32_t& width, int32_t& height,
                std::string& error) {
    int64_t wide = 0;
    int64_t high = 0;
    // A side no PBM may have is a damaged header; one only this reader refuses is a picture
    // too large for it. Either message names the reader's own limit.
    if (!header.read_side(wide) || !header.read_side(high) || wide > pbm_max_side ||
        high > pbm_max_side) {
        return fail(error, "damaged PBM header: width and height must be whole numbers from 1 to " +
                               std::to_string(max_side));
    }
    if (wide > max_side || high > max_side) {
        return fail(error, oversized_picture_reason(wide, high, max_side));
    }
    // Both sides are now between 1 and max_side, so the casts lose nothing. On failure width and
    // height stay as they were.
    width = static_cast<int32_t>(wide);
    height = static_cast<int32_t>(high);
    return true;
}

// The pixels of a binary PBM: rows padded to whole bytes, most significant bit leftmost.
bool decode_binary_pixels(const std::string& bytes, HeaderReader& header, int32_t max_side,
                          BitPicture& picture, std::string& error) {
    int32_t width = 0;
    int32_t height = 0;
    if (!read_sides(header, max_side, width, height, error)) {
        return false;
    }
    if (!header.take_single_space()) {
        return fail(error, "damaged PBM header: no whitespace after the height");
    }
    const size_t expected = pbm_row_bytes(width) * static_cast<size_t>(height);
    // The position never passes the end of the bytes, so the subtraction cannot wrap.
    const size_t available = bytes.size() - header.position();
    // The size must match exactly, so surplus bytes are refused as well as missing ones, and row
    // pointers below stay inside the data. The test also comes before the picture is allocated.
    if (available != expected) {
        return fail(error, std::to_string(width) + " x " + std::to_string(height) +
                               " pixels need " + std::to_string(expected) +
                               " bytes of pixel data, the file has " + std::to_string(available));
    }
    BitPicture decoded(width, height);
    const auto* rows = reinterpret_cast<const uint8_t*>(bytes.data() + header.position());
    const size_t row_bytes = pbm_row_bytes(width);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = rows + static_cast<size_t>(y) * row_bytes;
        for (int32_t x = 0; x < width; ++x) {
            decoded.set(x, y, (row[x / 8] >> (7 - x % 8)) & 1);
        }
    }
    // The caller's picture is replaced only here, once all pixels are decoded; a refused file
    // leaves it unchanged.
    picture = std::move(decoded);
    return true;
}

// The pixels of a plain PBM: one digit, 0 or 1, a pixel, with any whitespace and comments
// between them, and nothing but those after the last.
bool decode_plain_pixels(HeaderReader& header, int32_t max_side, BitPicture& picture,
                         std::string& error) {
    int32_t width = 0;
    int32_t height = 0;
    if (!read_sides(header, max_side, width, height, error)) {
        return false;
    }
    BitPicture decoded(width, height);
    const int64_t count = static_cast<int64_t>(width) * height;
    for (int64_t i = 0; i < count; ++i) {
        // Separators are optional, so "0110" and "0 1 1 0" give the same four pixels. The end of
        // the file comes back as -1 and fails the test below too.
        const int c = header.take_after_separators();
        if (c != '0' && c != '1') {
            return fail(error, std::to_string(width) + " x " + std::to_string(height) +
                                   " pixels need as many digits 0 or 1, " +
                                   (c < 0 ? "the file ends after " + std::to_string(i)
                                          : "digit " + std::to_string(i + 1) + " is another byte"));
        }
        // The running index is split into column and row: at width 13, i = 15 is column 2 of row
        // 1.
        decoded.set(static_cast<int32_t>(i % width), static_cast<int32_t>(i / width), c == '1');
    }
    if (header.take_after_separators() >= 0) {
        return fail(error, "surplus data after the " + std::to_string(count) + " pixels");
    }
    picture = std::move(decoded);
    return true;
}

}  // namespace

bool decode_pbm(const std::string& bytes, BitPicture& picture, std::string& error,
                int32_t max_side) {
    // A caller can lower the limit but not raise it past pbm_max_side.
    max_side = std::min(max_side, pbm_max_side);
    HeaderReader header(bytes);
    if (header.magic_is("P4")) {
        return decode_binary_pixels(bytes, header, max_side, picture, error);
    }
    if (header.magic_is("P1")) {
        return decode_plain_pixels(header, max_side, picture, error);
    }
    return fail(error, "not a PBM file (it does not start with P4 or P1)");
}

bool read_pbm_file(const std::string& path, BitPicture& picture, std::string& error,
                   int32_t max_side) {
    // Limited here as well as in decode_pbm, because the byte bound and the wording of the limit
    // are worked out from it first.
    max_side = std::min(max_side, pbm_max_side);
    std::string bytes;
    const std::string limit_name = "any PBM file of at most " + std::to_string(max_side) + " x " +
                                   std::to_string(max_side) + " pixels";
    if (!read_file(path, bytes, error, largest_pbm_file_bytes(max_side), limit_name)) {
        return false;
    }
    if (!decode_pbm(bytes, picture, error, max_side)) {
        // decode_pbm knows no path, so it is added here; the error from read_file already names
        // it.
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool write_pbm_file(const std::string& path, const BitPicture& picture, std::string& error) {
    return write_file_atomically(path, encode_pbm(picture), error);
}

bool replace_file(const std::string& path,
                  const std::function<bool(const std::string& temporary_path)>& write_temporary,
                  std::string& error) {
    // For "out/shot.png" the folder is "out", the name "shot.png" and the temporary file
    // "out/.shot.png.XXXXXX.png". For "/shot.png" the folder is empty and the result still starts
    // with "/.". Staying in the target's folder keeps both on one file system, which rename needs.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
        return fail(error, "cannot write " + path + ": the path names a folder");
    }
    struct stat target {};
    // A path that does not exist yet fails stat and passes on as a new file.
    if (stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        // Renaming onto a device or a pipe would replace it, not write to it.
        return fail(error, "cannot write " + path +
                               (S_ISDIR(target.st_mode) ? ": it is a folder"
                                                        : ": it is not a regular file"));
    }
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    std::string temporary = folder + "/." + name + ".XXXXXX" + extension;
    // mkstemps replaces the six X's in place, so it needs the length of what follows them: 4 for
    // ".png".
    const int descriptor = mkstemps(&temporary[0], static_cast<int>(extension.size()));
    if (descriptor < 0) {
        return fail(error, "cannot write " + path + ": " + system_error());
    }
    give_default_mode(descriptor);
    // The writer is given the path and opens the file itself.
    close(descriptor);
    // Cleared so that a value left by an earlier call is not taken for the writer's reason. A
    // writer that fails without setting errno is reported as "the writer failed".
    errno = 0;
    if (!write_temporary(temporary)) {
        // The reason is taken before unlink, which may change errno.
        const std::string reason = errno != 0 ? system_error() : "the writer failed";
        unlink(temporary.c_str());
        return fail(error, "cannot write " + path + ": " + reason);
    }
    // The rename swaps the file in one step: whoever opens the path gets the whole old file or the
    // whole new one.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = system_error();
        unlink(temporary.c_str());
        return fail(error, "cannot write " + path + ": " + reason);
    }
    return true;
}

bool has_extension(const std::string& path, const std::string& extension) {
    // Only the part after the last slash counts, and it must be longer than the extension: with
    // ".pbm", "a.pbm" matches but "dir/.pbm" does not. Case matters.
    const size_t slash = path.rfind('/');
    const size_t name_length = slash == std::string::npos ? path.size() : path.size() - slash - 1;
    return name_length > extension.size() &&
           path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
}

bool write_file_atomically(const std::string& path, const std::string& bytes, std::string& error) {
    // Capturing bytes by reference is enough, since replace_file calls the writer before it
    // returns.
    return replace_file(
        path, [&bytes](const std::string& temporary) { return write_bytes(temporary, bytes); },
        error);
}

PixelChange pixel_change(const BitPicture& expected, const BitPicture& actual, int32_t x,
                         int32_t y) {
    const bool was = expected.lit(x, y);
    const bool is = actual.lit(x, y);
    if (was == is) {
        return was ? PixelChange::unchanged_lit : PixelChange::unchanged_dark;
    }
    return was ? PixelChange::only_in_expected : PixelChange::only_in_actual;
}

// Counts the differing pixels and finds the box around them, walking the area of expected; where
// actual is smaller, its missing pixels read as dark.
PictureDifference compare_pictures(const BitPicture& expected, const BitPicture& actual) {
    PictureDifference difference;
    // left and top start past the last column and row, so the first differing pixel lowers them.
    difference.left = expected.width;
    difference.top = expected.height;
    for (int32_t y = 0; y < expected.height; ++y) {
        for (int32_t x = 0; x < expected.width; ++x) {
            const PixelChange change = pixel_change(expected, actual, x, y);
            if (change == PixelChange::only_in_expected) {
                ++difference.only_in_expected;
            } else if (change == PixelChange::only_in_actual) {
                ++difference.only_in_actual;
            } else {
                continue;
            }
            difference.left = std::min(difference.left, x);
            difference.right = std::max(difference.right, x);
            difference.top = std::min(difference.top, y);
            difference.bottom = std::max(difference.bottom, y);
        }
    }
    // With no difference left and top would still hold the picture's sides, so the result goes
    // back to its defaults.
    if (difference.count() == 0) {
        difference = PictureDifference{};
    }
    return difference;
}

Rgb difference_colour(PixelChange change) {
    switch (change) {
        case PixelChange::unchanged_lit:
            return {80, 80, 80};
        case PixelChange::only_in_expected:
            return {255, 40, 40};
        case PixelChange::only_in_actual:
            return {0, 220, 255};
        case PixelChange::unchanged_dark:
            break;
    }
    // Reached for unchanged_dark, which is drawn black.
    return {0, 0, 0};
}

// Builds a binary PPM the size of expected, three bytes a pixel and rows without padding, coloured
// by the same pixel_change that compare_pictures counts with.
std::string encode_difference_ppm(const BitPicture& expected, const BitPicture& actual) {
    std::string bytes =
        "P6\n" + std::to_string(expected.width) + ' ' + std::to_string(expected.height) + "\n255\n";
    for (int32_t y = 0; y < expected.height; ++y) {
        for (int32_t x = 0; x < expected.width; ++x) {
            const Rgb colour = difference_colour(pixel_change(expected, actual, x, y));
            bytes += static_cast<char>(colour.red);
            bytes += static_cast<char>(colour.green);
            bytes += static_cast<char>(colour.blue);
        }
    }
    return bytes;
}

std::string shell_quoted(const std::string& text) {
    const char* const plain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+.,/:@%";
    // Text made only of these characters is returned as it is. Empty text must be quoted, or it
    // would vanish as an argument; it becomes ''.
    if (!text.empty() && text.find_first_not_of(plain) == std::string::npos) {
        return text;
    }
    std::string quoted = "'";
    for (const char c : text) {
        // A quote cannot stand inside single quotes, so the string is closed, an escaped quote
        // added and the string reopened: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
