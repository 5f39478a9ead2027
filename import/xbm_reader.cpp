/*
 * Decodes an XBM picture, which is a fragment of C source, into a BitPicture. Scanner cuts the
 * text into tokens and XbmParser looks at one token at a time, checking the defines, the array
 * declaration and the byte list in that order. The defines come first because the width and height
 * fix how many bytes the list must have, and their name fixes the array's. Errors carry the line
 * number that the scanner put on the token, and the caller's picture is set only once the whole
 * text has been accepted.
 */
#include "xbm_reader.h"

#include <utility>
#include <vector>

#include "hex_digits.h"

namespace {

// The kind unreadable covers malformed numbers and unterminated comments; no parser step accepts
// it, so it surfaces as an error where it stands.
enum class Kind { end, word, number, symbol, unreadable };

// For the end of the file and an unterminated comment, text holds a phrase for the error message
// and not source text.
struct Token {
    Kind kind = Kind::end;
    std::string text;
    uint32_t value = 0;  // of a number
    int line = 1;
};

// Splits C source into the few kinds of word an XBM file has; comments and whitespace go.
class Scanner {
  public:
    // Keeps a reference, so the text must outlive the scanner.
    explicit Scanner(const std::string& text) : text_(text) {}

    Token next() {
        // Runs before the line is noted, so a token carries the line it starts on and not that of
        // the blank space before it.
        if (!skip_space_and_comments()) {
            return {Kind::unreadable, "an unterminated comment", 0, line_};
        }
        Token token;
        token.line = line_;
        if (position_ >= text_.size()) {
            token.text = "the end of the file";
            return token;
        }
        const char c = text_[position_];
        // A # joins the letters behind it, so "#define" is one word; with a space after the # it
        // would be two tokens and not match.
        if (is_word_start(c) || c == '#') {
            const size_t start = position_++;
            while (position_ < text_.size() && is_word_part(text_[position_])) {
                ++position_;
            }
            token.kind = Kind::word;
            token.text = text_.substr(start, position_ - start);
        } else if (c >= '0' && c <= '9') {
            read_number(token);
        } else {
            // Any other character becomes a symbol of its own, including those XBM has no use for;
            // the parser refuses them where it expects something else.
            token.kind = Kind::symbol;
            token.text = std::string(1, c);
            ++position_;
        }
        return token;
    }

  private:
    static bool is_word_start(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
    static bool is_word_part(char c) { return is_word_start(c) || (c >= '0' && c <= '9'); }

    // The digit's value in base, or -1 when it is none of that base's digits.
    static int digit_value(char c, int base) {
        const int value = hex_digit_value(c);
        return value < base ? value : -1;
    }

    // Decimal or 0x hexadecimal; more than 8 digits, or a letter stuck to it, is unreadable.
    void read_number(Token& token) {
        const size_t start = position_;
        int base = 10;
        if (text_.compare(position_, 2, "0x") == 0 || text_.compare(position_, 2, "0X") == 0) {
            base = 16;
            position_ += 2;
        }
        // Eight digits fit in 32 bits in either base, so an accepted value has not wrapped. A
        // longer number may wrap in value, but its digit count makes it unreadable. A bare "0x"
        // has no digits and is refused too.
        size_t digits = 0;
        uint32_t value = 0;
        while (position_ < text_.size() && digit_value(text_[position_], base) >= 0) {
            value = value * static_cast<uint32_t>(base) +
                    static_cast<uint32_t>(digit_value(text_[position_], base));
            ++position_;
            ++digits;
        }
        // Takes the stuck letters into the token, so that the message shows all of "12ab"; 99 is
        // simply a count over the limit of 8.
        while (position_ < text_.size() && is_word_part(text_[position_])) {
            ++position_;
            digits = 99;
        }
        token.text = text_.substr(start, position_ - start);
        token.kind = digits == 0 || digits > 8 ? Kind::unreadable : Kind::number;
        token.value = value;
    }

    // Returns false only for a block comment that is never closed; reaching the end of the text
    // counts as success, and next() then reports the end.
    bool skip_space_and_comments() {
        while (position_ < text_.size()) {
            const char c = text_[position_];
            if (c == '\n') {
                ++line_;
                ++position_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++position_;
            } else if (text_.compare(position_, 2, "//") == 0) {
                // Stops at the newline without taking it, so that the branch above counts the
                // line.
                while (position_ < text_.size() && text_[position_] != '\n') {
                    ++position_;
                }
            } else if (text_.compare(position_, 2, "/*") == 0) {
                const size_t close = text_.find("*/", position_ + 2);
                if (close == std::string::npos) {
                    return false;
                }
                // A block comment may span lines, and its newlines are counted here because the
                // jump past it bypasses the branch that does so.
                for (size_t i = position_; i < close; ++i) {
                    line_ += text_[i] == '\n' ? 1 : 0;
                }
                position_ = close + 2;
            } else {
                return true;
            }
        }
        return true;
    }

    const std::string& text_;
    size_t position_ = 0;
    int line_ = 1;
};

// Keeps the current token in token_ and decides on it alone, without looking further ahead. The
// members from name_ on gather what earlier parts stated, for checking the later ones.
class XbmParser {
  public:
    XbmParser(const std::string& text, int32_t max_side) : scanner_(text), max_side_(max_side) {
        // Loads the first token, which the steps expect to find in token_ from the start.
        advance();
    }

