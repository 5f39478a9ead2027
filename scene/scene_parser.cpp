// Reads scene files line by line. A line that has a problem gives one diagnostic and is
// skipped, and reading goes on with the next, so that one pass lists the first problem of every
// bad line (up to most_scene_diagnostics).
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hex_digits.h"
#include "pbm.h"
#include "scene.h"
#include "scene_operations.h"
#include "text/large_fonts.h"

namespace {

// These two words are handled by SceneReader before the operation table is searched, so a table
// row with either name would never be reached.
constexpr const char* size_keyword = "size";
constexpr const char* font_keyword = "font";
// Has this meaning only as a bare word; the same characters in double quotes are an ordinary text.
constexpr const char* command_line_word = "$command";
// A name in a message is cut to this many bytes, so that a message stays one short line.
constexpr size_t shown_name_length = 40;

// The quoted flag has to travel with the text, because after the quotes are removed the string
// "on" and the word on look the same, yet only the word is a colour.
struct Token {
    size_t column;     // 1-based, in bytes
    std::string text;  // a word as written, or a string's bytes with its escapes resolved
    bool quoted;
};

struct Problem {
    size_t column;
    std::string message;
};

// Thrown inside the reading of one line and caught at its end: a line has one problem at most.
struct LineProblem {
    Problem problem;
};

// LineProblem is not derived from std::exception and is caught only in SceneReader::read_line, so
// whatever calls this must run beneath that function.
[[noreturn]] void fail(size_t column, const std::string& message) {
    throw LineProblem{{column, message}};
}

// Counting '\r' as blank lets files with CRLF line ends read like others. A newline needs no
// mention, as the text has been split at newlines before this is asked.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Bytes as a scene file's string would write them, in quotes; any byte may reach a message
// and none may break its line.
std::string quoted(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string shown = "\"";
    // The limit counts input bytes before escaping, so 40 unprintable bytes still become 160
    // characters.
    for (size_t i = 0; i < bytes.size() && i < shown_name_length; ++i) {
        // Without the unsigned cast a byte above 127 could be negative, and c >> 4 would index in
        // front of the digits. Byte 0xE9 is shown as \xE9.
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '"' || c == '\\') {
            shown += '\\';
            shown += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            shown += static_cast<char>(c);
        } else {
            shown += std::string("\\x") + digits[c >> 4] + digits[c & 15];
        }
    }
    return shown + (bytes.size() > shown_name_length ? "...\"" : "\"");
}

// Levenshtein distance (insert, delete or replace one byte) held in a single row: after round i,
// row[j] is the distance between the first i bytes of a and the first j bytes of b. From
// "draw_lin" to "draw_line" it is 1.
size_t edit_distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old value must be saved before row[j] is overwritten, since it is the diagonal
            // neighbour of the next column.
            const size_t above = row[j];
            // In order: drop a byte of a, insert a byte of b, or replace one, where the comparison
            // adds 0 for equal bytes and 1 for different ones.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// " (did you mean "NAME"?)" for the nearest candidate within half its length of edits, or
// nothing when no candidate is that close.
std::string suggestion(const std::string& word, const std::vector<std::string>& candidates) {
    const std::string* nearest = nullptr;
    size_t nearest_distance = SIZE_MAX;
    for (const std::string& candidate : candidates) {
        // A word far longer than every name is no misspelling, and not worth the table.
        if (word.size() > 2 * candidate.size()) {
            continue;
        }
        const size_t distance = edit_distance(word, candidate);
        // The limit follows the candidate's length, not the word's: "size" accepts at most 2
        // edits, a nine-letter name 4. The strict < keeps the earlier candidate on a tie.
        if (2 * distance <= candidate.size() && distance < nearest_distance) {
            nearest = &candidate;
            nearest_distance = distance;
        }
    }
    return nearest ? " (did you mean " + quoted(*nearest) + "?)" : std::string();
}

std::vector<std::string> operation_names() {
    // The two keywords are not in the operation table, so they are added by hand to be suggested
    // too.
    std::vector<std::string> names = {size_keyword, font_keyword};
    for (const SceneOperation& operation : scene_operations()) {
        names.emplace_back(operation.name);
    }
    return names;
}

