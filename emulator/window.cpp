#include "window.h"

#include <unistd.h>

#include <SFML/Graphics.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "command_input.h"
#include "command_line.h"
#include "frame_memory.h"
#include "panel_image.h"
#include "recording.h"
#include "report.h"
#include "screenshot.h"
#include "terminal.h"
#include "tick_schedule.h"
#include "window_input.h"
#include "x_display.h"
#include "x_presenter.h"

namespace {

std::string title_note;

constexpr int exit_closed = 0;
constexpr int exit_failure = 1;

// An unchanged picture is still presented this often, which repairs a window that was
// covered and shown again: the window library reports no exposure. Each present of a
// large window costs a software renderer milliseconds, so not more often (bench/idle-cpu).
constexpr sf::Int32 refresh_milliseconds = 2000;

std::string display_name() {
    const char* name = std::getenv("DISPLAY");
    return name == nullptr ? "" : name;
}

// The longest wait of a pass, which bounds how late window input and the poll handler are
// seen: the window library has no call that waits for its events.
constexpr int64_t longest_wait_microseconds = 10000;

int64_t steady_nanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool report_missing_display() {
    if (hold_x_display()) {
        if (x_display_has_glx()) {
            return false;
        }
        report_error("the X display \"" + display_name() +
                     "\" has no GLX extension, the OpenGL that the window needs");
        release_x_display();
        return true;
    }
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        report_error(
            "no X display: DISPLAY is not set (start it from a desktop session, or under "
            "Xvfb)");
    } else {
        report_error(std::string("cannot open the X display \"") + name + "\"");
    }
    return true;
}

class PanelWindow {
  public:
    PanelWindow(const EmulatorOptions& options, const EmulatorHandlers& handlers)
        : options_(options),
          handlers_(handlers),
          memory_(options.buffer, options.width, options.height),
          renderer_(memory_.bits(), options.width, options.height),
          zoom_(options.scale) {}

    bool open();
    void run();

  private:
    void fit_zoom_to_screen();
    void run_original_loop();
    void run_paced_loop();
    int64_t wait_before(const TickSchedule& schedule) const;
    void drain_events();
    void handle_event(const sf::Event& event);
    void deliver(const EmulatorEvent& event);
    void poll_terminal_once(int32_t wait_microseconds);
    void poll_handler();
    bool tick_due() const;
    void run_tick();
    void draw_picture();
    void show_picture();
    void make_image();
    void present();
    void present_through_x();
    void open_presenter();
    bool present_due() const;
    void fit_to_window(uint32_t window_width, uint32_t window_height);
    void show_title();
    void take_screenshot();
    bool handle_recording_key(const sf::Event& event);
    void start_recording();
    void stop_recording();
    int64_t recording_milliseconds() const;
    sf::Vector2i display_pixel_at(int32_t window_x, int32_t window_y) const;

    const EmulatorOptions& options_;
    const EmulatorHandlers& handlers_;
    FrameMemory memory_;
    LowLevelRenderer renderer_;
    int32_t zoom_;
    sf::RenderWindow window_;
    sf::Texture texture_;
    std::unique_ptr<PanelImage> image_;
    // Null where the window library presents: the original window, or a window whose
    // pixels the X server cannot be handed directly.
    std::unique_ptr<XPresenter> presenter_;
    RowBand unshown_rows_;
    bool repaint_all_ = true;
    std::unique_ptr<GifRecording> recording_;
    std::string recording_path_;
    int64_t recording_started_ = 0;
    sf::Sprite sprite_;
    sf::Clock tick_clock_;
    sf::Clock run_clock_;
    sf::Clock present_clock_;
    FrameInfo frame_;
    bool first_tick_done_ = false;
    bool present_pending_ = true;
    uint8_t shown_brightness_ = 255;
    std::string shown_title_;
    sf::Vector2i mouse_{-1, -1};
    bool mouse_inside_window_ = false;
};

