/*
 * Records packed one-bit frames as a looping GIF. add() holds each picture back in pending_ until
 * a different one arrives, because only then is its duration known; write_frame() then writes the
 * rows that differ from the last frame written. start() must succeed before frames are added, and
 * finish() writes the last picture and closes the file. The data goes to a temporary file that
 * gets the real name only when no error occurred. The first error is kept in error_ and stops
 * further frames.
 */
#include "recording.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Frames longer than this (about eleven minutes) go on in frames of one pixel.
constexpr int32_t longest_delay_centiseconds = 65535;

// A GIF colour table has a power of two entries, so three colours need a size of 4, and start()
// fills the last entry with the gap colour again.
enum PaletteIndex : uint8_t { dark_index, lit_index, gap_index, palette_size = 4 };

// Rounds a point in time, not a duration, so rounding errors do not add up: frames at 0, 33, 66
// and 99 ms fall on 0, 3, 7 and 10, with delays of 3, 4 and 3.
int64_t centiseconds_at(int64_t milliseconds) {
    return (milliseconds + 5) / 10;
}

bool same_colour(const uint8_t* pixel, const Colour& colour) {
    return pixel[0] == colour.red && pixel[1] == colour.green && pixel[2] == colour.blue;
}

// The entry of the palette that shows an RGBA pixel of the panel's picture.
GifPixelType palette_index(const uint8_t* pixel, const PanelColours& colours) {
    return same_colour(pixel, colours.lit)    ? lit_index
           : same_colour(pixel, colours.dark) ? dark_index
                                              : gap_index;
}

}  // namespace

GifRecording::GifRecording(int32_t width, int32_t height, const PanelLook& look)
    : look_(look),
      image_(width, height, look),
      pending_((static_cast<size_t>(width) * static_cast<size_t>(height) + 7) / 8),
      line_(static_cast<size_t>(image_.screen_width())) {}

GifRecording::~GifRecording() {
    discard();
}

// Keeps only the first failure, as later ones tend to follow from it, and passes the outcome on so
// that calls can be chained.
bool GifRecording::check(int result) {
    if (result != GIF_OK && error_.empty()) {
        error_ =
            std::string("cannot write ") + path_ + ": " +
            (gif_ != nullptr && gif_->Error != 0 ? GifErrorString(gif_->Error) : "write failed");
    }
    return result == GIF_OK;
}

// Can be called repeatedly, as gif_ and temporary_ are cleared once dealt with. The destructor
// calls it too, so an abandoned recording leaves no partial file behind.
void GifRecording::discard() {
    if (gif_ != nullptr) {
        int ignored = 0;
        EGifCloseFile(gif_, &ignored);
        gif_ = nullptr;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool GifRecording::start(const std::string& path, std::string& error) {
    path_ = path;
    // Beside the target, because rename and link work only within one file system; the process id
    // keeps two programs apart.
    temporary_ = path + ".partial-" + std::to_string(getpid()) + ".gif";
    int code = 0;
    gif_ = EGifOpenFileName(temporary_.c_str(), false, &code);
    if (gif_ == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        temporary_.clear();
        return false;
    }
    const PanelColours& colours = theme_colours(look_.theme);
    const GifColorType palette[palette_size] = {
        {colours.dark.red, colours.dark.green, colours.dark.blue},
        {colours.lit.red, colours.lit.green, colours.lit.blue},
        {colours.gap.red, colours.gap.green, colours.gap.blue},
        {colours.gap.red, colours.gap.green, colours.gap.blue},
    };
    ColorMapObject* map = GifMakeMapObject(palette_size, palette);
    // Extensions, used below for looping and delays, need the GIF89 format.
    EGifSetGifVersion(gif_, true);
    const bool described =
        map != nullptr &&
        check(EGifPutScreenDesc(gif_, screen_width(), screen_height(), 2, dark_index, map));
    // The library keeps a copy of its own, so the map can be freed whether or not the call
    // succeeded.
    GifFreeMapObject(map);
    // The application extension that asks players to loop for ever.
    static const GifByteType loop_name[] = "NETSCAPE2.0";
    static const GifByteType loop_forever[] = {1, 0, 0};
    if (!described || !check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE)) ||
        !check(EGifPutExtensionBlock(gif_, 11, loop_name)) ||
        !check(EGifPutExtensionBlock(gif_, 3, loop_forever)) ||
        !check(EGifPutExtensionTrailer(gif_))) {
        // error_ is still empty here only if the map could not be made, since check() was then
        // never reached.
        error = error_.empty() ? "cannot write " + path + ": out of memory" : error_;
        discard();
        return false;
    }
    return true;
}

