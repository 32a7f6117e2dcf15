/*
 * Checks a session value the page asks to keep against the size bound and UTF-8 rule, and builds
 * the session commands' success answers, whose keyring flag tells the page whether the keyring
 * took part.
 */
#include "core/account_secret.hpp"

#include <glib.h>

namespace tessaryn {

std::optional<std::string> check_account_secret(std::string_view value) {
  if (value.size() > account_secret::kMaxValueBytes) {
    // kMaxValueBytes / 1024 is 64, so the refusal reads "64 KB".
    return "The account session is larger than " + std::to_string(account_secret::kMaxValueBytes / 1024) + " KB";
  }
  if (!g_utf8_validate(value.data(), static_cast<gssize>(value.size()), nullptr)) {
    return "The account session is not UTF-8 text";
  }
  return std::nullopt;
}

Outcome keyring_unavailable() { return Outcome::success(Json{{"keyring", false}}); }

Outcome keyring_kept() { return Outcome::success(Json{{"keyring", true}}); }

Outcome keyring_read(std::optional<std::string> value) {
  return Outcome::success(Json{{"keyring", true}, {"value", value ? Json(std::move(*value)) : Json(nullptr)}});
}

}  // namespace tessaryn