// The window library aborts when the X server refuses its own connection (one that took the
// display check's and then refused, one at its client limit), after lines of its own and of
// Xlib. While the window is made, standard error is held back in a file and passed on after;
// an abort becomes one line of ours and exit status 1, with the terminal given back.
class WindowCreationGuard {
  public:
    WindowCreationGuard() {
        const std::string line = std::string(program_invocation_short_name) + ": the X display \"" +
                                 display_name() + "\" refused the window's connection\n";
        message_length = std::min(line.size(), sizeof message);
        line.copy(message, message_length);
        std::fflush(stderr);
        held_ = std::tmpfile();
        standard_error = held_ == nullptr ? STDERR_FILENO : dup(STDERR_FILENO);
        if (held_ != nullptr && standard_error >= 0) {
            dup2(fileno(held_), STDERR_FILENO);
        }
        struct sigaction action {};
        action.sa_sigaction = end_at_abort;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO | SA_RESETHAND;
        sigaction(SIGABRT, &action, &before_);
    }
    ~WindowCreationGuard() {
        sigaction(SIGABRT, &before_, nullptr);
        if (held_ == nullptr) {
            return;
        }
        std::fflush(stderr);
        if (standard_error >= 0) {
            dup2(standard_error, STDERR_FILENO);
            close(standard_error);
        }
        std::rewind(held_);
        char piece[4096];
        size_t length;
        while ((length = std::fread(piece, 1, sizeof piece, held_)) > 0) {
            std::fwrite(piece, 1, length, stderr);
        }
        std::fclose(held_);
    }
    WindowCreationGuard(const WindowCreationGuard&) = delete;
    WindowCreationGuard& operator=(const WindowCreationGuard&) = delete;

  private:
    // Only the program's own abort is the window library's; a SIGABRT sent by another
    // process ends the program by that signal, as at any other time.
    static void end_at_abort(int signal_number, siginfo_t* info, void*) {
        restore_terminal();
        if (info->si_pid != getpid()) {
            raise(signal_number);  // delivered with the default action once this returns
            return;
        }
        const ssize_t written = write(standard_error, message, message_length);
        static_cast<void>(written);
        _exit(exit_failure);
    }

    static char message[512];
    static size_t message_length;
    static int standard_error;
    std::FILE* held_ = nullptr;
    struct sigaction before_ {};
};

char WindowCreationGuard::message[512];
size_t WindowCreationGuard::message_length = 0;
int WindowCreationGuard::standard_error = STDERR_FILENO;
// A window larger than the screen's usable area opens at the largest zoom that fits.
void PanelWindow::fit_zoom_to_screen() {
    int64_t screen_width = 0;
    int64_t screen_height = 0;
    if (zoom_ <= 1 || !usable_screen_area(screen_width, screen_height)) {
        return;
    }
    const int64_t fits = std::max<int64_t>(
        1, std::min(screen_width / options_.width, screen_height / options_.height));
    if (fits >= zoom_) {
        return;
    }
    report_error("at zoom " + std::to_string(zoom_) + " the window would be " +
                 std::to_string(int64_t{options_.width} * zoom_) + " x " +
                 std::to_string(int64_t{options_.height} * zoom_) +
                 " pixels, larger than the screen's usable " + std::to_string(screen_width) +
                 " x " + std::to_string(screen_height) + ": zoom " + std::to_string(fits) +
                 " instead");
    zoom_ = static_cast<int32_t>(fits);
}

bool PanelWindow::open() {
    fit_zoom_to_screen();
    const sf::Vector2u size(static_cast<unsigned>(options_.width * zoom_),
                            static_cast<unsigned>(options_.height * zoom_));
    window_.create(sf::VideoMode(size.x, size.y, 32), options_.title, sf::Style::Default,
                   sf::ContextSettings());
    const unsigned largest = sf::Texture::getMaximumSize();
    if (size.x > largest || size.y > largest) {
        report_error("the zoomed display is " + std::to_string(size.x) + " x " +
                     std::to_string(size.y) + " pixels, larger than the " +
                     std::to_string(largest) + " that this graphics driver can show");
        return false;
    }
    shown_title_ = options_.title;
    open_presenter();
    // The frame memory as it is (all dark, as a rule) until the first tick.
    make_image();
    sprite_.setScale(1.0f, 1.0f);
    return true;
}

