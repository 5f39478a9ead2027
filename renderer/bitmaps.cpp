// Bitmaps: one-bit images copied into the packed buffer a byte at a time.
//
// Each visible image row lands on one run of the buffer's bit stream, since the buffer's
// rows are not padded. The run is written byte by byte: the eight image bits that fall on
// a buffer byte are fetched from the image row at whatever bit they start, shifted into place
// and merged under a mask that keeps the bits outside the run as they are.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "internal/row_span.h"
#include "internal/wide_coordinates.h"
#include "low_level_renderer.h"

namespace {

constexpr uint8_t reversed_bits(uint8_t byte) {
    uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit) {
        out = static_cast<uint8_t>(out | (((byte >> bit) & 1u) << (7 - bit)));
    }
    return out;
}

// XBM bytes hold their leftmost pixel in bit 0; reversed they read like PBM bytes.
constexpr std::array<uint8_t, 256> reversed_byte_table = [] {
    std::array<uint8_t, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = reversed_bits(static_cast<uint8_t>(i));
    }
    return table;
}();

// Which bit of an image byte holds its leftmost pixel.
enum class BitOrder { most_significant_first, least_significant_first };

uint8_t image_byte(BitOrder order, uint8_t byte) {
    return order == BitOrder::most_significant_first ? byte : reversed_byte_table[byte];
}

// The eight pixels that start `shift` bits into the byte `high`, the rest taken from `low`.
uint8_t straddling_byte(unsigned high, unsigned low, unsigned shift) {
    return static_cast<uint8_t>((high << shift) | (low >> (8 - shift)));
}

// One image row, read as a stream of bits with the leftmost pixel first.
struct ImageRow {
    const uint8_t* bytes;
    std::size_t size;
    BitOrder order;

    uint8_t byte(std::size_t index) const { return image_byte(order, bytes[index]); }

    // The eight pixels from pixel `first` on, the first in the most significant bit; pixels past
    // the row's end read as 0 and are never written, since the caller's mask leaves them out.
    uint8_t eight_from(uint_fast32_t first) const {
        const std::size_t index = static_cast<std::size_t>(first / 8);
        const unsigned shift = static_cast<unsigned>(first % 8);
        const unsigned high = byte(index);
        if (shift == 0) {
            return static_cast<uint8_t>(high);
        }
        const unsigned low = index + 1 < size ? byte(index + 1) : 0u;
        return straddling_byte(high, low, shift);
    }
};

// How image bits merge into a buffer byte under a mask. The bits the image writes are its 1 bits,
// or with `opaque` all of them; they take the image's bits, inverted where the image clears
// (`invert`). One copy of the image walk serves every merge; the plain bitmaps, whose merge is a
// single OR or AND a byte, have their colour fixed when compiling (FixedMerge), which halves
// their cost, while the opaque ones lose less than 5 % to the values.
struct Merge {
    uint8_t opaque;  // 0xFF where the image's 0 bits are written too
    uint8_t invert;  // 0xFF where the image's 1 bits clear

    void merge(uint8_t& byte, uint8_t image, uint8_t mask) const {
        const auto written = static_cast<uint8_t>(mask & (image | opaque));
        byte = static_cast<uint8_t>((byte & ~written) | ((image ^ invert) & written));
    }
};

// The image's 1 bits set (on) or cleared, its 0 bits left alone.
template <bool on>
struct FixedMerge {
    void merge(uint8_t& byte, uint8_t image, uint8_t mask) const {
        write_bits(byte, static_cast<uint8_t>(image & mask), on);
    }
};

// Calls visit(byte, from, mask) for each byte of the buffer that the `count` > 0 bits from bit
// `start` on cover, first to last: `from` is the bit of the byte they start at (0 after the
// first byte), `mask` the bits of the byte they cover.
template <typename Visit>
void for_each_byte_of_run(uint8_t* buffer, uint_fast32_t start, uint_fast32_t count,
                          Visit&& visit) {
    uint8_t* byte = buffer + start / 8;
    for (auto from = static_cast<unsigned>(start % 8); count > 0; from = 0, ++byte) {
        const auto bits = static_cast<unsigned>(std::min<uint_fast32_t>(8 - from, count));
        visit(*byte, from, static_cast<uint8_t>((0xFFu >> from) & (0xFFu << (8 - from - bits))));
        count -= bits;
    }
}

