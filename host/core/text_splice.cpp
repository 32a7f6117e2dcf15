/*
 * Maps UTF-16 code-unit counts onto byte offsets in UTF-8 text by walking lead bytes: sequences of
 * one to three bytes count as one unit, four-byte sequences as two. advance_utf16_units turns the
 * walk into an offset or nullopt, and splice_utf16_range uses it twice to find the byte range it
 * replaces.
 */
#include "core/text_splice.hpp"

namespace tessaryn {

namespace {

// Judges length from the lead byte alone; any lead byte not matched above counts as four bytes.
size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}

}  // namespace

Utf16Reach reach_utf16_units(std::string_view text, size_t from, size_t units) {
  Utf16Reach reach{.offset = from, .units_left = units};
  while (reach.units_left > 0 && reach.offset < text.size()) {
    const size_t length = sequence_length(static_cast<unsigned char>(text[reach.offset]));
    const size_t width = length == 4 ? 2 : 1;  // outside the basic plane: a surrogate pair
    if (width > reach.units_left) {
      reach.cuts_character = true;
      break;
    }
    // A character whose bytes run past the end stops the walk uncounted, leaving offset at its
    // lead byte.
    if (reach.offset + length > text.size()) break;
    reach.units_left -= width;
    reach.offset += length;
  }
  return reach;
}

std::optional<size_t> advance_utf16_units(std::string_view text, size_t from, size_t units) {
  const Utf16Reach reach = reach_utf16_units(text, from, units);
  if (reach.cuts_character || reach.units_left > 0) return std::nullopt;
  return reach.offset;
}

std::optional<std::string> splice_utf16_range(std::string_view text, size_t at, size_t removed,
                                              std::string_view inserted) {
  const auto begin = advance_utf16_units(text, 0, at);
  if (!begin) return std::nullopt;
  // Counted from the start byte: 2 units over "é€" span 2 + 3 bytes.
  const auto end = advance_utf16_units(text, *begin, removed);
  if (!end) return std::nullopt;
  std::string result;
  result.reserve(text.size() - (*end - *begin) + inserted.size());
  result.append(text.substr(0, *begin)).append(inserted).append(text.substr(*end));
  return result;
}

}  // namespace tessaryn