void PanelWindow::run() {
    if (options_.present_every_pass) {
        run_original_loop();
    } else {
        run_paced_loop();
    }
    // Closing the window keeps what was recorded.
    if (recording_ != nullptr) {
        stop_recording();
    }
}

// The original program's loop: paced by the terminal's 10 ms wait, a tick once the clock
// restarted by the last one reads the period, a present on every pass.
void PanelWindow::run_original_loop() {
    tick_clock_.restart();
    while (window_.isOpen()) {
        drain_events();
        poll_terminal_once(longest_wait_microseconds);
        poll_handler();
        if (tick_due()) {
            run_tick();
        }
        if (present_due()) {
            present();
        }
    }
}

// Ticks on their deadlines, each pass waiting for the terminal until the next one (at
// most longest_wait_microseconds, and not at all while a present is pending).
void PanelWindow::run_paced_loop() {
    const int64_t period = static_cast<int64_t>(options_.tick_milliseconds) * 1000000;
    TickSchedule schedule(period, steady_nanoseconds() + period);
    while (window_.isOpen()) {
        drain_events();
        poll_terminal_once(static_cast<int32_t>(wait_before(schedule)));
        poll_handler();
        const int64_t now = steady_nanoseconds();
        if (schedule.due(now)) {
            schedule.take(now);
            run_tick();
        }
        if (present_due()) {
            present();
        }
    }
}

// In whole microseconds, rounded up so that the wait never ends before the deadline.
int64_t PanelWindow::wait_before(const TickSchedule& schedule) const {
    if (present_pending_) {
        return 0;
    }
    const int64_t left = (schedule.time_left(steady_nanoseconds()) + 999) / 1000;
    return std::min(left, longest_wait_microseconds);
}

void PanelWindow::drain_events() {
    sf::Event event;
    while (window_.pollEvent(event)) {
        handle_event(event);
    }
    if (presenter_ != nullptr && presenter_->take_exposure()) {
        repaint_all_ = true;
        present_pending_ = true;
    }
}

void PanelWindow::handle_event(const sf::Event& event) {
    switch (event.type) {
        case sf::Event::Closed:
            window_.close();
            return;
        case sf::Event::Resized:
            if (!options_.stretch_when_resized) {
                fit_to_window(event.size.width, event.size.height);
            }
            present_pending_ = true;
            return;
        case sf::Event::GainedFocus:
        case sf::Event::MouseEntered:
            present_pending_ = true;
            break;
        default:
            break;
    }
    if (is_screenshot_key(event)) {
        take_screenshot();
        return;
    }
    if (handle_recording_key(event)) {
        return;
    }
    if (follows_screenshot_key(event)) {
        return;
    }
    if (event.type == sf::Event::MouseMoved) {
        mouse_ = display_pixel_at(event.mouseMove.x, event.mouseMove.y);
        mouse_inside_window_ = true;
        show_title();
    } else if (event.type == sf::Event::MouseLeft) {
        mouse_inside_window_ = false;
        show_title();
    }
    EmulatorEvent translated;
    if (options_.deliver_events && handlers_.on_event &&
        translate_event(
            event, [this](int32_t x, int32_t y) { return display_pixel_at(x, y); }, options_.width,
            options_.height, translated)) {
        deliver(translated);
    }
}

// The user's handler may have changed what the picture shows: it is drawn again at once.
void PanelWindow::deliver(const EmulatorEvent& event) {
    handlers_.on_event(event);
    if (first_tick_done_) {
        draw_picture();
    }
}

