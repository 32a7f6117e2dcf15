/*
 * Derives a sheet window's label and its page address from a sheet id. The id is walked one UTF-8
 * character at a time: letters and numbers keep their own bytes, and anything else becomes a dash.
 * The label is then made unique against the open labels with a climbing millisecond suffix. The
 * page address percent-encodes the raw id instead, so sanitising only affects the label.
 */
#include "core/window_label.hpp"

#include <glib.h>

#include <algorithm>

namespace tessaryn {

namespace {

bool is_letter_or_number(gunichar c) {
  switch (g_unichar_type(c)) {
    case G_UNICODE_UPPERCASE_LETTER:
    case G_UNICODE_LOWERCASE_LETTER:
    case G_UNICODE_TITLECASE_LETTER:
    case G_UNICODE_MODIFIER_LETTER:
    case G_UNICODE_OTHER_LETTER:
    case G_UNICODE_DECIMAL_NUMBER:
    case G_UNICODE_LETTER_NUMBER:
    case G_UNICODE_OTHER_NUMBER:
      return true;
    default:
      return false;
  }
}

bool is_taken(std::span<const std::string> labels, const std::string& label) {
  return std::ranges::find(labels, label) != labels.end();
}

}  // namespace

std::string sanitised_sheet_id(std::string_view sheet_id) {
  std::string sanitised;
  const char* end = sheet_id.data() + sheet_id.size();
  for (const char* at = sheet_id.data(); at < end;) {
    // g_utf8_get_char_validated gives -1 for an invalid sequence and -2 for one cut short by the
    // end of the view, so a truncated tail also takes the one-byte dash path and the loop always
    // moves forward.
    const gunichar c = g_utf8_get_char_validated(at, end - at);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      sanitised += '-';  // a stray byte counts as one character
      ++at;
      continue;
    }
    const char* next = g_utf8_next_char(at);
    if (is_letter_or_number(c)) {
      // Kept characters keep their original bytes, so "Día 1" becomes "Día-1".
      sanitised.append(at, next);
    } else {
      sanitised += '-';
    }
    at = next;
  }
  return sanitised;
}

std::string sheet_window_label(std::string_view sheet_id, std::span<const std::string> open_labels,
                               std::chrono::system_clock::time_point now) {
  const std::string label = "sheet-" + sanitised_sheet_id(sheet_id);
  if (!is_taken(open_labels, label)) return label;
  const auto since_epoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  // A clock before 1970 gives 0, so the suffix never has a minus sign. For example, with "sheet-a"
  // and "sheet-a-5000" open and now at 5000 ms, the loop settles on "sheet-a-5001".
  long long millis = std::max<long long>(0, since_epoch.count());
  // Two opens of one sheet within the same millisecond still get distinct labels.
  while (is_taken(open_labels, label + "-" + std::to_string(millis))) ++millis;
  return label + "-" + std::to_string(millis);
}

std::string sheet_page_address(std::string_view sheet_id) {
  const std::string id(sheet_id);
  // No reserved characters are allowed and UTF-8 is not, so "&", "=" and non-ASCII bytes are all
  // escaped, and an id cannot add query parameters.
  g_autofree gchar* escaped = g_uri_escape_string(id.c_str(), nullptr, FALSE);
  return std::string("index.html?sheet=") + escaped + "&fresh=1";
}

}  // namespace tessaryn