    bool parse(BitPicture& picture, std::string& error) {
        const bool whole =
            read_defines() && read_declaration() && read_bytes() &&
            (token_.kind == Kind::end || fail_here("nothing may follow the closing \";\""));
        if (!whole) {
            error = error_;
            return false;
        }
        // Has to follow the checks: to_picture indexes bytes_ without testing, relying on
        // read_bytes having matched its length to the size.
        picture = to_picture();
        return true;
    }

  private:
    void advance() { token_ = scanner_.next(); }

    bool fail_here(const std::string& expected) {
        error_ =
            "line " + std::to_string(token_.line) + ": " + expected + ", found " + describe(token_);
        return false;
    }

    // Serves errors about a value already passed, where token_ may stand on a later line.
    bool fail_on_line(int line, const std::string& reason) {
        error_ = "line " + std::to_string(line) + ": " + reason;
        return false;
    }

    // Source text is quoted; the end of the file and unreadable text are shown bare.
    static std::string describe(const Token& token) {
        return token.kind == Kind::end || token.kind == Kind::unreadable ? token.text
                                                                         : "\"" + token.text + "\"";
    }

    bool is(Kind kind, const char* text) const {
        return token_.kind == kind && token_.text == text;
    }

    // Moves on only on a match, so after a failure token_ is still the one the message describes.
    bool take(Kind kind, const char* text) {
        if (!is(kind, text)) {
            return fail_here(std::string("expected \"") + text + "\"");
        }
        advance();
        return true;
    }

    static bool ends_with(const std::string& word, const std::string& suffix) {
        return word.size() >= suffix.size() &&
               word.compare(word.size() - suffix.size(), suffix.size(), suffix) == 0;
    }

    // #define NAME_width W and NAME_height H, in that order, then the optional hot spot.
    bool read_defines() {
        if (!read_define("_width", width_) || !read_define("_height", height_)) {
            return false;
        }
        // The hot spot is checked for form and then dropped. Once its x line appears, the y line
        // is required.
        uint32_t hot = 0;
        if (is(Kind::word, "#define")) {
            return read_define("_x_hot", hot) && read_define("_y_hot", hot);
        }
        return true;
    }

    // Reads one define whose name ends in suffix. A prefix found by an earlier define must recur:
    // after "cat_width" only "cat_height" is accepted, and the array must be "cat_bits".
    bool read_define(const std::string& suffix, uint32_t& value) {
        if (!take(Kind::word, "#define")) {
            return false;
        }
        const std::string expected_word = name_.empty() ? "NAME" + suffix : name_ + suffix;
        if (token_.kind != Kind::word || !ends_with(token_.text, suffix) ||
            (!name_.empty() && token_.text != expected_word)) {
            return fail_here("expected " + expected_word);
        }
        name_ = token_.text.substr(0, token_.text.size() - suffix.size());
        advance();
        if (token_.kind != Kind::number) {
            return fail_here("expected the number of " + name_ + suffix);
        }
        value = token_.value;
        // Noted before advancing, since token_ then belongs to the text behind the number and
        // often to the next line.
        const int line = token_.line;
        advance();
        // Sides are checked at once, before any size is computed from them; hot spot values have
        // no range check.
        if (suffix == "_width" || suffix == "_height") {
            return check_side(suffix.substr(1), value, line);
        }
        return true;
    }

    bool check_side(const std::string& side, uint32_t value, int line) {
        if (value < 1) {
            return fail_on_line(line, "the " + side + " must be at least 1");
        }
        if (value > static_cast<uint32_t>(max_side_)) {
            return fail_on_line(line, "the " + side + " is " + std::to_string(value) +
                                          " pixels, more than " + std::to_string(max_side_) +
                                          " on a side");
        }
        return true;
    }

