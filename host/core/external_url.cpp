#include "core/external_url.hpp"

#include <glib.h>

#include <array>

namespace tessaryn {

std::optional<std::string> open_url_refusal(std::string_view url) {
  if (url.empty()) return "empty url";
  constexpr std::array<std::string_view, 3> allowed_prefixes{"http://", "https://", "mailto:"};
  for (std::string_view prefix : allowed_prefixes) {
    if (url.starts_with(prefix)) return std::nullopt;
  }
  return "only http/https/mailto URLs are allowed";
}

std::vector<std::string> open_url_argv(std::string_view url) {
  return {"xdg-open", std::string(url)};
}

Outcome spawn_detached(const std::vector<std::string>& argv) {
  std::vector<gchar*> c_argv;
  for (const std::string& arg : argv) c_argv.push_back(const_cast<gchar*>(arg.c_str()));
  c_argv.push_back(nullptr);
  g_autoptr(GError) error = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD GLib reaps the child itself, so no main
  // loop watch is needed and the caller never blocks on the child.
  if (!g_spawn_async(nullptr, c_argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error)) {
    return Outcome::failure(error->message);
  }
  return Outcome::success();
}

Outcome open_url(std::string_view url) {
  if (auto refusal = open_url_refusal(url)) return Outcome::failure(*refusal);
  Outcome started = spawn_detached(open_url_argv(url));
  if (!started.ok) return Outcome::failure("failed to open url: " + started.error);
  return Outcome::success();
}

}  // namespace tessaryn
