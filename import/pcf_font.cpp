/*
 * Turns the bytes of a PCF file into a BitmapFont; unpacking gzip data is a separate call that
 * parse_pcf does not make itself. A Reader walks one table with bounds checks and a byte order,
 * and PcfParser reads the table of contents and then opens the tables in a fixed order. Properties
 * come before encodings and accelerators, which only fill in what is still unset; metrics give the
 * bitmaps their sizes; the bitmaps build the glyph list that the encodings index. The first step
 * that fails leaves a message and ends the parse, and the caller's font is replaced only after all
 * steps succeed.
 */
#include "pcf_font.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Table types.
constexpr uint32_t pcf_properties = 1u << 0;
constexpr uint32_t pcf_accelerators = 1u << 1;
constexpr uint32_t pcf_metrics = 1u << 2;
constexpr uint32_t pcf_bitmaps = 1u << 3;
constexpr uint32_t pcf_bdf_encodings = 1u << 5;
constexpr uint32_t pcf_bdf_accelerators = 1u << 8;

// Format word: the kind in the high bits, the orders and paddings in the low ones.
constexpr uint32_t pcf_compressed_metrics = 0x100;
constexpr uint32_t pcf_byte_msb_first = 1u << 2;
constexpr uint32_t pcf_bit_msb_first = 1u << 3;

// The most glyphs read: more than any 16-bit encoding holds.
constexpr uint32_t largest_glyph_count = 65536;

// A cursor over one table. A read or skip that would pass the end clears ok_, moves to the end and
// yields zero, and later reads do the same, so callers can make a run of reads and test ok() once
// afterwards. It refers to the file's bytes without copying them, so they must outlive it.
class Reader {
  public:
    // The sum is taken in 64 bits so that a large offset plus size cannot wrap, then cut to the
    // file: offset 1000 and size 600 in a file of 1500 bytes end at 1500.
    Reader(const std::string& bytes, const char* table, uint32_t offset, uint32_t size)
        : bytes_(bytes),
          table_(table),
          at_(offset),
          end_(std::min<uint64_t>(uint64_t{offset} + size, bytes.size())) {}

    void set_format(uint32_t format) { msb_ = (format & pcf_byte_msb_first) != 0; }

    bool ok() const { return ok_; }
    uint64_t at() const { return at_; }
    uint64_t left() const { return at_ <= end_ ? end_ - at_ : 0; }
    const char* table() const { return table_; }

    uint32_t u8() { return static_cast<uint32_t>(take(1)); }
    // The step through 16 bits gives the sign: 0xFFFE becomes -2, where a direct widening would
    // give 65534.
    int32_t i16() { return static_cast<int16_t>(static_cast<uint16_t>(take(2))); }
    uint32_t u16() { return static_cast<uint32_t>(take(2)); }
    int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(take(4))); }
    uint32_t u32() { return static_cast<uint32_t>(take(4)); }
    // The format word, always least significant byte first.
    uint32_t format() {
        // Besides returning the word, this sets the byte order of the reads that follow, so it
        // must be the first read of a table that begins with one. The table of contents has no
        // such word and is read with msb_ still false.
        const bool msb = msb_;
        msb_ = false;
        const uint32_t value = u32();
        msb_ = msb;
        set_format(value);
        return value;
    }

    void skip(uint64_t count) {
        if (count > left()) {
            ok_ = false;
            at_ = end_;
            return;
        }
        at_ += count;
    }

  private:
    // Joins count bytes into an unsigned number in the current order: the bytes 01 02 give 0x0102
    // (258) with msb_ set and 0x0201 (513) without. A short read gives 0, which only ok() tells
    // apart from a stored zero.
    uint64_t take(int count) {
        if (static_cast<uint64_t>(count) > left()) {
            ok_ = false;
            at_ = end_;
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            const auto byte = static_cast<uint8_t>(bytes_[at_ + static_cast<uint64_t>(i)]);
            value = msb_ ? value << 8 | byte : value | uint64_t{byte} << (8 * i);
        }
        at_ += static_cast<uint64_t>(count);
        return value;
    }

    const std::string& bytes_;
    const char* table_;
    uint64_t at_;
    uint64_t end_;
    bool msb_ = false;
    bool ok_ = true;
};

