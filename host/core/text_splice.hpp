#pragma once
// A page describes a change to a long stored text as the part that differs:
// where it starts and how much of the old text it replaces, counted in the
// UTF-16 code units the page's strings are made of. The store keeps UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessaryn {

// How far a count of code units from byte `from` of `text` gets.
struct Utf16Reach {
  size_t offset = 0;            // after the last whole character counted
  size_t units_left = 0;        // not counted: the text ended first
  bool cuts_character = false;  // the count stops inside a surrogate pair
};
Utf16Reach reach_utf16_units(std::string_view text, size_t from, size_t units);

// The byte offset `units` code units after byte `from` of `text`, or nullopt
// when the text ends first or the count stops inside a character.
std::optional<size_t> advance_utf16_units(std::string_view text, size_t from, size_t units);

// `text` with `removed` code units from code unit `at` replaced by
// `inserted`; nullopt when the range lies outside the text or cuts a
// character in two.
std::optional<std::string> splice_utf16_range(std::string_view text, size_t at, size_t removed,
                                              std::string_view inserted);

}  // namespace tessaryn