// A negative pending_since_ means that no picture is waiting. Picture A at 0 and 50 ms, then B at
// 100 ms, writes A once with a delay of 10 centiseconds and leaves B waiting.
void GifRecording::add(const uint8_t* bits, int64_t milliseconds) {
    if (pending_since_ >= 0 && std::memcmp(bits, pending_.data(), pending_.size()) == 0) {
        return;
    }
    if (pending_since_ >= 0) {
        write_frame(pending_since_, milliseconds);
    }
    std::memcpy(pending_.data(), bits, pending_.size());
    pending_since_ = milliseconds;
}

// The control block applies to the image that follows it, so this call comes right before each
// EGifPutImageDesc. DISPOSE_DO_NOT leaves the earlier picture standing, which is why a frame may
// hold only its changed rows.
void GifRecording::write_delay(int32_t centiseconds) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = centiseconds;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType block[4];
    const size_t length = EGifGCBToExtension(&control, block);
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block));
}

// The rows that changed since the last frame written, in palette indices; a picture
// that ends in the centisecond it began is never seen and not written.
void GifRecording::write_frame(int64_t start, int64_t end) {
    int64_t delay = centiseconds_at(end) - centiseconds_at(start);
    // Returns before image_.update(), so a skipped picture does not become the base that the next
    // one is compared with.
    if (gif_ == nullptr || !error_.empty() || delay <= 0) {
        return;
    }
    RowBand band;
    // Nothing differs when the picture between two equal ones was too short to write. The time
    // must still be recorded, so one row is written again to carry the delay.
    if (!image_.update(pending_.data(), &band)) {
        band = RowBand{0, 1};
    }
    const int32_t first = band.first;
    const int32_t last = band.end;
    const PanelColours& colours = theme_colours(look_.theme);
    write_delay(static_cast<int32_t>(std::min<int64_t>(delay, longest_delay_centiseconds)));
    check(EGifPutImageDesc(gif_, 0, first, screen_width(), last - first, false, nullptr));
    for (int32_t y = first; y < last && error_.empty(); ++y) {
        const uint8_t* pixel = image_.pixels() + image_.row_bytes() * static_cast<size_t>(y);
        for (size_t x = 0; x < line_.size(); ++x, pixel += 4) {
            line_[x] = palette_index(pixel, colours);
        }
        check(EGifPutLine(gif_, line_.data(), screen_width()));
    }
    ++frames_;
    // The rest of a long frame: its top-left pixel again.
    for (delay -= longest_delay_centiseconds; delay > 0 && error_.empty();
         delay -= longest_delay_centiseconds) {
        write_delay(static_cast<int32_t>(std::min<int64_t>(delay, longest_delay_centiseconds)));
        GifPixelType corner = palette_index(image_.pixels(), colours);
        check(EGifPutImageDesc(gif_, 0, 0, 1, 1, false, nullptr));
        check(EGifPutLine(gif_, &corner, 1));
    }
}

bool GifRecording::finish(int64_t milliseconds, bool replace, std::string& error) {
    if (pending_since_ >= 0) {
        write_frame(pending_since_, milliseconds);
        pending_since_ = -1;
    }
    // Closing comes before the file gets its name, so a failure at this point still counts. gif_
    // is cleared either way to keep discard() from closing it again.
    if (gif_ != nullptr) {
        int code = 0;
        const bool closed = EGifCloseFile(gif_, &code) == GIF_OK;
        gif_ = nullptr;
        if (!closed && error_.empty()) {
            error_ = "cannot write " + path_ + ": " + GifErrorString(code);
        }
    }
    if (error_.empty()) {
        // rename takes the place of an existing file, while link fails if the name is taken. After
        // link the file has two names and discard() removes the temporary one; after rename that
        // name is gone, so it is only forgotten.
        const bool named = replace ? rename(temporary_.c_str(), path_.c_str()) == 0
                                   : link(temporary_.c_str(), path_.c_str()) == 0;
        if (!named) {
            error_ = "cannot write " + path_ + ": " + std::strerror(errno);
        } else if (replace) {
            temporary_.clear();
        }
    }
    discard();
    error = error_;
    return error_.empty();
}