// Used for suggestions and also by read_font to refuse taken names, so adding a built-in font also
// reserves its name in scenes.
std::vector<std::string> font_names() {
    std::vector<std::string> names;
    for (const NamedFont& font : built_in_fonts) {
        names.emplace_back(font.name);
    }
    for (const NamedLargeFont& font : large_fonts) {
        names.emplace_back(font.name);
    }
    return names;
}

// --- Tokens ---

// The escape at line[i] (a backslash), appended to text; returns the index after it.
size_t read_escape(const std::string& line, size_t i, std::string& text) {
    if (i + 1 >= line.size()) {
        // The returned index is the line's length, which ends the loop in read_string and lets it
        // report the missing quote.
        return i + 1;  // the string is unterminated, which is the problem to name
    }
    const char kind = line[i + 1];
    // Both bytes are consumed together, so an escaped quote is never seen by the loop in
    // read_string that looks for the closing one.
    if (kind == '"' || kind == '\\') {
        text += kind;
        return i + 2;
    }
    if (kind == 'x') {
        // A negative result means that two hex digits do not follow. \x00 is accepted, so a
        // token's text may contain a NUL byte.
        const int byte = hex_byte_at(line, i + 2);
        if (byte < 0) {
            fail(i + 1, "bad escape: \\x takes exactly two hex digits, such as \\x41");
        }
        text += static_cast<char>(byte);
        return i + 4;
    }
    fail(i + 1,
         "bad escape " + quoted(line.substr(i, 2)) + ": a string knows only \\\", \\\\ and \\xNN");
}

// The string that opens at line[start]; returns the index after its closing quote.
size_t read_string(const std::string& line, size_t start, Token& token) {
    size_t i = start + 1;
    while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\') {
            i = read_escape(line, i, token.text);
        } else {
            token.text += line[i++];
        }
    }
    if (i >= line.size()) {
        fail(start + 1, "unterminated string: it needs a closing \"");
    }
    ++i;
    // Only a blank, a comment or the line's end may follow, so "a""b" and "a"on are refused
    // instead of being split into two tokens.
    if (i < line.size() && !is_blank(line[i]) && line[i] != '#') {
        fail(i + 1, "expected a space after the closing \" of a string");
    }
    return i;
}