void PanelWindow::poll_terminal_once(int32_t wait_microseconds) {
    const int byte = read_terminal_byte_within(wait_microseconds);
    if (byte < 0) {
        return;
    }
    const bool enter = byte == '\n' || byte == '\r';
    type_command_byte(byte, handlers_);
    if (enter && handlers_.on_command && first_tick_done_) {
        draw_picture();
    }
}

void PanelWindow::poll_handler() {
    if (!handlers_.poll) {
        return;
    }
    if (handlers_.poll() && first_tick_done_) {
        draw_picture();
    } else {
        show_title();  // the handler may have set a note
    }
}

bool PanelWindow::tick_due() const {
    return tick_clock_.getElapsedTime().asMilliseconds() >= options_.tick_milliseconds;
}

void PanelWindow::run_tick() {
    tick_clock_.restart();
    if (!first_tick_done_) {
        run_clock_.restart();
        first_tick_done_ = true;
    } else {
        ++frame_.tick;
    }
    frame_.elapsed_milliseconds = run_clock_.getElapsedTime().asMilliseconds();
    draw_picture();
}

void PanelWindow::draw_picture() {
    frame_.command_line = command_buffer;
    memory_.clear();
    if (handlers_.draw) {
        handlers_.draw(renderer_, frame_);
    }
    // The original program uploads every tick; otherwise only the changed rows cost. A new
    // contrast changes every lit pixel's colour.
    if (panel_look(options_, zoom_).brightness != shown_brightness_) {
        make_image();
    } else if (options_.present_every_pass) {
        image_->invalidate();
    }
    show_picture();
    show_title();
}

// Expands the rows that changed since the last picture and uploads the band that holds
// them, in one call: each upload flushes the graphics pipeline.
void PanelWindow::show_picture() {
    RowBand band;
    const bool changed = image_->update(memory_.bits(), &band);
    if (changed && presenter_ != nullptr) {
        const bool none = unshown_rows_.end <= unshown_rows_.first;
        unshown_rows_ = none ? band
                             : RowBand{std::min(unshown_rows_.first, band.first),
                                       std::max(unshown_rows_.end, band.end)};
    } else if (changed) {
        texture_.update(image_->pixels() + image_->row_bytes() * static_cast<size_t>(band.first),
                        static_cast<unsigned>(image_->screen_width()),
                        static_cast<unsigned>(band.end - band.first), 0,
                        static_cast<unsigned>(band.first));
    }
    present_pending_ = present_pending_ || changed;
    if (changed && recording_ != nullptr) {
        recording_->add(memory_.bits(), recording_milliseconds());
    }
}

// The picture and the texture at the current zoom and brightness, filled from the frame memory.
void PanelWindow::make_image() {
    const PanelLook look = panel_look(options_, zoom_);
    shown_brightness_ = look.brightness;
    image_ = std::make_unique<PanelImage>(options_.width, options_.height, look);
    texture_.create(static_cast<unsigned>(image_->screen_width()),
                    static_cast<unsigned>(image_->screen_height()));
    texture_.setSmooth(false);
    sprite_.setTexture(texture_, true);
    show_picture();
    present_pending_ = true;
    repaint_all_ = true;
}

void PanelWindow::open_presenter() {
    if (options_.present_every_pass || options_.stretch_when_resized) {
        return;
    }
    presenter_ = std::make_unique<XPresenter>();
    if (!presenter_->open(window_.getSystemHandle())) {
        presenter_.reset();
    }
}

bool PanelWindow::present_due() const {
    return options_.present_every_pass || present_pending_ ||
           present_clock_.getElapsedTime().asMilliseconds() >= refresh_milliseconds;
}

