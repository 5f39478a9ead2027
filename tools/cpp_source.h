// What the code-writing tools put into C++ source: names checked before anything is written,
// and text made safe for a comment, so that what they print always compiles.
#pragma once

#include <string>

// Letters, digits and underscores, not starting with a digit, not a keyword or an alternative
// token, and none of the names kept for the compiler (a double underscore anywhere, or an
// underscore and a capital at the start).
bool is_cpp_identifier(const std::string& name);

// The file's name without folder and extension, every character that cannot stand in an
// identifier made an underscore: "icons/wifi-on.png" gives "wifi_on".
std::string identifier_from_file_name(const std::string& path);

// The text with every byte that could end or extend a // comment line (a line end, a
// backslash, anything outside printable ASCII) made a '?'.
std::string comment_safe(const std::string& text);
