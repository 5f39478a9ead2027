/*
 * Checks and cleans the text that tools paste into generated C++ source. A caller that has no name
 * from the user derives one with identifier_from_file_name and must still pass it to
 * is_cpp_identifier, because "3d.png" gives "3d" and ".png" gives an empty name. Free text for
 * comments goes through comment_safe instead. The functions share only a constant keyword table
 * and keep no state.
 */
#include "cpp_source.h"

#include <algorithm>
#include <iterator>

namespace {

const char* const keywords[] = {
    "alignas",       "alignof",     "and",
    "and_eq",        "asm",         "auto",
    "bitand",        "bitor",       "bool",
    "break",         "case",        "catch",
    "char",          "char16_t",    "char32_t",
    "char8_t",       "class",       "co_await",
    "co_return",     "co_yield",    "compl",
    "concept",       "const",       "const_cast",
    "consteval",     "constexpr",   "constinit",
    "continue",      "decltype",    "default",
    "delete",        "do",          "double",
    "dynamic_cast",  "else",        "enum",
    "explicit",      "export",      "extern",
    "false",         "float",       "for",
    "friend",        "goto",        "if",
    "inline",        "int",         "long",
    "mutable",       "namespace",   "new",
    "noexcept",      "not",         "not_eq",
    "nullptr",       "operator",    "or",
    "or_eq",         "private",     "protected",
    "public",        "register",    "reinterpret_cast",
    "requires",      "return",      "short",
    "signed",        "sizeof",      "static",
    "static_assert", "static_cast", "struct",
    "switch",        "template",    "this",
    "thread_local",  "throw",       "true",
    "try",           "typedef",     "typeid",
    "typename",      "union",       "unsigned",
    "using",         "virtual",     "void",
    "volatile",      "wchar_t",     "while",
    "xor",           "xor_eq",
};

// Compares ASCII ranges directly, so the locale has no say and bytes above 127 are never letters.
bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_keyword(const std::string& name) {
    return std::find(std::begin(keywords), std::end(keywords), name) != std::end(keywords);
}

bool is_reserved(const std::string& name) {
    // A double underscore counts anywhere, a leading underscore only before a capital: "_Font" is
    // refused, "_font" passes.
    return name.find("__") != std::string::npos ||
           (name.size() >= 2 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z');
}

}  // namespace

bool is_cpp_identifier(const std::string& name) {
    if (name.empty() || is_digit(name[0])) {
        return false;
    }
    const bool plain =
        std::all_of(name.begin(), name.end(), [](char c) { return is_letter(c) || is_digit(c); });
    return plain && !is_keyword(name) && !is_reserved(name);
}

std::string identifier_from_file_name(const std::string& path) {
    // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // path.
    std::string stem = path.substr(path.find_last_of('/') + 1);
    // Cuts at the first dot, so "font.pcf.gz" gives "font".
    stem = stem.substr(0, stem.find('.'));
    for (char& c : stem) {
        c = is_letter(c) || is_digit(c) ? c : '_';
    }
    return stem;
}

std::string comment_safe(const std::string& text) {
    std::string safe = text;
    for (char& c : safe) {
        // A backslash is replaced because at the end of a line it would continue the comment onto
        // the next one.
        c = c >= ' ' && c <= '~' && c != '\\' ? c : '?';
    }
    return safe;
}