    // [static] [const] [unsigned] char NAME_bits [ [COUNT] ] = {
    bool read_declaration() {
        // Each word may be missing, but those present must come in this order.
        for (const char* qualifier : {"static", "const", "unsigned"}) {
            if (is(Kind::word, qualifier)) {
                advance();
            }
        }
        // Tested separately so that the message can say why; otherwise take would report only that
        // "char" was expected.
        if (is(Kind::word, "short")) {
            return fail_here("XBM of 16-bit words is not read: expected \"char\"");
        }
        if (!take(Kind::word, "char")) {
            return false;
        }
        const std::string bits_name = name_ + "_bits";
        if (!take(Kind::word, bits_name.c_str()) || !take(Kind::symbol, "[")) {
            return false;
        }
        // The count is only noted here and compared after the list has been read, with its line
        // kept for the message.
        if (token_.kind == Kind::number) {
            declared_count_ = token_.value;
            count_line_ = token_.line;
            has_declared_count_ = true;
            advance();
        }
        return take(Kind::symbol, "]") && take(Kind::symbol, "=") && take(Kind::symbol, "{");
    }

    // Each row starts on a fresh byte: 10 x 3 pixels take (10 + 7) / 8 = 2 bytes a row, 6 in all.
    size_t expected_count() const { return static_cast<size_t>((width_ + 7) / 8) * height_; }

    // The byte values, comma-separated with an optional trailing comma, then } and ;.
    bool read_bytes() {
        const size_t expected = expected_count();
        while (!is(Kind::symbol, "}")) {
            if (token_.kind != Kind::number) {
                return fail_here(bytes_.empty() ? "expected a byte value"
                                                : "expected a byte or \"}\"");
            }
            if (token_.value > 0xff) {
                return fail_on_line(token_.line, token_.text + " is more than a byte (0xff)");
            }
            // Tested before the byte is stored, so bytes_ never holds more than the picture needs,
            // however long the list is.
            if (bytes_.size() == expected) {
                return fail_on_line(token_.line, "more than the " + std::to_string(expected) +
                                                     " bytes that " + size_text() + " take");
            }
            bytes_.push_back(static_cast<uint8_t>(token_.value));
            advance();
            // Two values in a row without a comma are refused here. After a comma the loop test
            // sees a closing brace first, which is what permits a trailing comma.
            if (!is(Kind::symbol, ",") && !is(Kind::symbol, "}")) {
                return fail_here("expected \",\" or \"}\"");
            }
            if (is(Kind::symbol, ",")) {
                advance();
            }
        }
        // Catches a short list, an empty one included, as a picture has at least one byte.
        if (bytes_.size() != expected) {
            return fail_on_line(token_.line, size_text() + " take " + std::to_string(expected) +
                                                 " bytes, the list has " +
                                                 std::to_string(bytes_.size()));
        }
        if (has_declared_count_ && declared_count_ != expected) {
            return fail_on_line(count_line_,
                                "the array is declared with " + std::to_string(declared_count_) +
                                    " bytes, the picture has " + std::to_string(expected));
        }
        advance();
        return take(Kind::symbol, ";");
    }

    std::string size_text() const {
        return std::to_string(width_) + " x " + std::to_string(height_) + " pixels";
    }

    // Unpacks the bytes row by row; within a byte the lowest bit is the leftmost pixel. With a
    // width of 10, the pixel at x = 9, y = 1 is bit 1 of byte 1 * 2 + 1 = 3.
    BitPicture to_picture() const {
        const auto width = static_cast<int32_t>(width_);
        const auto height = static_cast<int32_t>(height_);
        BitPicture picture(width, height);
        const size_t row_bytes = static_cast<size_t>(width + 7) / 8;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t byte = bytes_[static_cast<size_t>(y) * row_bytes + x / 8];
                picture.set(x, y, (byte >> (x % 8)) & 1);
            }
        }
        return picture;
    }

    Scanner scanner_;
    int32_t max_side_;
    Token token_;
    std::string error_;
    std::string name_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    bool has_declared_count_ = false;
    uint32_t declared_count_ = 0;
    int count_line_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace

// Looks at the first token only, so leading blank space and comments do not matter, but other C
// source that starts with a define also passes; decode_xbm makes the full check.
bool looks_like_xbm(const std::string& text) {
    Scanner scanner(text);
    const Token first = scanner.next();
    return first.kind == Kind::word && first.text == "#define";
}

bool decode_xbm(const std::string& text, int32_t max_side, BitPicture& picture,
                std::string& error) {
    XbmParser parser(text, max_side);
    return parser.parse(picture, error);
}