// One 16-byte row of the table of contents; the offset counts from the start of the file.
struct TableEntry {
    uint32_t type = 0;
    uint32_t format = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
};

// Distances in pixels from the glyph's origin on the baseline. The bitmap's size follows from
// them: bearings 1 and 6 with ascent 7 and descent 2 make it 5 wide and 9 high.
struct Metrics {
    int32_t left_bearing = 0;
    int32_t right_bearing = 0;
    int32_t advance = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
};

// Holds what one step leaves for the next: tables_ for open(), metrics_ for the bitmaps, glyphs_
// for the encodings. It is meant for one parse, since tables_ is appended to and never cleared.
class PcfParser {
  public:
    explicit PcfParser(const std::string& bytes) : bytes_(bytes) {}

    // A failed step stops the chain, so the font may be left half filled; parse_pcf passes a local
    // one for that reason.
    bool parse(BitmapFont& font, std::string& error) {
        const bool parsed = read_tables() && read_properties(font) && read_metrics() &&
                            read_bitmaps(font) && read_encodings(font) && read_accelerators(font);
        if (!parsed) {
            error = error_;
        }
        return parsed;
    }

  private:
    // The byte named is where the reader stands, which after a short read is the end of the table
    // and not the start of the missing value.
    bool fail(const Reader& reader, const std::string& reason) {
        error_ = std::string("the ") + reader.table() + " table at byte " +
                 std::to_string(reader.at()) + ": " + reason;
        return false;
    }

    bool truncated(const Reader& reader) { return fail(reader, "the table ends early"); }

    // The first entry wins when a type is listed twice. The pointer leads into tables_, which no
    // longer grows once read_tables has returned.
    const TableEntry* find(uint32_t type) const {
        for (const TableEntry& entry : tables_) {
            if (entry.type == type) {
                return &entry;
            }
        }
        return nullptr;
    }

    bool read_tables() {
        Reader reader(bytes_, "table of contents", 0,
                      static_cast<uint32_t>(std::min<size_t>(bytes_.size(), UINT32_MAX)));
        // These are the four bytes that looks_like_pcf compares; here they are passed over.
        reader.skip(4);
        const uint32_t count = reader.u32();
        // With room for all the 16-byte rows shown here, the reads in the loop below cannot run
        // short.
        if (!reader.ok() || count > 64 || count * 16ull > reader.left()) {
            return fail(reader, "a table count beyond the file");
        }
        for (uint32_t i = 0; i < count; ++i) {
            TableEntry entry;
            entry.type = reader.u32();
            entry.format = reader.u32();
            entry.size = reader.u32();
            entry.offset = reader.u32();
            // Writers round the last table's size up, past the file's end: a table is cut to the
            // file, and one whose reads run past it is refused when they do.
            if (entry.offset >= bytes_.size()) {
                return fail(reader, "table " + std::to_string(i) + " starts beyond the file's end");
            }
            tables_.push_back(entry);
        }
        // The later steps open these three without looking for them first, so their presence has
        // to be settled here. Properties and accelerators are optional.
        for (uint32_t type : {pcf_metrics, pcf_bitmaps, pcf_bdf_encodings}) {
            if (find(type) == nullptr) {
                return fail(reader, std::string("no ") +
                                        (type == pcf_metrics   ? "metrics"
                                         : type == pcf_bitmaps ? "bitmaps"
                                                               : "encodings") +
                                        " table");
            }
        }
        return true;
    }

    // Dereferences the result of find, so the type must be known to be present: either read_tables
    // has required it or the caller has just looked for it.
    Reader open(uint32_t type, const char* name) const {
        const TableEntry& entry = *find(type);
        return Reader(bytes_, name, entry.offset, entry.size);
    }

