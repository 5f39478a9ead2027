/*
 * Turns BDF text into a BitmapFont in one forward pass, stopping at the first thing out of place.
 * parse_bdf runs a BdfParser whose steps share one cursor: the current line, its words and its
 * number. A step leaves the line that ended it current, so read_header stops on the STARTCHAR or
 * ENDFONT that read_glyphs then looks at. Lines come from next_line, which skips blanks and
 * comments, except for bitmap rows, which next_raw_line takes as they stand. A failing step
 * records its reason and returns false, which travels up to parse_bdf.
 */
#include "bdf_font.h"

#include <algorithm>
#include <map>
#include <utility>

#include "hex_digits.h"

namespace {

// Keywords that may stand in the font's header or a glyph and carry nothing a bitmap needs.
const char* const ignored_metrics[] = {"SWIDTH", "SWIDTH1", "DWIDTH1", "VVECTOR"};

std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string::npos) {
            break;
        }
        // find_first_of gives npos when the last word runs to the end of the line; the minimum
        // turns that into the line's size, which also ends the loop.
        const size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// A whole decimal number of at most 9 digits, with an optional sign.
bool to_number(const std::string& word, int32_t& value) {
    const size_t digits_start = word[0] == '-' || word[0] == '+' ? 1 : 0;
    // Refuses a lone sign. Nine digits reach 999999999 at most, so neither the accumulation below
    // nor the negation can overflow an int32_t, and the sum of two such numbers still fits.
    if (word.size() == digits_start || word.size() - digits_start > 9) {
        return false;
    }
    int32_t magnitude = 0;
    for (size_t i = digits_start; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (word[i] - '0');
    }
    value = word[0] == '-' ? -magnitude : magnitude;
    return true;
}

// Holds the cursor and what must outlast a single step, such as the announced glyph count and the
// last error. Nothing is reset between runs, so an object serves for one parse.
class BdfParser {
  public:
    explicit BdfParser(const std::string& text) : text_(text) {}

    // The && chain fixes the order of the steps and stops at the first that fails, so error_ holds
    // that step's reason. The font may be partly filled by then.
    bool parse(BitmapFont& font, std::string& error) {
        const bool parsed = read_start() && read_header(font) && read_glyphs(font) && read_end();
        if (!parsed) {
            error = error_;
        }
        return parsed;
    }

  private:
    // Moves to the next line of the text, whatever it holds; false at the end of the text.
    bool next_raw_line() {
        // A text that ends in a newline puts next_start_ exactly at its size, one without puts it
        // one past; both are the end. The line number stays, so messages about a missing end name
        // the last line read.
        if (next_start_ >= text_.size()) {
            line_.clear();
            return false;
        }
        const size_t end = std::min(text_.find('\n', next_start_), text_.size());
        line_.assign(text_, next_start_, end - next_start_);
        if (!line_.empty() && line_.back() == '\r') {
            line_.pop_back();
        }
        next_start_ = end + 1;
        ++line_number_;
        return true;
    }

    // The next line that is neither blank nor a COMMENT; false at the end of the text.
    bool next_line() {
        while (next_raw_line()) {
            words_ = words_of(line_);
            if (!words_.empty() && words_[0] != "COMMENT") {
                return true;
            }
        }
        // Empty words_ mark the end of the text: loops that stop either at a keyword or at the end
        // test words_.empty() afterwards to tell which it was. keyword() must not be called then.
        words_.clear();
        return false;
    }

    int line_number() const { return std::max(line_number_, 1); }

    // Returns false so that callers can end with it. A later call replaces the earlier reason, as
    // read_header does with its own wording for CHARS.
    bool fail(const std::string& reason) {
        error_ = std::to_string(line_number()) + ": " + reason;
        return false;
    }

    bool fail_at_end(const std::string& expected) {
        error_ = std::to_string(line_number()) + ": the file ends before " + expected;
        return false;
    }

    const std::string& keyword() const { return words_[0]; }

