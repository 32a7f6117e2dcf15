#include "core/json_text.hpp"

#include <glib.h>

#include <cstdint>

namespace tessaryn {

namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr gunichar kReplacement = 0xFFFD;

bool passes_as_is(unsigned char c) {
  return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// The text's characters one after another, as the literal writes them: a
// run that passes as it is, an ASCII character to escape, or a character
// outside ASCII (U+FFFD for a byte that is not UTF-8). Walked once to count
// and once to write, so that the text written into is sized once: fresh
// memory is dear on a megabyte scale, and growing a string copies it.
template <typename Run, typename Ascii, typename Other>
void walk(std::string_view text, Run run_of, Ascii ascii, Other other) {
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at < end) {
    const char* run = at;
    while (run < end && passes_as_is(static_cast<unsigned char>(*run))) ++run;
    if (run > at) run_of(at, run);
    at = run;
    if (at == end) break;
    if (static_cast<unsigned char>(*at) < 0x80) {
      ascii(*at++);
      continue;
    }
    const gunichar c = g_utf8_get_char_validated(at, end - at);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      other(kReplacement);
      ++at;
      continue;
    }
    other(c);
    at = g_utf8_next_char(at);
  }
}

std::size_t escaped_length(char c) {
  return c == '"' || c == '\\' || c == '\n' || c == '\r' || c == '\t' ? 2 : 6;
}

void append_unit(std::string& out, std::uint32_t unit) {
  const char escaped[6] = {'\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF],
                           kHex[unit & 0xF]};
  out.append(escaped, sizeof escaped);
}

void append_character(std::string& out, gunichar c) {
  if (c < 0x10000) return append_unit(out, c);
  c -= 0x10000;
  append_unit(out, 0xD800 + (c >> 10));
  append_unit(out, 0xDC00 + (c & 0x3FF));
}

void append_escaped_ascii(std::string& out, char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: append_unit(out, static_cast<unsigned char>(c));
  }
}

}  // namespace

std::size_t json_string_length(std::string_view text) {
  std::size_t length = 2;
  walk(
      text, [&](const char* from, const char* to) { length += static_cast<std::size_t>(to - from); },
      [&](char c) { length += escaped_length(c); }, [&](gunichar c) { length += c < 0x10000 ? 6 : 12; });
  return length;
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  walk(
      text, [&](const char* from, const char* to) { out.append(from, to); },
      [&](char c) { append_escaped_ascii(out, c); }, [&](gunichar c) { append_character(out, c); });
  out += '"';
}

void append_json_as_ascii(std::string& out, std::string_view json) {
  const char* at = json.data();
  const char* const end = at + json.size();
  while (at < end) {
    const char* run = at;
    while (run < end && static_cast<unsigned char>(*run) < 0x80) ++run;
    out.append(at, run);
    at = run;
    if (at == end) break;
    const gunichar c = g_utf8_get_char_validated(at, end - at);
    const bool whole = c != static_cast<gunichar>(-1) && c != static_cast<gunichar>(-2);
    append_character(out, whole ? c : kReplacement);
    at = whole ? g_utf8_next_char(at) : at + 1;
  }
}

}  // namespace tessaryn
