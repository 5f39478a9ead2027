// What only this fuzzer catches: crashes and sanitizer faults in arguments that coverage guidance
// finds and random calls miss, including radii and walks too long for the model to check.
//
// Decodes its input into a buffer of random size and a sequence of renderer calls: every
// operation of the operation table (scene/scene_operations.h), every font, with arguments from
// near the buffer, from the whole 32-bit range and from its ends. The buffer sits between two
// guard zones; a call that touches a guard byte, or one of the unused bits after the last pixel,
// aborts.
//
// Input layout (all taken through FuzzedDataProvider): the buffer's width and height, its
// initial contents, then one call per 32-bit operation pick until the input runs out or the call
// limit is reached. A pick chooses the first operation at or after it on a ring of the names'
// hashes, so that a new row of the table takes its share from one neighbour and leaves what
// every other input draws as it was. Each integer argument starts with a byte that picks where
// its value comes from.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "guarded_buffer.h"
#include "renderer/low_level_renderer.h"
#include "scene/scene_operations.h"

namespace {

constexpr int32_t largest_side = 1024;
constexpr int calls_per_input = 48;
constexpr size_t longest_text = 40;
constexpr size_t most_vertices = 24;
// The largest image a bitmap call draws; a larger size asked for keeps its width and loses rows.
constexpr size_t most_image_bytes = 4096;
// Pixel steps per input: with the sanitizers and libFuzzer's comparison tracing a step takes
// tens of nanoseconds, so this keeps the slowest input near a tenth of a second, about as much
// as filling the largest buffer once.
constexpr work_budget::Cost steps_per_input = 1 << 20;

// Sizes where the library's arithmetic changes width or a product leaves 32 bits.
const std::array<int64_t, 14> boundary_magnitudes = {
    0,     1,     2,       32767,         32768,   46340,         46341,
    65535, 65536, 1 << 29, (1 << 29) + 1, 1 << 30, INT32_MAX / 2, INT32_MAX,
};

class ArgumentSource {
  public:
    ArgumentSource(FuzzedDataProvider& data, int32_t width, int32_t height)
        : data_(data), span_(std::max(width, height)) {}

    int32_t next() {
        last_ = pick();
        return last_;
    }

  private:
    int32_t pick() {
        switch (data_.ConsumeIntegralInRange<int>(0, 6)) {
            case 0:  // on or next to the buffer
                return data_.ConsumeIntegralInRange<int32_t>(-40, span_ + 40);
            case 1:  // small, either sign: sizes, radii, offsets
                return data_.ConsumeIntegral<int8_t>();
            case 2:  // anywhere
                return data_.ConsumeIntegral<int32_t>();
            case 3: {  // at either end of the range
                const int32_t inward = data_.ConsumeIntegral<uint8_t>();
                return data_.ConsumeBool() ? INT32_MIN + inward : INT32_MAX - inward;
            }
            case 4:  // near the previous argument, so that far-off shapes can still be small
                return static_cast<int32_t>(
                    work_budget::pinned(int64_t{last_} + data_.ConsumeIntegral<int8_t>()));
            case 5: {  // near a size where the arithmetic changes
                const int64_t base = boundary_magnitudes[data_.ConsumeIntegralInRange<size_t>(
                    0, boundary_magnitudes.size() - 1)];
                const int64_t v = base + data_.ConsumeIntegralInRange<int>(-1, 1);
                return static_cast<int32_t>(work_budget::pinned(data_.ConsumeBool() ? -v : v));
            }
            default:  // a power of two
                return data_.ConsumeBool()
                           ? int32_t{1} << data_.ConsumeIntegralInRange<int>(0, 30)
                           : -(int32_t{1} << data_.ConsumeIntegralInRange<int>(0, 30));
        }
    }

    FuzzedDataProvider& data_;
    int32_t span_;
    int32_t last_ = 0;
};

// Mostly real sizes, widths and heights that are not multiples of 8 among them; now and then an
// empty or negative one, which must draw nothing at all.
int32_t buffer_side(FuzzedDataProvider& data) {
    if (data.ConsumeIntegralInRange<int>(0, 15) == 0) {
        return data.ConsumeIntegralInRange<int32_t>(-3, 0);
    }
    return data.ConsumeIntegralInRange<int32_t>(1, largest_side);
}

// FNV-1a: a fixed function of the name, whatever the table's order.
uint32_t name_hash(const char* name) {
    uint32_t hash = 2166136261u;
    for (; *name != '\0'; ++name) {
        hash = (hash ^ static_cast<unsigned char>(*name)) * 16777619u;
    }
    return hash;
}

struct HashedOperation {
    uint32_t hash;
    const SceneOperation* operation;
};

// The table's operations in the order of their hashes.
std::vector<HashedOperation> hash_ring() {
    std::vector<HashedOperation> ring;
    for (const SceneOperation& operation : scene_operations()) {
        ring.push_back({name_hash(operation.name), &operation});
    }
    std::sort(ring.begin(), ring.end(),
              [](const HashedOperation& a, const HashedOperation& b) { return a.hash < b.hash; });
    return ring;
}

const SceneOperation& picked_operation(uint32_t pick) {
    static const std::vector<HashedOperation> ring = hash_ring();
    const auto at = std::lower_bound(
        ring.begin(), ring.end(), pick,
        [](const HashedOperation& entry, uint32_t value) { return entry.hash < value; });
    return *(at == ring.end() ? ring.front() : *at).operation;
}

// The arguments of one call, decoded by the kinds of the operation's parameters.
class CallDecoder {
  public:
    CallDecoder(FuzzedDataProvider& data, ArgumentSource& args) : data_(data), args_(args) {}

