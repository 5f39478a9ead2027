#include "x_presenter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

struct XPresenter::Connection {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    XImage* image = nullptr;
};

namespace {

// Errors on the presenter's own connection: the window may be gone by the time the server
// reads a request (closed by the window library, or by another client); nothing needs
// painting then, and the program must not end for it. Errors of other connections go to
// the handler there was before.
Display* presenting_display = nullptr;
XErrorHandler previous_error_handler = nullptr;

int ignore_presenting_errors(Display* display, XErrorEvent* error) {
    if (display == presenting_display) {
        return 0;
    }
    return previous_error_handler != nullptr ? previous_error_handler(display, error) : 0;
}

// The shift of an 8-bit channel mask, or -1 for any other mask.
int channel_shift(unsigned long mask) {
    for (int shift = 0; shift <= 24; shift += 8) {
        if (mask == 0xffUL << shift) {
            return shift;
        }
    }
    return -1;
}

}  // namespace

XPresenter::~XPresenter() {
    if (connection_ != nullptr) {
        forget_image();
        XFreeGC(connection_->display, connection_->gc);
        XSync(connection_->display, False);
        XSetErrorHandler(previous_error_handler);
        presenting_display = nullptr;
        XCloseDisplay(connection_->display);
        delete connection_;
    }
}

bool XPresenter::open(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XWindowAttributes attributes{};
    int formats = 0;
    XPixmapFormatValues* format = XListPixmapFormats(display, &formats);
    int bits_per_pixel = 0;
    const bool known = XGetWindowAttributes(display, window, &attributes) != 0;
    for (int i = 0; known && format != nullptr && i < formats; ++i) {
        if (format[i].depth == attributes.depth) {
            bits_per_pixel = format[i].bits_per_pixel;
        }
    }
    if (format != nullptr) {
        XFree(format);
    }
    red_shift_ = known ? channel_shift(attributes.visual->red_mask) : -1;
    green_shift_ = known ? channel_shift(attributes.visual->green_mask) : -1;
    blue_shift_ = known ? channel_shift(attributes.visual->blue_mask) : -1;
    if (!known || attributes.visual->c_class != TrueColor || bits_per_pixel != 32 ||
        red_shift_ < 0 || green_shift_ < 0 || blue_shift_ < 0) {
        XCloseDisplay(display);
        return false;
    }
    // A depth-32 visual keeps its alpha in the bits outside the colour masks: opaque.
    const unsigned long colour_bits =
        attributes.visual->red_mask | attributes.visual->green_mask | attributes.visual->blue_mask;
    opaque_bits_ = attributes.depth == 32 ? static_cast<uint32_t>(~colour_bits) : 0;
    presenting_display = display;
    previous_error_handler = XSetErrorHandler(ignore_presenting_errors);
    connection_ = new Connection{display, window, XCreateGC(display, window, 0, nullptr),
                                 attributes.visual, attributes.depth};
    // Event masks are the client's own: the window library's connection keeps its own.
    XSelectInput(display, window, ExposureMask);
    XFlush(display);
    return true;
}

bool XPresenter::take_exposure() {
    bool exposed = false;
    XEvent event;
    while (XCheckTypedWindowEvent(connection_->display, connection_->window, Expose, &event)) {
        exposed = true;
    }
    return exposed;
}

uint32_t XPresenter::pixel_of(const uint8_t* rgba) const {
    return static_cast<uint32_t>(rgba[0]) << red_shift_ |
           static_cast<uint32_t>(rgba[1]) << green_shift_ |
           static_cast<uint32_t>(rgba[2]) << blue_shift_ | opaque_bits_;
}

// The image that describes pixels_ to Xlib, made again only when the picture's size
// changes (a new zoom), so that a present allocates nothing.
XImage* XPresenter::image_for(const PanelImage& picture) {
    const int32_t width = picture.screen_width();
    const int32_t height = picture.screen_height();
    XImage*& image = connection_->image;
    if (image != nullptr && image->width == width && image->height == height) {
        return image;
    }
    forget_image();
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    image = XCreateImage(connection_->display, connection_->visual,
                         static_cast<unsigned>(connection_->depth), ZPixmap, 0,
                         reinterpret_cast<char*>(pixels_.data()), static_cast<unsigned>(width),
                         static_cast<unsigned>(height), 32, width * 4);
    if (image != nullptr) {
        // The pixels are this machine's 32-bit numbers; Xlib swaps them for a server of
        // the other byte order.
        const uint32_t probe = 1;
        image->byte_order = *reinterpret_cast<const uint8_t*>(&probe) == 1 ? LSBFirst : MSBFirst;
    }
    return image;
}

void XPresenter::forget_image() {
    if (connection_->image != nullptr) {
        connection_->image->data = nullptr;  // the vector's, not Xlib's to free
        XDestroyImage(connection_->image);
        connection_->image = nullptr;
    }
}

void XPresenter::put(const PanelImage& picture, int32_t left, int32_t top, const RowBand& band) {
    XImage* image = image_for(picture);
    const int32_t width = picture.screen_width();
    const int32_t rows = band.end - band.first;
    if (image == nullptr || rows <= 0) {
        return;
    }
    const size_t first = static_cast<size_t>(width) * static_cast<size_t>(band.first);
    const size_t end = static_cast<size_t>(width) * static_cast<size_t>(band.end);
    const uint8_t* source = picture.pixels() + 4 * first;
    for (size_t i = first; i < end; ++i, source += 4) {
        pixels_[i] = pixel_of(source);
    }
    XPutImage(connection_->display, connection_->window, connection_->gc, image, 0, band.first,
              left, top + band.first, static_cast<unsigned>(width), static_cast<unsigned>(rows));
    XFlush(connection_->display);
}

void XPresenter::show_rows(const PanelImage& picture, int32_t left, int32_t top,
                           const RowBand& band) {
    put(picture, left, top, band);
}

void XPresenter::show_all(const PanelImage& picture, int32_t left, int32_t top,
                          const Colour& border, uint32_t window_width, uint32_t window_height) {
    const uint8_t rgba[4] = {border.red, border.green, border.blue, 255};
    XSetForeground(connection_->display, connection_->gc, pixel_of(rgba));
    const int32_t right = left + picture.screen_width();
    const int32_t bottom = top + picture.screen_height();
    const auto fill = [this](int32_t x, int32_t y, int64_t w, int64_t h) {
        if (w > 0 && h > 0) {
            XFillRectangle(connection_->display, connection_->window, connection_->gc, x, y,
                           static_cast<unsigned>(w), static_cast<unsigned>(h));
        }
    };
    fill(0, 0, window_width, top);
    fill(0, bottom, window_width, int64_t{window_height} - bottom);
    fill(0, top, left, picture.screen_height());
    fill(right, top, int64_t{window_width} - right, picture.screen_height());
    put(picture, left, top, RowBand{0, picture.screen_height()});
}
