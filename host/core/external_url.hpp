#pragma once
// Hands web and mail addresses to the desktop's default browser or mail program.

#include "core/outcome.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaryn {

// The refusal text for an address the editor may not open, or nullopt.
std::optional<std::string> open_url_refusal(std::string_view url);

// The command line that opens an allowed address: xdg-open with the address as its one argument.
std::vector<std::string> open_url_argv(std::string_view url);

// Starts argv[0] (searched on PATH, no shell) and does not wait for it; the
// failure text is the reason it could not start.
Outcome spawn_detached(const std::vector<std::string>& argv);

// The open_url command: the refusal, or the address handed to xdg-open.
Outcome open_url(std::string_view url);

}  // namespace tessaryn