    SceneCall call(const SceneOperation& operation) {
        SceneCall call;
        call.operation = &operation;
        for (const SceneParameter& parameter : operation.parameters) {
            call.arguments.push_back(argument(parameter.kind));
        }
        call.on = operation.takes_colour && data_.ConsumeBool();
        return call;
    }

  private:
    SceneArgument argument(ArgumentKind kind) {
        SceneArgument argument;
        argument.kind = kind;
        switch (kind) {
            case ArgumentKind::integer:
                argument.number = args_.next();
                break;
            case ArgumentKind::character:
                argument.character = data_.ConsumeIntegral<char>();
                break;
            case ArgumentKind::text:
            case ArgumentKind::c_text:
                // Characters after an embedded NUL of a c_text are never read, as in any C string.
                argument.text = data_.ConsumeRandomLengthString(longest_text);
                break;
            case ArgumentKind::points:
                argument.points = vertices();
                break;
            case ArgumentKind::font:
                argument.font = &built_in_fonts[data_.ConsumeIntegralInRange<int32_t>(
                    0, built_in_font_count - 1)];
                break;
            case ArgumentKind::bitmap:
            case ArgumentKind::xbm_bitmap:
                argument.bitmap = image();
                break;
        }
        return argument;
    }

    PointList vertices() {
        PointList points(data_.ConsumeIntegralInRange<size_t>(0, most_vertices));
        for (auto& point : points) {
            point.first = args_.next();
            point.second = args_.next();
        }
        return points;
    }

    // An image of exactly the bytes its size asks for, so that a read past its end shows under
    // the address sanitizer; any size, empty and negative ones among them.
    std::shared_ptr<const SceneBitmap> image() {
        auto bitmap = std::make_shared<SceneBitmap>();
        bitmap->width = args_.next();
        bitmap->height = args_.next();
        if (bitmap->width > 0 && bitmap->height > 0) {
            const size_t row_bytes = (static_cast<size_t>(bitmap->width) + 7) / 8;
            if (row_bytes > most_image_bytes) {
                bitmap->width = 0;
                return bitmap;
            }
            bitmap->height = static_cast<int32_t>(std::min<size_t>(
                static_cast<size_t>(bitmap->height), most_image_bytes / row_bytes));
            const size_t size = row_bytes * static_cast<size_t>(bitmap->height);
            bitmap->rows = data_.ConsumeBytes<uint8_t>(size);
            bitmap->rows.resize(size);
        }
        return bitmap;
    }

    FuzzedDataProvider& data_;
    ArgumentSource& args_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    FuzzedDataProvider data(input, size);
    const int32_t width = buffer_side(data);
    const int32_t height = buffer_side(data);
    GuardedBuffer buffer(width, height, data.ConsumeIntegral<uint8_t>());
    LowLevelRenderer renderer(buffer.pixels(), width, height);
    ArgumentSource args(data, width, height);
    CallDecoder decoder(data, args);
    const work_budget::Area area{width, height};
    const std::string command_line;
    work_budget::Cost budget_left = steps_per_input;
    for (int i = 0; i < calls_per_input && data.remaining_bytes() > 0; ++i) {
        const SceneOperation& operation = picked_operation(data.ConsumeIntegral<uint32_t>());
        const SceneCall call = decoder.call(operation);
        const CallArguments arguments(call, command_line);
        const work_budget::Cost cost = operation.cost(area, arguments);
        if (cost > budget_left) {
            continue;  // an unaffordable call is skipped
        }
        budget_left -= cost;
        operation.replay(renderer, arguments);
        if (const char* damage = buffer.damage()) {
            std::fprintf(stderr, "%s on a %d x %d buffer %s\n", operation.name, width, height,
                         damage);
            std::abort();
        }
    }
    return 0;
}
