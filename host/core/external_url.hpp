#pragma once
// Hands web and mail addresses to the desktop's default browser or mail program.

#include "core/outcome.hpp"
#include "core/rate_limit.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaryn {

// How many programs one window may start to open addresses, per minute.
constexpr std::size_t kOpenersPerMinute = 10;
inline constexpr const char* kTooManyOpeners = "too many programs opened in the last minute; try again shortly";

// The refusal text for an address the editor may not open, or nullopt.
// Control characters and the characters that reorder text (which can make an
// address read as another one) are refused, written raw or percent-encoded;
// only a mail address's body may hold percent-encoded line breaks.
std::optional<std::string> open_url_refusal(std::string_view url);

// The address without the fields of a mail address that ask the mail program
// to attach a file (attach=, attachment=, …); any other address unchanged.
std::string without_attachments(std::string_view url);

// The command line that opens an allowed address: xdg-open with the address as its one argument.
std::vector<std::string> open_url_argv(std::string_view url);

// Starts argv[0] (searched on PATH, no shell) and does not wait for it; the
// failure text is the reason it could not start.
Outcome spawn_detached(const std::vector<std::string>& argv);

// The open_url command for one window: the refusal, or the address (without
// attachments) handed to xdg-open if the window's `openers` allow one more at `now`.
Outcome open_url(std::string_view url, RateLimit& openers, RateLimit::Clock::time_point now);

}  // namespace tessaryn