// Writes `count` image pixels from pixel `first` of the row on to the buffer's bits from
// `start` on: a partial first byte, whole bytes, a partial last byte. Bit indices of the buffer
// fit 32 bits, as a pixel's index does; the fast type spares a 64-bit host the widening of each.
template <typename Merge>
void copy_row(uint8_t* buffer, uint_fast32_t start, const ImageRow& row, uint_fast32_t first,
              uint_fast32_t count, Merge merge) {
    uint8_t* byte = buffer + start / 8;
    const auto offset = static_cast<unsigned>(start % 8);
    if (!fast_paths) {
        // The compact build: every byte as the first one, its bits from the image read with the
        // row's end check.
        for_each_byte_of_run(buffer, start, count, [&](uint8_t& to, unsigned from, uint8_t mask) {
            merge.merge(to, static_cast<uint8_t>(row.eight_from(first) >> from), mask);
            first += 8 - from;
        });
        return;
    }
    const uint_fast32_t head = std::min<uint_fast32_t>(8 - offset, count);
    const unsigned head_mask = (0xFFu >> offset) & (0xFFu << (8 - offset - head));
    merge.merge(*byte, static_cast<uint8_t>(row.eight_from(first) >> offset),
                static_cast<uint8_t>(head_mask));
    first += head;
    count -= head;
    ++byte;
    // The eight pixels of a whole byte all lie within the row, so no read needs the end check.
    const uint8_t* image = row.bytes + first / 8;
    const auto shift = static_cast<unsigned>(first % 8);
    const uint_fast32_t whole_bytes = count / 8;
    if (shift == 0) {
        for (uint_fast32_t k = 0; k < whole_bytes; ++k) {
            merge.merge(byte[k], image_byte(row.order, image[k]), 0xFF);
        }
    } else {
        for (uint_fast32_t k = 0; k < whole_bytes; ++k) {
            merge.merge(byte[k],
                        straddling_byte(image_byte(row.order, image[k]),
                                        image_byte(row.order, image[k + 1]), shift),
                        0xFF);
        }
    }
    byte += whole_bytes;
    first += whole_bytes * 8;
    count -= whole_bytes * 8;
    if (count > 0) {
        merge.merge(*byte, row.eight_from(first), static_cast<uint8_t>(0xFFu << (8 - count)));
    }
}

// The image cut to the buffer: columns and rows of the image that land on it, and where the
// first of them lands. All of it fits, since it lies within both the image and the buffer; the
// offsets into the image are below 2^32, the differences of two 32-bit coordinates.
struct VisiblePart {
    uint32_t first_column, columns;
    uint32_t first_row, rows;
    uint32_t left, top;
};

bool visible_part(const LowLevelRenderer& renderer, int32_t x, int32_t y, int32_t width,
                  int32_t height, VisiblePart& part) {
    Interval columns{};
    Interval rows{};
    // The far column and row pinned to 32 bits lose only what lies off every buffer.
    if (width <= 0 || height <= 0 ||
        !clip_run(x, offset_coordinate(x, int64_t{width} - 1), renderer.width, columns) ||
        !clip_run(y, offset_coordinate(y, int64_t{height} - 1), renderer.height, rows)) {
        return false;
    }
    const auto left = static_cast<uint32_t>(columns.first);
    const auto top = static_cast<uint32_t>(rows.first);
    part = {left - static_cast<uint32_t>(x),
            static_cast<uint32_t>(columns.last) - left + 1,
            top - static_cast<uint32_t>(y),
            static_cast<uint32_t>(rows.last) - top + 1,
            left,
            top};
    return true;
}

