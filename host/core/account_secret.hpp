#pragma once
// The account session the page keeps in the desktop keyring: the one keyring
// item it may reach, and the bounds on what it may put there. The page names
// no item: every command reaches this item alone.

#include "core/outcome.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tessaryn {

namespace account_secret {

// The keyring schema, its one attribute and the label the keyring shows.
inline constexpr std::string_view kSchemaName = "app.tessaryn.Tessaryn.AccountSession";
inline constexpr std::string_view kAttributeName = "item";
inline constexpr std::string_view kAttributeValue = "tessaryn_account_session_v1";
inline constexpr std::string_view kLabel = "Tessaryn account session";

// A session with its user record is a few kilobytes; far more is not one.
inline constexpr std::size_t kMaxValueBytes = 64 * 1024;

}  // namespace account_secret

// The refusal text for a value the page asks to keep, or nullopt when it may
// be kept: UTF-8 text (as the keyring holds it) within the bound.
std::optional<std::string> check_account_secret(std::string_view value);

// The answers of the session commands. `keyring` false tells the page no
// keyring is reachable, so it keeps the session in the store itself.
Outcome keyring_unavailable();
Outcome keyring_kept();
Outcome keyring_read(std::optional<std::string> value);

}  // namespace tessaryn