    // The text after the keyword, as FONT and STARTCHAR take it.
    std::string rest_of_line() const {
        const std::string& line = line_;
        // Works on the raw line so that blanks inside a name survive. The first match is the
        // keyword itself, since only blanks can stand before it.
        const size_t after = line.find(keyword()) + keyword().size();
        const size_t start = line.find_first_not_of(" \t", after);
        return start == std::string::npos ? "" : line.substr(start);
    }

    // The keyword's numbers; count is how many it takes, count_more a larger allowed count.
    bool numbers(const char* meaning, size_t count, std::vector<int32_t>& values,
                 size_t count_more = 0) {
        const size_t given = words_.size() - 1;
        values.assign(given, 0);
        // A wrong count stops the loop before the first conversion. With count 1 and count_more 2,
        // both "ENCODING 65" and "ENCODING -1 200" pass; with count_more 0 there is no second
        // choice.
        bool all_numbers = given == count || (count_more != 0 && given == count_more);
        for (size_t i = 0; all_numbers && i < given; ++i) {
            all_numbers = to_number(words_[i + 1], values[i]);
        }
        if (!all_numbers) {
            return fail(keyword() + " takes " + meaning);
        }
        return true;
    }

    bool is_ignored_metric() const {
        return std::find(std::begin(ignored_metrics), std::end(ignored_metrics), keyword()) !=
               std::end(ignored_metrics);
    }

    bool read_start() {
        // next_line() has to be tested first: without a usable line there is no word for keyword()
        // to return.
        if (!next_line() || keyword() != "STARTFONT" || words_.size() != 2) {
            return fail("not a BDF font: it does not start with STARTFONT and its version");
        }
        return true;
    }

    bool read_header(BitmapFont& font) {
        bool has_box = false;
        std::vector<int32_t> values;
        while (next_line()) {
            // The header has no end mark of its own; the first glyph or ENDFONT closes it. The box
            // must be known by then because line_ascent and line_descent fall back on it, the
            // count because read_glyphs compares it.
            if (keyword() == "STARTCHAR" || keyword() == "ENDFONT") {
                if (!has_box) {
                    return fail("FONTBOUNDINGBOX is missing before " + keyword());
                }
                if (!has_char_count_) {
                    return fail("CHARS is missing before " + keyword());
                }
                return true;
            }
            if (keyword() == "FONT") {
                font.name = rest_of_line();
            } else if (keyword() == "SIZE") {
                if (!numbers("the point size and the two resolutions", 3, values, 4)) {
                    return false;
                }
            } else if (keyword() == "FONTBOUNDINGBOX") {
                if (!numbers("4 numbers: width height x-offset y-offset", 4, values)) {
                    return false;
                }
                font.box_width = values[0];
                font.box_height = values[1];
                font.box_x_offset = values[2];
                font.box_y_offset = values[3];
                has_box = true;
            } else if (keyword() == "STARTPROPERTIES") {
                if (!read_properties(font)) {
                    return false;
                }
            } else if (keyword() == "CHARS") {
                if (!numbers("the number of glyphs", 1, values) || values[0] < 0) {
                    return fail("CHARS takes the number of glyphs");
                }
                char_count_ = values[0];
                has_char_count_ = true;
            } else if (keyword() == "METRICSSET") {
                if (!numbers("0, 1 or 2", 1, values)) {
                    return false;
                }
                if (values[0] == 1) {
                    return fail("METRICSSET 1 is a font for vertical writing only");
                }
            } else if (keyword() != "CONTENTVERSION" && !is_ignored_metric()) {
                return fail("unknown keyword " + keyword() + " in the font's header");
            }
        }
        return fail_at_end("the first STARTCHAR or ENDFONT");
    }

