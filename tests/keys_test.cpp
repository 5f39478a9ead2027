/*
 * Checks that key names and key values convert into each other without loss. One test walks the
 * whole range of keys, one pins sample spellings, and one feeds text that must be refused.
 */
#include "keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(KeyNames, EveryKeyHasItsOwnNameAndIsFoundByIt) {
    std::set<std::string> names;
    // The walk relies on a being the first and alt the last of consecutive enum values; a key
    // added after alt would not be visited.
    for (int i = static_cast<int>(Key::a); i <= static_cast<int>(Key::alt); ++i) {
        const Key key = static_cast<Key>(i);
        const std::string name = key_name(key);
        EXPECT_TRUE(names.insert(name).second) << name << " names two keys";
        Key found = Key::unknown;
        EXPECT_TRUE(key_from_name(name, found)) << name;
        EXPECT_EQ(found, key) << name;
    }
}

// The names are the enum's own, so a reader of the enum can write them.
TEST(KeyNames, AreTheEnumNames) {
    const std::pair<Key, const char*> samples[] = {
        {Key::a, "a"},
        {Key::num1, "num1"},
        {Key::up, "up"},
        {Key::enter, "enter"},
        {Key::f12, "f12"},
        {Key::page_down, "page_down"},
        {Key::delete_key, "delete_key"},
        {Key::alt, "alt"},
        {Key::unknown, "unknown"},
    };
    for (const auto& sample : samples) {
        EXPECT_STREQ(key_name(sample.first), sample.second);
    }
}

TEST(KeyNames, OtherTextIsNoKey) {
    for (const char* text : {"", "unknown", "Up", "UP", "up ", "f13", "num10", "delete", "A"}) {
        // Starts from a real key, so that a failed lookup that overwrites its output is noticed.
        Key key = Key::a;
        EXPECT_FALSE(key_from_name(text, key)) << text;
        EXPECT_EQ(key, Key::a) << text;
    }
}

}  // namespace
