#include "core/text_splice.hpp"

namespace tessaryn {

namespace {

size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}

}  // namespace

std::optional<size_t> advance_utf16_units(std::string_view text, size_t from, size_t units) {
  size_t offset = from;
  while (units > 0) {
    if (offset >= text.size()) return std::nullopt;
    const size_t length = sequence_length(static_cast<unsigned char>(text[offset]));
    const size_t width = length == 4 ? 2 : 1;  // outside the basic plane: a surrogate pair
    if (width > units || offset + length > text.size()) return std::nullopt;
    units -= width;
    offset += length;
  }
  return offset;
}

std::optional<std::string> splice_utf16_range(std::string_view text, size_t at, size_t removed,
                                              std::string_view inserted) {
  const auto begin = advance_utf16_units(text, 0, at);
  if (!begin) return std::nullopt;
  const auto end = advance_utf16_units(text, *begin, removed);
  if (!end) return std::nullopt;
  std::string result;
  result.reserve(text.size() - (*end - *begin) + inserted.size());
  result.append(text.substr(0, *begin)).append(inserted).append(text.substr(*end));
  return result;
}

}  // namespace tessaryn
