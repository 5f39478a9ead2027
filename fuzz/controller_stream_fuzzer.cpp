// Hands the controller stream reader arbitrary text, in pieces of arbitrary sizes, for both
// controller models. Every problem must be one line that names the stream and its line; the
// stream must end without a crash; and the glass must show exactly what the same lines show
// when the text comes in one piece.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "controller_stream.h"
#include "panel_controller.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "controller stream: %s\n", what);
    std::abort();
}

std::vector<uint8_t> glass_of(const PanelController& controller) {
    std::vector<uint8_t> bits(static_cast<size_t>(controller.width() * controller.height() / 8));
    LowLevelRenderer renderer(bits.data(), controller.width(), controller.height());
    controller.show(renderer);
    return bits;
}

template <typename Controller>
std::vector<uint8_t> run(const std::string& text, const std::vector<size_t>& cuts,
                         Controller controller) {
    ControllerStream stream(controller, "fuzz", [](const std::string& message) {
        if (message.rfind("fuzz:", 0) != 0 || message.find('\n') != std::string::npos) {
            fail("a problem is not one line naming its place");
        }
    });
    size_t start = 0;
    for (const size_t cut : cuts) {
        if (cut > start && cut <= text.size()) {
            stream.feed(text.data() + start, cut - start);
            start = cut;
        }
    }
    stream.feed(text.data() + start, text.size() - start);
    stream.finish();
    return glass_of(controller);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte chooses where the text is cut into pieces.
    const uint8_t seed = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<size_t> cuts;
    for (size_t at = seed % 7 + 1; at < text.size(); at += seed % 13 + 1) {
        cuts.push_back(at);
    }
    if (run(text, cuts, Ssd1306()) != run(text, {}, Ssd1306())) {
        fail("the SSD1306 glass depends on how the text was cut");
    }
    if (run(text, cuts, Sh1106(32, seed % 5)) != run(text, {}, Sh1106(32, seed % 5))) {
        fail("the SH1106 glass depends on how the text was cut");
    }
    return 0;
}