void PanelWindow::present() {
    if (presenter_ != nullptr) {
        // The pass in which the window closes ends here: the window is gone.
        if (window_.isOpen()) {
            present_through_x();
        }
        return;
    }
    const Colour& border = theme_colours(options_.theme).gap;
    window_.clear(options_.stretch_when_resized
                      ? sf::Color(0, 0, 0, 255)
                      : sf::Color(border.red, border.green, border.blue, 255));
    window_.draw(sprite_, sf::RenderStates::Default);
    window_.display();
    present_clock_.restart();
    present_pending_ = false;
}

// The rows that changed since the last present, or the whole window after anything that
// may have damaged or moved it (an exposure, a resize, a new zoom, the periodic refresh).
void PanelWindow::present_through_x() {
    const sf::Vector2f origin = sprite_.getPosition();
    const int32_t left = static_cast<int32_t>(origin.x);
    const int32_t top = static_cast<int32_t>(origin.y);
    const bool band_only = !repaint_all_ && unshown_rows_.end > unshown_rows_.first;
    if (band_only) {
        presenter_->show_rows(*image_, left, top, unshown_rows_);
    } else {
        const sf::Vector2u size = window_.getSize();
        presenter_->show_all(*image_, left, top, theme_colours(options_.theme).gap, size.x, size.y);
    }
    unshown_rows_ = RowBand{};
    repaint_all_ = false;
    present_clock_.restart();
    present_pending_ = false;
}

// The largest whole zoom at which the display fits, centred; a window too small even
// for zoom 1 shows the top-left part.
void PanelWindow::fit_to_window(uint32_t window_width, uint32_t window_height) {
    repaint_all_ = true;
    window_.setView(sf::View(sf::FloatRect(0.0f, 0.0f, static_cast<float>(window_width),
                                           static_cast<float>(window_height))));
    const int64_t largest_texture = sf::Texture::getMaximumSize();
    int64_t zoom = std::min(window_width / options_.width, window_height / options_.height);
    zoom = std::min({zoom, largest_texture / options_.width, largest_texture / options_.height});
    zoom = std::max<int64_t>(zoom, 1);
    if (zoom != zoom_) {
        zoom_ = static_cast<int32_t>(zoom);
        make_image();
    }
    const int64_t left = std::max<int64_t>(0, (window_width - options_.width * zoom) / 2);
    const int64_t top = std::max<int64_t>(0, (window_height - options_.height * zoom) / 2);
    sprite_.setPosition(static_cast<float>(left), static_cast<float>(top));
}

sf::Vector2i PanelWindow::display_pixel_at(int32_t window_x, int32_t window_y) const {
    // The window pixel's centre: its corner, through the view's floating-point transform,
    // can land a hair before a block's edge and floor into the block before.
    const sf::Vector2f corner = window_.mapPixelToCoords({window_x, window_y});
    const sf::Vector2f next = window_.mapPixelToCoords({window_x + 1, window_y + 1});
    const sf::Vector2f point = (corner + next) / 2.0f;
    const sf::Vector2f origin = sprite_.getPosition();
    const float zoom = static_cast<float>(zoom_);
    return {static_cast<int32_t>(std::floor((point.x - origin.x) / zoom)),
            static_cast<int32_t>(std::floor((point.y - origin.y) / zoom))};
}

bool pixel_lit(const uint8_t* bits, int32_t width, int32_t x, int32_t y) {
    const int64_t i = static_cast<int64_t>(y) * width + x;
    return (bits[i / 8] >> (7 - i % 8)) & 1;
}

void PanelWindow::show_title() {
    std::string title = options_.title;
    if (!title_note.empty()) {
        title += "  " + title_note;
    }
    if (options_.inspect && mouse_inside_window_ && mouse_.x >= 0 && mouse_.x < options_.width &&
        mouse_.y >= 0 && mouse_.y < options_.height) {
        const bool lit = pixel_lit(memory_.bits(), options_.width, mouse_.x, mouse_.y);
        title += "  x " + std::to_string(mouse_.x) + "  y " + std::to_string(mouse_.y) +
                 (lit ? "  lit" : "  dark");
    }
    if (title != shown_title_) {
        window_.setTitle(title);
        shown_title_ = title;
    }
}