    bool read_properties(BitmapFont& font) {
        if (find(pcf_properties) == nullptr) {
            return true;
        }
        Reader reader = open(pcf_properties, "properties");
        reader.format();
        const uint32_t count = reader.u32();
        // A property takes 9 bytes: name offset, string flag and value. The check comes before the
        // vector is sized, so a false count cannot ask for memory the file does not back, and the
        // product is 64-bit because 0x20000000 * 9 would wrap in 32.
        if (!reader.ok() || count * 9ull > reader.left()) {
            return fail(reader, "a property count beyond the table");
        }
        struct Property {
            uint32_t name;
            bool is_string;
            int32_t value;
        };
        std::vector<Property> properties(count);
        for (Property& property : properties) {
            property.name = reader.u32();
            property.is_string = reader.u8() != 0;
            property.value = reader.i32();
        }
        // Pads the records to a multiple of four bytes. Since 9 * count and count leave the same
        // remainder by 4, count alone decides: 3 properties take 27 bytes and 1 is skipped.
        reader.skip((count & 3) == 0 ? 0 : 4 - (count & 3));
        const uint32_t strings_size = reader.u32();
        if (!reader.ok() || strings_size > reader.left()) {
            return truncated(reader);
        }
        const uint64_t strings = reader.at();
        // Reads a string from the block behind the records. An offset outside the block gives an
        // empty string, and a string without a closing zero is cut at the block's end.
        const auto string_at = [&](uint32_t offset) -> std::string {
            if (offset >= strings_size) {
                return "";
            }
            const size_t start = strings + offset;
            const size_t end = std::min<size_t>(bytes_.find('\0', start), strings + strings_size);
            return bytes_.substr(start, end - start);
        };
        for (const Property& property : properties) {
            const std::string name = string_at(property.name);
            // A string property's value is an offset into the string block, while the others hold
            // the number itself. A property that occurs twice keeps its last value.
            if (property.is_string) {
                if (name == "FONT") {
                    font.name = string_at(static_cast<uint32_t>(property.value));
                }
                continue;
            }
            if (name == "FONT_ASCENT") {
                font.ascent = property.value;
                font.has_ascent = true;
            } else if (name == "FONT_DESCENT") {
                font.descent = property.value;
                font.has_descent = true;
            } else if (name == "DEFAULT_CHAR") {
                font.default_code = property.value;
            }
        }
        return true;
    }

    bool read_metrics() {
        Reader reader = open(pcf_metrics, "metrics");
        const uint32_t format = reader.format();
        const bool compressed = (format & pcf_compressed_metrics) != 0;
        // Compressed metrics have a 16-bit count and 5 one-byte fields a glyph; the full form has
        // a 32-bit count and 6 two-byte fields, hence the 5 and 12 below.
        const uint32_t count = compressed ? reader.u16() : reader.u32();
        if (!reader.ok() || count > largest_glyph_count ||
            count * (compressed ? 5ull : 12ull) > reader.left()) {
            return fail(reader, "a glyph count beyond the table");
        }
        metrics_.resize(count);
        for (Metrics& m : metrics_) {
            if (compressed) {
                // The bytes are stored with 0x80 added, so 0x86 means 6 and 0x7E means -2.
                m.left_bearing = static_cast<int32_t>(reader.u8()) - 0x80;
                m.right_bearing = static_cast<int32_t>(reader.u8()) - 0x80;
                m.advance = static_cast<int32_t>(reader.u8()) - 0x80;
                m.ascent = static_cast<int32_t>(reader.u8()) - 0x80;
                m.descent = static_cast<int32_t>(reader.u8()) - 0x80;
            } else {
                m.left_bearing = reader.i16();
                m.right_bearing = reader.i16();
                m.advance = reader.i16();
                m.ascent = reader.i16();
                m.descent = reader.i16();
                // Not used, but it must be read to reach the next glyph's 12 bytes.
                reader.u16();  // attributes
            }
            // Keeps width and height within 0 to 512, which read_bitmaps relies on when it
            // computes row sizes and loops over pixels. An empty bitmap is allowed.
            if (m.right_bearing < m.left_bearing || m.ascent + m.descent < 0 ||
                m.right_bearing - m.left_bearing > 512 || m.ascent + m.descent > 512) {
                return fail(reader, "a glyph's metrics give a negative or oversized bitmap");
            }
        }
        return reader.ok() || truncated(reader);
    }