template <typename Merge>
void copy_image(LowLevelRenderer& renderer, int32_t x, int32_t y, const uint8_t* rows,
                int32_t width, int32_t height, BitOrder order, Merge merge) {
    VisiblePart part{};
    if (!visible_part(renderer, x, y, width, height, part)) {
        return;
    }
    const std::size_t row_bytes = (static_cast<std::size_t>(width) + 7) / 8;
    const auto buffer_width = static_cast<uint32_t>(renderer.width);
    const uint8_t* image_row = rows + std::size_t{part.first_row} * row_bytes;
    uint32_t start = part.top * buffer_width + part.left;
    for (uint32_t r = 0; r < part.rows; ++r, image_row += row_bytes, start += buffer_width) {
        copy_row(renderer.buffer, start, ImageRow{image_row, row_bytes, order}, part.first_column,
                 part.columns, merge);
    }
}

// The image's 1 bits lit (on) or cleared, its 0 bits left alone; with `opaque` its 0 bits
// written as !on too.
void draw_image(LowLevelRenderer& renderer, int32_t x, int32_t y, const uint8_t* rows,
                int32_t width, int32_t height, BitOrder order, bool opaque, bool on) {
    const auto draw = [&](auto merge) {
        copy_image(renderer, x, y, rows, width, height, order, merge);
    };
    constexpr uint8_t all = 0xFF;
    if (!fast_paths || opaque) {
        draw(Merge{opaque ? all : uint8_t{0}, on ? uint8_t{0} : all});
    } else {
        on ? draw(FixedMerge<true>{}) : draw(FixedMerge<false>{});
    }
}

}  // namespace

void LowLevelRenderer::draw_bitmap(int32_t x, int32_t y, const uint8_t* rows, int32_t image_width,
                                   int32_t image_height, bool on) {
    draw_image(*this, x, y, rows, image_width, image_height, BitOrder::most_significant_first,
               false, on);
}

void LowLevelRenderer::draw_bitmap_opaque(int32_t x, int32_t y, const uint8_t* rows,
                                          int32_t image_width, int32_t image_height, bool on) {
    draw_image(*this, x, y, rows, image_width, image_height, BitOrder::most_significant_first, true,
               on);
}

void LowLevelRenderer::draw_xbm(int32_t x, int32_t y, const uint8_t* rows, int32_t image_width,
                                int32_t image_height, bool on) {
    draw_image(*this, x, y, rows, image_width, image_height, BitOrder::least_significant_first,
               false, on);
}

void LowLevelRenderer::draw_xbm_opaque(int32_t x, int32_t y, const uint8_t* rows,
                                       int32_t image_width, int32_t image_height, bool on) {
    draw_image(*this, x, y, rows, image_width, image_height, BitOrder::least_significant_first,
               true, on);
}

// Row by row, each visible run flipped under the same edge masks as a bitmap's.
void LowLevelRenderer::invert_rectangle(int32_t x, int32_t y, int32_t w, int32_t h) {
    VisiblePart part{};
    if (!visible_part(*this, x, y, w, h, part)) {
        return;
    }
    const auto buffer_width = static_cast<uint32_t>(width);
    for (uint32_t r = 0; r < part.rows; ++r) {
        const uint32_t start = (part.top + r) * buffer_width + part.left;
        if (!fast_paths) {
            // The compact build: every byte under its mask.
            for_each_byte_of_run(buffer, start, part.columns,
                                 [](uint8_t& byte, unsigned, uint8_t mask) {
                                     byte = static_cast<uint8_t>(byte ^ mask);
                                 });
            continue;
        }
        const uint32_t end = start + part.columns - 1;
        uint8_t* first = buffer + start / 8;
        uint8_t* last = buffer + end / 8;
        const unsigned head = 0xFFu >> (start % 8);
        const unsigned tail = 0xFFu << (7 - end % 8);
        if (first == last) {
            *first = static_cast<uint8_t>(*first ^ (head & tail));
            continue;
        }
        *first = static_cast<uint8_t>(*first ^ head);
        for (uint8_t* byte = first + 1; byte < last; ++byte) {
            *byte = static_cast<uint8_t>(~*byte);
        }
        *last = static_cast<uint8_t>(*last ^ tail);
    }
}