void PanelWindow::take_screenshot() {
    write_screenshot(BitPicture(memory_.bits(), options_.width, options_.height),
                     panel_look(options_, zoom_));
}

// F9 starts a recording and stops it; neither its press nor its release reaches the
// program, as the screenshot key's do not.
bool PanelWindow::handle_recording_key(const sf::Event& event) {
    const bool press = event.type == sf::Event::KeyPressed;
    if ((!press && event.type != sf::Event::KeyReleased) || event.key.code != sf::Keyboard::F9) {
        return false;
    }
    if (press && recording_ == nullptr) {
        start_recording();
    } else if (press) {
        stop_recording();
    }
    return true;
}

int64_t PanelWindow::recording_milliseconds() const {
    return (steady_nanoseconds() - recording_started_) / 1000000;
}

// The picture as the window shows it now, in the zoom it has now.
void PanelWindow::start_recording() {
    recording_path_ = unused_display_stem({".gif"}) + ".gif";
    recording_ = std::make_unique<GifRecording>(options_.width, options_.height,
                                                panel_look(options_, zoom_));
    std::string error;
    if (!recording_->start(recording_path_, error)) {
        report_error("recording not started: " + error);
        recording_.reset();
        return;
    }
    recording_started_ = steady_nanoseconds();
    recording_->add(memory_.bits(), 0);
    report_error("recording " + recording_path_ + " (F9 again stops it)");
}

void PanelWindow::stop_recording() {
    const int64_t milliseconds = recording_milliseconds();
    std::string error;
    if (!recording_->finish(milliseconds, false, error)) {
        report_error("recording not saved: " + error);
    } else {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(milliseconds) / 1000);
        report_error("recorded " + recording_path_ + " (" +
                     std::to_string(recording_->frames_written()) + " frames, " + seconds + " s, " +
                     std::to_string(recording_->screen_width()) + " x " +
                     std::to_string(recording_->screen_height()) + ")");
    }
    recording_.reset();
}

// The window library's messages, a line at a time: the note that it cannot set vertical
// sync comes on every start under many drivers and tells the user nothing; any other line
// reaches standard error as one of this program's.
class LibraryMessages : public std::streambuf {
  public:
    LibraryMessages() : previous_(sf::err().rdbuf(this)) {}
    ~LibraryMessages() override {
        sync();
        sf::err().rdbuf(previous_);
    }
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

  protected:
    int overflow(int c) override {
        if (c == '\n') {
            pass_line();
        } else if (c != traits_type::eof() && line_.size() < longest_line) {
            line_ += static_cast<char>(c);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        pass_line();
        return 0;
    }

  private:
    static constexpr size_t longest_line = 1000;

    void pass_line() {
        if (!line_.empty() && line_.find("Setting vertical sync not supported") != 0) {
            report_error(line_);
        }
        line_.clear();
    }

    std::streambuf* previous_;
    std::string line_;
};

}  // namespace

void set_title_note(const std::string& note) {
    title_note = note;
}

int run_window(const EmulatorOptions& options, const EmulatorHandlers& handlers) {
    hold_standard_descriptors();
    // The window library aborts when it cannot reach a display, after the terminal has
    // been switched; ask the X server first so that the failure is one clear line, and
    // stay connected until the window exists, so that the server cannot reset between.
    if (report_missing_display()) {
        return exit_failure;
    }
    setup_terminal();
    int status = exit_closed;
    {
        LibraryMessages messages;
        // The window library connects as the window object is made, then makes the window.
        std::optional<WindowCreationGuard> guard(std::in_place);
        PanelWindow window(options, handlers);
        const bool opened = window.open();
        guard.reset();
        release_x_display();
        if (opened) {
            window.run();
        } else {
            status = exit_failure;
        }
    }
    restore_terminal();
    return status;
}