    bool read_bitmaps(BitmapFont& font) {
        Reader reader = open(pcf_bitmaps, "bitmaps");
        const uint32_t format = reader.format();
        const uint32_t count = reader.u32();
        // The two tables pair up by index, so the counts must agree before metrics_[g] is used
        // below.
        if (!reader.ok() || count != metrics_.size() || count * 4ull > reader.left()) {
            return fail(reader, "a bitmap count that differs from the metrics' " +
                                    std::to_string(metrics_.size()));
        }
        std::vector<uint32_t> offsets(count);
        for (uint32_t& offset : offsets) {
            offset = reader.u32();
        }
        // The table states its data size four times, once for each row padding; the low two bits
        // of the format select the one that applies.
        uint32_t sizes[4];
        for (uint32_t& size : sizes) {
            size = reader.u32();
        }
        if (!reader.ok()) {
            return truncated(reader);
        }
        // Both are powers of two in bytes: low format bits of 2 pad rows to 4 bytes, and bits 4
        // and 5 give the unit in the same way.
        const uint32_t pad = 1u << (format & 3);
        const uint32_t unit = 1u << ((format >> 4) & 3);
        const uint64_t data = reader.at();
        const uint64_t data_size = std::min<uint64_t>(sizes[format & 3], reader.left());
        const bool bit_msb = (format & pcf_bit_msb_first) != 0;
        const bool byte_msb = (format & pcf_byte_msb_first) != 0;
        glyphs_.resize(count);
        for (uint32_t g = 0; g < count; ++g) {
            const Metrics& m = metrics_[g];
            BitmapGlyph& glyph = glyphs_[g];
            glyph.width = m.right_bearing - m.left_bearing;
            glyph.height = m.ascent + m.descent;
            glyph.x_offset = m.left_bearing;
            // The bottom edge relative to the baseline, counted upwards: a descent of 2 puts it at
            // -2.
            glyph.y_offset = -m.descent;
            glyph.advance = m.advance;
            glyph.has_advance = true;
            // Rounds the row up to whole pads: a width of 10 takes (10 + 31) / 32 * 4 = 4 bytes
            // with a pad of 4, and (10 + 7) / 8 = 2 with a pad of 1.
            const uint64_t row_bytes =
                (static_cast<uint64_t>(glyph.width) + 8 * pad - 1) / (8 * pad) * pad;
            if (uint64_t{offsets[g]} + row_bytes * static_cast<uint64_t>(glyph.height) >
                data_size) {
                return fail(reader,
                            "glyph " + std::to_string(g) + "'s bitmap lies beyond the table");
            }
            // Comes before the glyph's pixels, which are then added row by row from the top, left
            // to right.
            font.start_glyph(glyph);
            for (int32_t y = 0; y < glyph.height; ++y) {
                const uint64_t row = data + offsets[g] + row_bytes * static_cast<uint64_t>(y);
                for (int32_t x = 0; x < glyph.width; ++x) {
                    uint64_t byte_index = static_cast<uint64_t>(x / 8);
                    // Rows are stored in units; where the byte order differs from the bit order,
                    // the bytes of each unit stand reversed.
                    if (byte_msb != bit_msb && unit > 1) {
                        byte_index = byte_index / unit * unit + (unit - 1 - byte_index % unit);
                    }
                    const auto byte = static_cast<uint8_t>(bytes_[row + byte_index]);
                    // Pixel 2 of a byte is bit 5 when the most significant bit comes first, and
                    // bit 2 otherwise.
                    const int bit = bit_msb ? 7 - x % 8 : x % 8;
                    font.add_pixel((byte >> bit) & 1u);
                }
            }
        }
        return true;
    }