    bool read_properties(BitmapFont& font) {
        std::vector<int32_t> values;
        if (!numbers("the number of properties", 1, values) || values[0] < 0) {
            return fail("STARTPROPERTIES takes the number of properties");
        }
        const int32_t declared = values[0];
        // Kept because a wrong count shows only at ENDPROPERTIES, when the current line has moved
        // on.
        const int start_line = line_number();
        int32_t count = 0;
        while (next_line() && keyword() != "ENDPROPERTIES") {
            ++count;
            // The field this property fills, or null for the others, which count towards the
            // declared number but may hold any text.
            int32_t* const value = keyword() == "FONT_DESCENT"   ? &font.descent
                                   : keyword() == "FONT_ASCENT"  ? &font.ascent
                                   : keyword() == "DEFAULT_CHAR" ? &font.default_code
                                                                 : nullptr;
            if (value == nullptr) {
                continue;
            }
            if (words_.size() != 2 || !to_number(words_[1], *value)) {
                return fail(keyword() + " takes a whole number");
            }
            // The flags tell a given 0 from an absent value, which line_ascent and line_descent
            // would replace by the bounding box's extent.
            font.has_descent = font.has_descent || keyword() == "FONT_DESCENT";
            font.has_ascent = font.has_ascent || keyword() == "FONT_ASCENT";
        }
        if (words_.empty()) {
            return fail_at_end("ENDPROPERTIES");
        }
        if (count != declared) {
            return fail("STARTPROPERTIES on line " + std::to_string(start_line) + " announces " +
                        std::to_string(declared) + " properties, there are " +
                        std::to_string(count));
        }
        return true;
    }

    bool read_glyphs(BitmapFont& font) {
        // The line of each code's glyph, to name both places when a code comes twice. Glyphs of
        // code -1 stay out, so a font may hold several.
        std::map<int32_t, int> line_of_code;
        while (keyword() == "STARTCHAR") {
            BitmapGlyph glyph;
            if (!read_glyph(font, glyph)) {
                return false;
            }
            if (glyph.code >= 0) {
                const auto [place, fresh] = line_of_code.emplace(glyph.code, glyph.line);
                if (!fresh) {
                    // Moves the number back to the glyph's STARTCHAR, as the cursor already stands
                    // at its ENDCHAR. Parsing ends here, so no later line is misnumbered.
                    line_number_ = glyph.line;
                    return fail("a second glyph of code " + std::to_string(glyph.code) +
                                " (the first is on line " + std::to_string(place->second) + ")");
                }
            }
            font.glyphs.push_back(std::move(glyph));
            if (!next_line()) {
                return fail_at_end("ENDFONT");
            }
        }
        if (keyword() != "ENDFONT") {
            return fail("expected STARTCHAR or ENDFONT, found " + keyword());
        }
        if (static_cast<int32_t>(font.glyphs.size()) != char_count_) {
            return fail("CHARS announces " + std::to_string(char_count_) + " glyphs, there are " +
                        std::to_string(font.glyphs.size()));
        }
        return true;
    }

    bool read_glyph(BitmapFont& font, BitmapGlyph& glyph) {
        glyph_name_ = rest_of_line();
        glyph.line = line_number();
        // Needed besides glyph.code, whose starting value of -1 is also what a valid ENCODING -1
        // stores.
        bool has_code = false;
        bool has_box = false;
        std::vector<int32_t> values;
        while (next_line() && keyword() != "BITMAP") {
            if (keyword() == "ENCODING") {
                if (!numbers("the character code", 1, values, 2) || values[0] < -1) {
                    return fail("ENCODING takes the character code, or -1 and another");
                }
                glyph.code = values[0];
                has_code = true;
            } else if (keyword() == "BBX") {
                if (!numbers("4 numbers: width height x-offset y-offset", 4, values)) {
                    return false;
                }
                // Tested before any pixel is stored: a glyph adds at most 512 x 512 = 262144 bits.
                if (values[0] < 0 || values[1] < 0 || values[0] > bdf_largest_glyph_side ||
                    values[1] > bdf_largest_glyph_side) {
                    return fail("a BBX of " + std::to_string(values[0]) + " x " +
                                std::to_string(values[1]) + " pixels; glyphs from 0 to " +
                                std::to_string(bdf_largest_glyph_side) +
                                " pixels on a side are read");
                }
                glyph.width = values[0];
                glyph.height = values[1];
                glyph.x_offset = values[2];
                glyph.y_offset = values[3];
                has_box = true;
            } else if (keyword() == "DWIDTH") {
                if (!numbers("the advance: 2 numbers, x and y", 2, values)) {
                    return false;
                }
                // The y advance is not kept. Without a DWIDTH, has_advance stays false and
                // convert_font advances by the font's box width instead.
                glyph.advance = values[0];
                glyph.has_advance = true;
            } else if (!is_ignored_metric()) {
                return fail("unknown keyword " + keyword() + " in glyph " + glyph_name_);
            }
        }
        if (words_.empty()) {
            return fail_at_end("the BITMAP of glyph " + glyph_name_);
        }
        if (!has_code || !has_box) {
            return fail("glyph " + glyph_name_ + " has no " + (has_code ? "BBX" : "ENCODING") +
                        " before its BITMAP");
        }
        return read_bitmap(font, glyph);
    }

