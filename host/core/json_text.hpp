#pragma once
// Writing a JSON string literal straight from text, without a JSON tree:
// the file and store texts that cross to a page run to tens of megabytes.
// The literal is ASCII: every other character is written as \u escapes, so
// the JavaScript string made from it stays one byte per character where it
// can; bytes that are not UTF-8 become U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaryn {

// The length of `text` written as a quoted JSON string, to size the text it
// is written into first.
std::size_t json_string_length(std::string_view text);

// Appends `text` to `out` as a quoted JSON string.
void append_json_string(std::string& out, std::string_view text);

// Appends the JSON text `json` (UTF-8) to `out` with each character past
// ASCII written as its \u escape: a JSON reader reads the same values from
// it, and a script engine keeps it one byte per character.
void append_json_as_ascii(std::string& out, std::string_view json);

}  // namespace tessaryn