    bool read_encodings(BitmapFont& font) {
        Reader reader = open(pcf_bdf_encodings, "encodings");
        reader.format();
        const int32_t first_column = reader.i16();
        const int32_t last_column = reader.i16();
        const int32_t first_row = reader.i16();
        const int32_t last_row = reader.i16();
        const int32_t default_char = reader.i16();
        // Bounds the loops below to 256 x 256 codes and keeps the codes from 0 to 65535.
        if (!reader.ok() || first_column < 0 || last_column > 255 || first_column > last_column ||
            first_row < 0 || last_row > 255 || first_row > last_row) {
            return fail(reader, "a code range outside 0 to 255 in either byte");
        }
        // A DEFAULT_CHAR property read earlier takes precedence; this value serves only while the
        // code is still negative.
        if (font.default_code < 0) {
            font.default_code = default_char;
        }
        for (int32_t row = first_row; row <= last_row; ++row) {
            for (int32_t column = first_column; column <= last_column; ++column) {
                const uint32_t index = reader.u16();
                if (!reader.ok()) {
                    return truncated(reader);
                }
                // Marks a code that has no glyph.
                if (index == 0xFFFF) {
                    continue;
                }
                if (index >= glyphs_.size()) {
                    return fail(reader, "a code names glyph " + std::to_string(index) + " of " +
                                            std::to_string(glyphs_.size()));
                }
                // Copied because several codes may name one glyph, each copy with its own code;
                // the pixels were added once in read_bitmaps. Glyphs that no code names do not
                // reach the font.
                BitmapGlyph glyph = glyphs_[index];
                // The row is the high byte and the column the low one: row 1, column 2 is code
                // 258.
                glyph.code = row * 256 + column;
                font.glyphs.push_back(glyph);
            }
        }
        return true;
    }

    // Supplies the ascent and descent that the properties did not give, each on its own. The BDF
    // accelerators are preferred when both tables exist, and a font with neither still parses.
    bool read_accelerators(BitmapFont& font) {
        const uint32_t type =
            find(pcf_bdf_accelerators) != nullptr ? pcf_bdf_accelerators : pcf_accelerators;
        if (find(type) == nullptr) {
            return true;
        }
        Reader reader = open(type, "accelerators");
        reader.format();
        // Eight bytes not needed here stand between the format word and the ascent.
        reader.skip(8);
        const int32_t ascent = reader.i32();
        const int32_t descent = reader.i32();
        if (!reader.ok()) {
            return truncated(reader);
        }
        if (!font.has_ascent) {
            font.ascent = ascent;
            font.has_ascent = true;
        }
        if (!font.has_descent) {
            font.descent = descent;
            font.has_descent = true;
        }
        return true;
    }

    const std::string& bytes_;
    std::vector<TableEntry> tables_;
    std::vector<Metrics> metrics_;
    std::vector<BitmapGlyph> glyphs_;
    std::string error_;
};

}  // namespace

bool looks_like_gzip(const std::string& bytes) {
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0x1F &&
           static_cast<uint8_t>(bytes[1]) == 0x8B;
}

// Unpacks chunk by chunk, so the limit is enforced as the data grows and not from a size the file
// claims. When unpacking fails midway, bytes keeps what was produced so far.
bool gunzip(const std::string& packed, std::size_t limit, std::string& bytes, std::string& error) {
    z_stream stream{};
    // 15 is the largest window, and adding 16 makes zlib expect a gzip header and trailer in place
    // of its own.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) {
        error = "cannot start unpacking the gzip data";
        return false;
    }
    // zlib's next_in takes a non-const pointer by default, though inflate only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(std::min<size_t>(packed.size(), UINT32_MAX));
    bytes.clear();
    char chunk[1 << 16];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        bytes.append(chunk, sizeof chunk - stream.avail_out);
        // Tested after each chunk, so the output passes the limit by at most one chunk of 64 KiB
        // before it is refused.
        if (bytes.size() > limit) {
            inflateEnd(&stream);
            error = "the gzip data unpacks to more than " + std::to_string(limit >> 20) + " MiB";
            return false;
        }
        // With the input used up and room left in the chunk, no more output can come, so the data
        // was cut short. A full chunk may still have output pending and gets another round.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_BUF_ERROR;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = "damaged or truncated gzip data";
        return false;
    }
    return true;
}

// A text shorter than four bytes compares unequal, so it needs no size check.
bool looks_like_pcf(const std::string& bytes) {
    return bytes.compare(0, 4, "\1fcp") == 0;
}

// Parses into a fresh font, so a refused file leaves the caller's as it was.
bool parse_pcf(const std::string& bytes, BitmapFont& font, std::string& error) {
    PcfParser parser(bytes);
    BitmapFont parsed;
    if (!parser.parse(parsed, error)) {
        return false;
    }
    font = std::move(parsed);
    return true;
}
