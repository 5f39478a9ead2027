/*
 * Translates keys to names and back through a single table, so the two directions cannot disagree.
 * Both functions search it row by row and do not depend on its order. The static_assert counts the
 * rows up to Key::alt: a key added before alt needs a row to compile, while one added after it
 * needs the assertion moved as well.
 */
#include "keys.h"

#include <cstddef>

namespace {

// The names are string literals, so the pointer key_name returns stays valid and is not to be
// freed.
struct NamedKey {
    Key key;
    const char* name;
};

// One row per key, in the enum's order.
// clang-format off
constexpr NamedKey named_keys[] = {
    {Key::unknown, "unknown"},
    {Key::a, "a"},
    {Key::b, "b"},
    {Key::c, "c"},
    {Key::d, "d"},
    {Key::e, "e"},
    {Key::f, "f"},
    {Key::g, "g"},
    {Key::h, "h"},
    {Key::i, "i"},
    {Key::j, "j"},
    {Key::k, "k"},
    {Key::l, "l"},
    {Key::m, "m"},
    {Key::n, "n"},
    {Key::o, "o"},
    {Key::p, "p"},
    {Key::q, "q"},
    {Key::r, "r"},
    {Key::s, "s"},
    {Key::t, "t"},
    {Key::u, "u"},
    {Key::v, "v"},
    {Key::w, "w"},
    {Key::x, "x"},
    {Key::y, "y"},
    {Key::z, "z"},
    {Key::num0, "num0"},
    {Key::num1, "num1"},
    {Key::num2, "num2"},
    {Key::num3, "num3"},
    {Key::num4, "num4"},
    {Key::num5, "num5"},
    {Key::num6, "num6"},
    {Key::num7, "num7"},
    {Key::num8, "num8"},
    {Key::num9, "num9"},
    {Key::escape, "escape"},
    {Key::enter, "enter"},
    {Key::space, "space"},
    {Key::backspace, "backspace"},
    {Key::tab, "tab"},
    {Key::left, "left"},
    {Key::right, "right"},
    {Key::up, "up"},
    {Key::down, "down"},
    {Key::home, "home"},
    {Key::end, "end"},
    {Key::page_up, "page_up"},
    {Key::page_down, "page_down"},
    {Key::insert, "insert"},
    {Key::delete_key, "delete_key"},
    {Key::f1, "f1"},
    {Key::f2, "f2"},
    {Key::f3, "f3"},
    {Key::f4, "f4"},
    {Key::f5, "f5"},
    {Key::f6, "f6"},
    {Key::f7, "f7"},
    {Key::f8, "f8"},
    {Key::f9, "f9"},
    {Key::f10, "f10"},
    {Key::f11, "f11"},
    {Key::f12, "f12"},
    {Key::shift, "shift"},
    {Key::control, "control"},
    {Key::alt, "alt"},
};
// clang-format on
static_assert(sizeof named_keys / sizeof named_keys[0] == static_cast<size_t>(Key::alt) + 1,
              "a key without a name");

}  // namespace

const char* key_name(Key key) {
    for (const NamedKey& named : named_keys) {
        if (named.key == key) {
            return named.name;
        }
    }
    // Reached only for a value that has no row, such as a number cast to Key.
    return "unknown";
}

bool key_from_name(const std::string& name, Key& key) {
    for (const NamedKey& named : named_keys) {
        // The text "unknown" is refused although it has a row. The match is exact: "up" is found,
        // "Up" is not, and key is left alone on failure.
        if (named.key != Key::unknown && name == named.name) {
            key = named.key;
            return true;
        }
    }
    return false;
}