std::vector<Token> tokens_of(const std::string& line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (true) {
        while (i < line.size() && is_blank(line[i])) {
            ++i;
        }
        // Outside a string a # starts a comment even in the middle of a word, so `10#x` yields the
        // token 10. A line that is blank or all comment yields no tokens.
        if (i >= line.size() || line[i] == '#') {
            return tokens;
        }
        // Only the first character decides whether a token is a string; a quote further inside a
        // word is an ordinary byte of it.
        Token token{i + 1, "", line[i] == '"'};
        if (token.quoted) {
            i = read_string(line, i, token);
        } else {
            while (i < line.size() && !is_blank(line[i]) && line[i] != '#') {
                token.text += line[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
}

// --- Values ---

std::string found(const Token& token) {
    return token.quoted ? "a string" : quoted(token.text);
}

// A decimal integer with an optional sign, at column of a line; never wrapped.
int32_t integer_in(const std::string& digits, size_t column, const std::string& what) {
    // At most one sign is skipped. A sign alone leaves no digits and fails the check below, as
    // does an empty string.
    size_t i = digits.size() > 0 && (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
    const bool negative = i == 1 && digits[0] == '-';
    if (i >= digits.size() ||
        !std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(i), digits.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        fail(column, "expected an integer for " + what + ", found " + quoted(digits));
    }
    // Digits beyond this value no longer change the magnitude, so input of any length cannot
    // overflow int64_t. It has to be INT32_MAX + 2: with + 1, a huge negative number would stop at
    // -2147483648 and pass as valid.
    constexpr int64_t beyond_range = int64_t{INT32_MAX} + 2;
    int64_t magnitude = 0;
    for (; i < digits.size(); ++i) {
        magnitude = std::min(magnitude * 10 + (digits[i] - '0'), beyond_range);
    }
    // The range is tested after the sign is applied, because 2147483648 is valid only with a
    // minus.
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) {
        fail(column,
             "number " + quoted(digits) + " out of range: integers are -2147483648 to 2147483647");
    }
    return static_cast<int32_t>(value);
}

int32_t integer_of(const Token& token, const std::string& what) {
    if (token.quoted) {
        fail(token.column, "expected an integer for " + what + ", found a string");
    }
    return integer_in(token.text, token.column, what);
}

std::pair<int32_t, int32_t> point_of(const Token& token) {
    const size_t comma = token.text.find(',');
    const auto part_is_integer = [](const std::string& part) {
        // find_first_not_of gives 1 only where exactly one sign is followed by something else. So
        // "-5" skips its sign, while "+-5" and "-" skip none and then fail the digit test.
        const size_t digits = part.find_first_not_of("+-") == 1 ? 1 : 0;
        return part.size() > digits &&
               part.find_first_not_of("0123456789", digits) == std::string::npos;
    };
    // A second comma ends up in the second half and fails its digit test, so "1,2,3" is refused
    // here too.
    if (token.quoted || comma == std::string::npos ||
        !part_is_integer(token.text.substr(0, comma)) ||
        !part_is_integer(token.text.substr(comma + 1))) {
        fail(token.column,
             "bad point " + found(token) + ": expected x,y with no spaces, such as 10,20");
    }
    // The halves can now fail only for their range, and each reports its own column: for "10,20"
    // at column 5, y is at 5 + 2 + 1 = 8.
    return {integer_in(token.text.substr(0, comma), token.column, "x"),
            integer_in(token.text.substr(comma + 1), token.column + comma + 1, "y")};
}

char character_of(const Token& token, const std::string& what) {
    if (token.quoted) {
        // The size is in bytes, so a letter outside ASCII written in UTF-8 is refused although it
        // looks like one character.
        if (token.text.size() != 1) {
            fail(token.column, "a character is one byte, but the string has " +
                                   std::to_string(token.text.size()));
        }
        return token.text[0];
    }
    if (token.text == command_line_word) {
        fail(token.column, "$command stands for a text, not a character");
    }
    // A word with no digit at all, such as a bare A, gets the message that shows how to write a
    // character; anything else goes on to the integer reading and its messages.
    const bool looks_like_number = token.text.find_first_of("0123456789") != std::string::npos;
    if (!looks_like_number) {
        fail(token.column, "expected a character for " + what +
                               ", such as \"A\", \"\\x41\" or a code -128 to 255, found " +
                               quoted(token.text));
    }
    const int32_t code = integer_in(token.text, token.column, what);
    // Covers codes written as signed or as unsigned bytes: -1 and 255 name the same byte.
    if (code < -128 || code > 255) {
        fail(token.column, "character code " + token.text + " out of range: -128 to 255");
    }
    return static_cast<char>(code);
}

using SceneFonts = std::map<std::string, std::shared_ptr<const SceneFont>>;

// The larger built-in font of that name, drawn as a font of a `font` line is; null for another
// name. Made once, and shared by every scene.
std::shared_ptr<const SceneFont> large_scene_font(const std::string& name) {
    // The initialiser runs on the first call only. Later scenes get the same shared objects, which
    // is why they are handed out as const.
    static const std::vector<std::shared_ptr<const SceneFont>> fonts = [] {
        std::vector<std::shared_ptr<const SceneFont>> made;
        for (const NamedLargeFont& large : large_fonts) {
            auto font = std::make_shared<SceneFont>();
            font->name = large.name;
            font->built_in = large.font;
            made.push_back(std::move(font));
        }
        return made;
    }();
    for (const std::shared_ptr<const SceneFont>& font : fonts) {
        if (font->name == name) {
            return font;
        }
    }
    return nullptr;
}

// A 6 x 8 built-in font, or else (into file_font) a larger built-in one or one that a `font`
// line read.
const NamedFont* font_of(const Token& token, const SceneFonts& fonts,
                         std::shared_ptr<const SceneFont>& file_font) {
    // On return exactly one result is set: either the pointer returned, for a 6 x 8 font, or
    // file_font with a null return. An unknown name does not return at all.
    if (token.quoted) {
        fail(token.column, "expected a font name such as font_5x5, found a string");
    }
    for (const NamedFont& font : built_in_fonts) {
        if (token.text == font.name) {
            return &font;
        }
    }
    const auto read = fonts.find(token.text);
    // The order of the two lookups cannot matter, since read_font refuses a name that a built-in
    // font has.
    file_font = read != fonts.end() ? read->second : large_scene_font(token.text);
    if (file_font) {
        return nullptr;
    }
    std::vector<std::string> names = font_names();
    // Fonts of the `font` lines read so far are offered as well, which the built-in list lacks.
    for (const auto& [name, font] : fonts) {
        names.push_back(name);
    }
    fail(token.column, "unknown font " + quoted(token.text) + suggestion(token.text, names));
}

// The bitmaps of one scene: each PBM file is read once, however many calls name it.
// What tells two paths of the same file apart from two files (for files beside the scene,
// their device and inode, so that "x.pbm" and "./x.pbm" are read once); without one, the
// path as the scene writes it.
using BitmapIdentity = std::string (*)(const std::string& folder, const std::string& path);

// Keeps each loaded bitmap under its identity and bit order, and shares it among the calls that
// name it. The reader is held by reference and must outlive the loader. A failed read is not
// remembered, so a later line naming the same file tries again.
class BitmapLoader {
  public:
    BitmapLoader(const BitmapReader& read, BitmapIdentity identify, const std::string& folder)
        : read_(read), identify_(identify), folder_(folder) {}

    // The rows with the leftmost pixel in the least significant bit where xbm_order is set.
    std::shared_ptr<const SceneBitmap> load(const Token& token, bool xbm_order) {
        if (!token.quoted) {
            fail(token.column, "expected the path of a PBM or PNG file in double quotes, found " +
                                   quoted(token.text));
        }
        // The bit order is part of the key because the rows differ: a file used by both
        // draw_bitmap and draw_xbm is loaded twice, once for each order.
        const std::string identity =
            (identify_ == nullptr ? token.text : identify_(folder_, token.text)) +
            (xbm_order ? "\n(xbm)" : "");
        const auto known = by_identity_.find(identity);
        if (known != by_identity_.end()) {
            // The shared bitmap keeps the path and name from its first use, even where this token
            // spells the path differently.
            return known->second;
        }
        BitPicture picture;
        std::string error;
        if (!read_(token.text, picture, error)) {
            fail(token.column, error);
        }
        auto bitmap = std::make_shared<SceneBitmap>(padded_rows(picture, xbm_order));
        bitmap->path = token.text;
        // The suffix separates the two orders of one file: battery.pbm becomes battery and
        // battery_xbm.
        bitmap->name = unused_name(token.text, xbm_order ? "_xbm" : "");
        by_identity_[identity] = bitmap;
        return bitmap;
    }

  private:
    // The picture's unpadded bits as rows of whole bytes, which a PBM file holds too.
    static SceneBitmap padded_rows(const BitPicture& picture, bool xbm_order) {
        SceneBitmap bitmap;
        bitmap.width = picture.width;
        bitmap.height = picture.height;
        // Rounds up to whole bytes: a width of 10 gives 17 / 8 = 2. The resize below fills the
        // rows with zeros, so only lit pixels need writing.
        const size_t row_bytes = (static_cast<size_t>(picture.width) + 7) / 8;
        bitmap.rows.resize(row_bytes * static_cast<size_t>(picture.height));
        for (int32_t y = 0; y < picture.height; ++y) {
            for (int32_t x = 0; x < picture.width; ++x) {
                if (picture.lit(x, y)) {
                    // Pixel x = 9 lies in byte 1 at offset 1: that is 0x02 in XBM order and 0x40
                    // in the other, where the leftmost pixel is the highest bit.
                    bitmap.rows[static_cast<size_t>(y) * row_bytes + static_cast<size_t>(x) / 8] |=
                        static_cast<uint8_t>(xbm_order ? 1u << (x % 8) : 0x80u >> (x % 8));
                }
            }
        }
        return bitmap;
    }

    // The file name without its folder and extension, as an identifier: "icons/battery.pbm"
    // gives "battery", a second "battery" elsewhere "battery_2"; suffix follows the stem.
    std::string unused_name(const std::string& path, const std::string& suffix) {
        std::string stem = path.substr(path.find_last_of('/') + 1);
        // Cuts at the first dot, so "a.b.pbm" gives "a" and ".pbm" gives an empty stem, which is
        // dealt with below.
        stem = stem.substr(0, stem.find('.'));
        for (char& c : stem) {
            // The cast matters, as isalnum is undefined for negative values, which bytes above 127
            // may have as plain char.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        // An identifier may not be empty or start with a digit, so "2x.pbm" becomes image_2x.
        if (stem.empty() || std::isdigit(static_cast<unsigned char>(stem[0]))) {
            stem = "image_" + stem;
        }
        stem += suffix;
        std::string name = stem;
        // Tests made-up names as well as plain ones: if battery_2 has already been given out, a
        // file battery_2.pbm becomes battery_2_2.
        for (int n = 2; names_.count(name) > 0; ++n) {
            name = stem + "_" + std::to_string(n);
        }
        names_.insert(name);
        return name;
    }

    const BitmapReader& read_;
    BitmapIdentity identify_;
    std::string folder_;
    std::map<std::string, std::shared_ptr<const SceneBitmap>> by_identity_;
    std::set<std::string> names_;
};

SceneArgument argument_of(const Token& token, const SceneParameter& parameter,
                          BitmapLoader& bitmaps, const SceneFonts& fonts) {
    SceneArgument argument;
    argument.kind = parameter.kind;
    switch (parameter.kind) {
        case ArgumentKind::integer:
            argument.number = integer_of(token, parameter.name);
            break;
        case ArgumentKind::character:
            argument.character = character_of(token, parameter.name);
            break;
        case ArgumentKind::text:
        case ArgumentKind::c_text:
            // For the bare word the text stored below is just "$command"; CallArguments::text
            // looks at this flag and returns the real command line instead.
            argument.command_line = !token.quoted && token.text == command_line_word;
            if (!token.quoted && !argument.command_line) {
                fail(token.column, std::string("expected a string in double quotes or ") +
                                       command_line_word + " for " + parameter.name + ", found " +
                                       quoted(token.text));
            }
            argument.text = token.text;
            break;
        case ArgumentKind::font:
            // Fills font or file_font, never both; code that reads the argument later has to check
            // for the null one.
            argument.font = font_of(token, fonts, argument.file_font);
            break;
        case ArgumentKind::bitmap:
        case ArgumentKind::xbm_bitmap:
            argument.bitmap = bitmaps.load(token, parameter.kind == ArgumentKind::xbm_bitmap);
            break;
        case ArgumentKind::points:  // the whole list is read by points_of
            break;
    }
    return argument;
}

// --- Lines ---

bool is_colour_word(const Token& token) {
    return !token.quoted && (token.text == "on" || token.text == "off");
}

// The count passed in must already leave out a trailing colour word. Past this check, call_of
// indexes the tokens without testing their number.
void check_argument_count(const SceneOperation& operation, const std::vector<Token>& tokens,
                          size_t arguments) {
    // A points parameter is looked for only in last place, because it takes all remaining
    // arguments.
    const bool takes_points =
        !operation.parameters.empty() && operation.parameters.back().kind == ArgumentKind::points;
    const size_t fixed = operation.parameters.size() - (takes_points ? 1 : 0);
    // No argument of these operations can be the word on or off, so it is a colour misplaced.
    if (!operation.takes_colour && arguments > 0 && is_colour_word(tokens.back())) {
        fail(tokens.back().column, std::string(operation.name) + " takes no colour" +
                                       (draws_text(operation) ? ": text only lights pixels" : ""));
    }
    // The first test also lets a points operation through with no points at all, which gives an
    // empty list.
    if (arguments == fixed || (takes_points && arguments > fixed)) {
        return;
    }
    // tokens[0] is the operation's name, so tokens[fixed + 1] is the first argument too many: the
    // 4 in `draw_circle 1 2 3 4`. With too few arguments the name itself is marked.
    const size_t column = arguments > fixed ? tokens[fixed + 1].column : tokens[0].column;
    fail(column, std::string(operation.name) + " takes " + arguments_form(operation) + " (found " +
                     std::to_string(arguments) + " argument" + (arguments == 1 ? ")" : "s)"));
}

// The points parameter takes every argument from tokens[first] to tokens[end - 1].
SceneArgument points_of(const std::vector<Token>& tokens, size_t first, size_t end) {
    SceneArgument argument;
    argument.kind = ArgumentKind::points;
    for (size_t i = first; i < end; ++i) {
        argument.points.push_back(point_of(tokens[i]));
    }
    return argument;
}

SceneCall call_of(const SceneOperation& operation, const std::vector<Token>& tokens, int32_t line,
                  BitmapLoader& bitmaps, const SceneFonts& fonts) {
    SceneCall call;
    // Points into the static table, so it stays valid for as long as the call does.
    call.operation = &operation;
    call.line = line;
    size_t arguments = tokens.size() - 1;
    // The colour is taken off first, so that the count and the points list see only real
    // arguments. Without a colour word call.on keeps its default.
    if (operation.takes_colour && arguments > 0 && is_colour_word(tokens.back())) {
        call.on = tokens.back().text == "on";
        --arguments;
    }
    check_argument_count(operation, tokens, arguments);
    for (size_t p = 0; p < operation.parameters.size(); ++p) {
        const SceneParameter& parameter = operation.parameters[p];
        // For `draw_polygon 0,0 10,0 5,8 off` arguments is 3, so the points are tokens 1 to 3 and
        // the colour word at 4 stays out.
        call.arguments.push_back(parameter.kind == ArgumentKind::points
                                     ? points_of(tokens, p + 1, arguments + 1)
                                     : argument_of(tokens[p + 1], parameter, bitmaps, fonts));
    }
    return call;
}

// Holds what carries over from line to line: the fonts read, the font chosen by set_font, and
// where the size and the first call stood. Lines must therefore be given in file order. The scene
// grows in here and is to be taken only if no problem was listed.
class SceneReader {
  public:
    SceneReader(const std::string& file_name, const BitmapReader& read_bitmap,
                BitmapIdentity identify, const std::string& folder)
        : file_name_(file_name),
          folder_(file_name.substr(0, file_name.find_last_of('/') + 1)),
          bitmaps_(read_bitmap, identify, folder) {}

    // False once enough problems have been listed.
    bool read_line(const std::string& line, int32_t number) {
        try {
            const std::vector<Token> tokens = tokens_of(line);
            // Blank and comment lines have no tokens; read_statement looks at tokens[0] unchecked
            // and depends on this test.
            if (!tokens.empty()) {
                read_statement(tokens, number);
            }
        } catch (const LineProblem& error) {
            return report(number, error.problem);
        }
        return true;
    }

    Scene& scene() { return scene_; }
    std::vector<std::string>& diagnostics() { return diagnostics_; }

  private:
    void read_statement(const std::vector<Token>& tokens, int32_t number) {
        const Token& name = tokens[0];
        if (name.quoted) {
            fail(name.column, "expected an operation name, found a string");
        }
        if (name.text == size_keyword) {
            read_size(tokens, number);
            return;
        }
        if (name.text == font_keyword) {
            read_font(tokens);
            return;
        }
        const SceneOperation* operation = find_scene_operation(name.text);
        if (!operation) {
            fail(name.column, "unknown operation " + quoted(name.text) +
                                  suggestion(name.text, operation_names()));
        }
        // Throws on a bad argument before any of the state below changes, so a faulty set_font
        // leaves the earlier font in force.
        SceneCall call = call_of(*operation, tokens, number, bitmaps_, fonts_);
        // The conversion to std::string makes this compare the characters; two const char* would
        // compare addresses.
        if (operation->name == std::string("set_font")) {
            // For a 6 x 8 font file_font is null, which clears the previous choice and sends later
            // texts back to the renderer's own font.
            text_font_ = call.arguments[0].file_font;
        } else if (draws_text(*operation)) {
            call.font = text_font_;
        }
        scene_.calls.push_back(std::move(call));
        // Zero stands for none, as line numbers start at 1. A set_font counts as a call here, but
        // a `font` line does not, so size may still follow one.
        first_call_line_ = first_call_line_ ? first_call_line_ : number;
    }

    // font NAME "FILE" [SIZE]: reads the file now, relative to the scene's folder.
    void read_font(const std::vector<Token>& tokens) {
        // The counts include the keyword itself, so 3 and 4 tokens mean two or three arguments.
        if (tokens.size() != 3 && tokens.size() != 4) {
            fail(tokens.size() > 4 ? tokens[4].column : tokens[0].column,
                 "font takes NAME \"FILE\" [SIZE] (found " + std::to_string(tokens.size() - 1) +
                     " arguments)");
        }
        const Token& name = tokens[1];
        const bool identifier =
            !name.quoted && !name.text.empty() &&
            std::all_of(
                name.text.begin(), name.text.end(),
                [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }) &&
            !std::isdigit(static_cast<unsigned char>(name.text[0]));
        if (!identifier) {
            fail(name.column, "a font's name is letters, digits and underscores, found " +
                                  (name.quoted ? std::string("a string") : quoted(name.text)));
        }
        const std::vector<std::string> built_in = font_names();
        // Covers both kinds of built-in font and earlier `font` lines. A line that failed stored
        // nothing, so its name is still free.
        if (fonts_.count(name.text) > 0 ||
            std::find(built_in.begin(), built_in.end(), name.text) != built_in.end()) {
            fail(name.column, "the font name " + quoted(name.text) + " is taken");
        }
        const Token& path = tokens[2];
        if (!path.quoted) {
            fail(path.column,
                 "expected the path of a font file in double quotes, found " + quoted(path.text));
        }
        // A size left out is passed to read_scene_font as 0, the same as a written 0.
        const int32_t size = tokens.size() == 4 ? integer_of(tokens[3], "size") : 0;
        const std::string file =
            !path.text.empty() && path.text[0] == '/' ? path.text : folder_ + path.text;
        auto font = std::make_shared<SceneFont>();
        std::string error;
        if (!read_scene_font(file, size, *font, error)) {
            fail(path.column, error);
        }
        font->name = name.text;
        font->path = path.text;
        font->size = size;
        // Stored only after the file was read, so calls can never find a half-filled font. The
        // scene's list below gets the resolved path, while the font keeps the path as written.
        fonts_[name.text] = font;
        scene_.font_files.push_back(file);
    }

    void read_size(const std::vector<Token>& tokens, int32_t number) {
        if (size_line_) {
            fail(tokens[0].column,
                 "size given twice (first on line " + std::to_string(size_line_) + ")");
        }
        if (first_call_line_) {
            fail(tokens[0].column, "size must come before the first call (line " +
                                       std::to_string(first_call_line_) + ")");
        }
        if (tokens.size() != 3) {
            fail(tokens.size() > 3 ? tokens[3].column : tokens[0].column,
                 "size takes W H (found " + std::to_string(tokens.size() - 1) + " arguments)");
        }
        // A bad height leaves the new width behind, which does no harm because a scene with any
        // problem is not handed over. size_line_ is set last, so a failed size line does not make
        // the next one count as a second.
        scene_.width = side_of(tokens[1], "width");
        scene_.height = side_of(tokens[2], "height");
        size_line_ = number;
    }

    static int32_t side_of(const Token& token, const char* what) {
        const int32_t side = integer_of(token, what);
        if (side < 1 || side > largest_display_side) {
            fail(token.column, std::string(what) + " " + std::to_string(side) +
                                   " out of range: each side is 1 to " +
                                   std::to_string(largest_display_side));
        }
        return side;
    }

    bool report(int32_t number, const Problem& problem) {
        const std::string place =
            file_name_ + ":" + std::to_string(number) + ":" + std::to_string(problem.column) + ": ";
        // The list may thus hold one entry more than the limit: the problem after the last allowed
        // one is replaced by the stopping message. Exactly most_scene_diagnostics problems give no
        // such message.
        if (diagnostics_.size() == most_scene_diagnostics) {
            diagnostics_.push_back(place + "stopping after " +
                                   std::to_string(most_scene_diagnostics) + " problems");
            return false;
        }
        diagnostics_.push_back(place + problem.message);
        return true;
    }

    std::string file_name_;
    std::string folder_;
    BitmapLoader bitmaps_;
    SceneFonts fonts_;
    std::shared_ptr<const SceneFont> text_font_;
    Scene scene_;
    std::vector<std::string> diagnostics_;
    int32_t size_line_ = 0;
    int32_t first_call_line_ = 0;
};

bool parse_scene_reading(const std::string& text, const std::string& file_name, Scene& scene,
                         std::vector<std::string>& diagnostics, const BitmapReader& read_bitmap,
                         BitmapIdentity identify, const std::string& folder);

// A bitmap's path as the scene writes it, taken from the scene's folder unless absolute.
std::string path_beside(const std::string& folder, const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : folder + path;
}

std::string file_identity(const std::string& folder, const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link and its target count as one file.
    if (stat(path_beside(folder, path).c_str(), &status) != 0) {
        // The word in front keeps these keys apart from the device and inode keys, which start
        // with "file".
        return "path " + path;  // the reader then says why
    }
    return "file " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

}  // namespace

bool parse_scene(const std::string& text, const std::string& file_name, Scene& scene,
                 std::vector<std::string>& diagnostics) {
    const std::string folder = file_name.substr(0, file_name.find_last_of('/') + 1);
    // No bitmap larger than the largest scene, which could show no more of it.
    const BitmapReader read_beside_scene = [&folder](const std::string& path, BitPicture& picture,
                                                     std::string& error) {
        return read_pbm_file(path_beside(folder, path), picture, error, largest_display_side);
    };
    // The lambda and the folder it refers to live in this frame, and the reader keeps only a
    // reference to the lambda; that holds because the parse is finished before this returns.
    return parse_scene_reading(text, file_name, scene, diagnostics, read_beside_scene,
                               file_identity, folder);
}

bool parse_scene(const std::string& text, const std::string& file_name, Scene& scene,
                 std::vector<std::string>& diagnostics, const BitmapReader& read_bitmap) {
    // With a null identify the name as written is the key, so "x.pbm" and "./x.pbm" are asked of
    // the caller's reader separately. Font files are still looked up beside file_name.
    return parse_scene_reading(text, file_name, scene, diagnostics, read_bitmap, nullptr, "");
}

namespace {

bool parse_scene_reading(const std::string& text, const std::string& file_name, Scene& scene,
                         std::vector<std::string>& diagnostics, const BitmapReader& read_bitmap,
                         BitmapIdentity identify, const std::string& folder) {
    SceneReader reader(file_name, read_bitmap, identify, folder);
    size_t start = 0;
    int32_t number = 1;
    // The <= lets the piece after a final newline be read as one more, empty line, which does
    // nothing. For "a\nb" start runs 0, 2, 4 and stops beyond the size of 3.
    while (start <= text.size()) {
        // The last line has no newline; find then gives npos, which min turns into the text's end.
        const size_t end = std::min(text.find('\n', start), text.size());
        if (!reader.read_line(text.substr(start, end - start), number)) {
            break;
        }
        start = end + 1;
        // Stays at the largest value instead of overflowing, which would be undefined for a signed
        // integer.
        number = number < INT32_MAX ? number + 1 : number;
    }
    // Appends to what the caller already has in the list. The result depends on this reader's
    // problems alone, so older entries do not make the parse fail.
    diagnostics.insert(diagnostics.end(), reader.diagnostics().begin(), reader.diagnostics().end());
    if (!reader.diagnostics().empty()) {
        return false;
    }
    // Reached only without problems; on failure the caller's scene keeps its former content.
    scene = std::move(reader.scene());
    return true;
}

}  // namespace
