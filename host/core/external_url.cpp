#include "core/external_url.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace tessaryn {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX sequences decoded; anything else, a stray % included, kept as it is.
std::string percent_decoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
      decoded.push_back(static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2])));
      i += 2;
    } else {
      decoded.push_back(text[i]);
    }
  }
  return decoded;
}

// C0 and C1 controls, DEL, and the bidi embeddings, overrides and isolates
// (U+202A to U+202E, U+2066 to U+2069), looked for in UTF-8 bytes.
bool has_forbidden_character(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x20 || byte == 0x7f) return true;
    const auto next = [&](std::size_t k) { return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0; };
    if (byte == 0xc2 && next(1) >= 0x80 && next(1) <= 0x9f) return true;
    if (byte == 0xe2 && next(1) == 0x80 && next(2) >= 0xaa && next(2) <= 0xae) return true;
    if (byte == 0xe2 && next(1) == 0x81 && next(2) >= 0xa6 && next(2) <= 0xa9) return true;
  }
  return false;
}

std::string field_name(std::string_view field) {
  std::string name = percent_decoded(field.substr(0, field.find('=')));
  std::erase_if(name, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  std::transform(name.begin(), name.end(), name.begin(), [](char c) { return std::tolower(static_cast<unsigned char>(c)); });
  return name;
}

bool asks_to_attach(std::string_view field) { return field_name(field).starts_with("attach"); }

// A mail body's lines are separated by percent-encoded line breaks (as mail
// addresses write them); they are taken out of `body` fields before the
// check, and refused anywhere else, where they could start a new header.
std::string without_body_line_breaks(std::string_view url) {
  const std::size_t query = url.find('?');
  if (!url.starts_with("mailto:") || query == std::string_view::npos) return std::string(url);
  std::string kept(url.substr(0, query + 1));
  std::string_view fields = url.substr(query + 1);
  while (true) {
    const std::size_t end = fields.find('&');
    std::string field(fields.substr(0, end));
    if (field_name(field) == "body") {
      for (std::string_view line_break : {"%0D", "%0d", "%0A", "%0a"}) {
        for (std::size_t at; (at = field.find(line_break)) != std::string::npos;) field.erase(at, line_break.size());
      }
    }
    kept += field;
    if (end == std::string_view::npos) return kept;
    kept += '&';
    fields.remove_prefix(end + 1);
  }
}

}  // namespace

std::optional<std::string> open_url_refusal(std::string_view url) {
  if (url.empty()) return "empty url";
  constexpr std::array<std::string_view, 3> allowed_prefixes{"http://", "https://", "mailto:"};
  if (std::none_of(allowed_prefixes.begin(), allowed_prefixes.end(),
                   [url](std::string_view prefix) { return url.starts_with(prefix); })) {
    return "only http/https/mailto URLs are allowed";
  }
  // Decoding covers the raw characters too: they pass through unchanged.
  if (has_forbidden_character(url) || has_forbidden_character(percent_decoded(without_body_line_breaks(url)))) {
    return "the url holds control or text-direction characters";
  }
  return std::nullopt;
}

std::string without_attachments(std::string_view url) {
  const std::size_t query = url.find('?');
  if (!url.starts_with("mailto:") || query == std::string_view::npos) return std::string(url);
  std::string kept;
  std::string_view fields = url.substr(query + 1);
  while (true) {
    const std::size_t end = fields.find('&');
    const std::string_view field = fields.substr(0, end);
    if (!field.empty() && !asks_to_attach(field)) kept += (kept.empty() ? "" : "&") + std::string(field);
    if (end == std::string_view::npos) break;
    fields.remove_prefix(end + 1);
  }
  return std::string(url.substr(0, query)) + (kept.empty() ? "" : "?" + kept);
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

Outcome open_url(std::string_view url, RateLimit& openers, RateLimit::Clock::time_point now) {
  if (auto refusal = open_url_refusal(url)) return Outcome::failure(*refusal);
  if (!openers.take(now)) {
    return Outcome::failure(kTooManyOpeners);
  }
  Outcome started = spawn_detached(open_url_argv(without_attachments(url)));
  if (!started.ok) return Outcome::failure("failed to open url: " + started.error);
  return Outcome::success();
}

}  // namespace tessaryn
