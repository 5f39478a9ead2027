// The names of the keys: the Key enum's own names in lower case ("up", "enter", "f12",
// "a", "num1", "page_down", "delete_key"), for scripts and settings that name a key.
#pragma once

#include <string>

#include "emulator.h"

const char* key_name(Key key);
// Every key but Key::unknown has a name; false for any other text.
bool key_from_name(const std::string& name, Key& key);