    // Exactly height rows of whole bytes in hexadecimal, then ENDCHAR; bits past the width
    // are padding and not read.
    bool read_bitmap(BitmapFont& font, BitmapGlyph& glyph) {
        // Two digits a byte, the width rounded up: 5 pixels take (5 + 7) / 8 = 1 byte or 2 digits,
        // 9 pixels take 4 digits.
        const size_t digits = static_cast<size_t>((glyph.width + 7) / 8) * 2;
        font.start_glyph(glyph);
        for (int32_t y = 0; y < glyph.height; ++y) {
            // Raw lines, since next_line would skip the blank rows of a glyph of width 0. Such a
            // row becomes an empty string below, which has just the 0 digits expected.
            if (!next_raw_line()) {
                return fail_at_end("the " + std::to_string(glyph.height) + " rows of glyph " +
                                   glyph_name_);
            }
            const std::vector<std::string> words = words_of(line_);
            const std::string row = words.size() == 1 ? words[0] : "";
            if (row == "ENDCHAR") {
                return fail("glyph " + glyph_name_ + " has " + std::to_string(y) +
                            " bitmap rows, its BBX " + std::to_string(glyph.height));
            }
            if (row.size() != digits || !std::all_of(row.begin(), row.end(), [](char c) {
                    return hex_digit_value(c) >= 0;
                })) {
                return fail("a bitmap row of glyph " + glyph_name_ + " must be " +
                            std::to_string(digits) + " hexadecimal digits for its width of " +
                            std::to_string(glyph.width));
            }
            // Digit x / 4 holds pixel x, its highest bit leftmost. For row 70 at width 5, digit 7
            // is 0111 and gives off, on, on, on; digit 0 gives pixel 4, off, and its other three
            // bits are padding.
            for (int32_t x = 0; x < glyph.width; ++x) {
                font.add_pixel((hex_digit_value(row[static_cast<size_t>(x / 4)]) >> (3 - x % 4)) &
                               1);
            }
        }
        if (!next_line()) {
            return fail_at_end("ENDCHAR of glyph " + glyph_name_);
        }
        if (keyword() != "ENDCHAR") {
            return fail("glyph " + glyph_name_ + " has more bitmap rows than the " +
                        std::to_string(glyph.height) + " of its BBX, or no ENDCHAR");
        }
        return true;
    }

    bool read_end() {
        if (next_line()) {
            return fail("nothing may follow ENDFONT");
        }
        return true;
    }

    // A reference, not a copy: the text must outlive the parser, as it does in parse_bdf.
    const std::string& text_;
    size_t next_start_ = 0;  // of the line after the current one
    std::string line_;
    int line_number_ = 0;
    std::vector<std::string> words_;
    std::string glyph_name_;
    int32_t char_count_ = 0;
    bool has_char_count_ = false;
    std::string error_;
};

}  // namespace

bool parse_bdf(const std::string& text, BitmapFont& font, std::string& error) {
    BdfParser parser(text);
    // Parsing fills a local font, moved out only on success, so a refused text leaves the caller's
    // font as it was.
    BitmapFont parsed;
    if (!parser.parse(parsed, error)) {
        return false;
    }
    font = std::move(parsed);
    return true;
}
