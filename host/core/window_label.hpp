#pragma once
// The label and page address of a sheet window opened by File → New.

#include <chrono>
#include <span>
#include <string>
#include <string_view>

namespace tessaryn {

// Every character that is not a Unicode letter or number becomes one "-".
std::string sanitised_sheet_id(std::string_view sheet_id);

// "sheet-" + the sanitised id; when a window already has that label, "-" and
// the milliseconds of `now` since 1970 (0 before that) are added.
std::string sheet_window_label(std::string_view sheet_id, std::span<const std::string> open_labels,
                               std::chrono::system_clock::time_point now);

// "index.html?sheet=<id>&fresh=1", the id percent-encoded.
std::string sheet_page_address(std::string_view sheet_id);

}  // namespace tessaryn
