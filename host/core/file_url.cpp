/*
 * Converts a file: URL into a local path using GLib's URI parser. It refuses other schemes, hosts
 * other than this machine and paths that are not absolute, then percent-decodes the path, refuses
 * any decoded NUL and makes the bytes valid UTF-8.
 */
#include "core/file_url.hpp"

#include <glib.h>

#include <cstring>

namespace tessaryn {

namespace {

bool names_this_machine(const char* host) {
  return host == nullptr || *host == '\0' || g_ascii_strcasecmp(host, "localhost") == 0;
}

}  // namespace

std::optional<std::string> file_url_to_path(std::string_view url) {
  const std::string text(url);
  g_autoptr(GUri) uri = g_uri_parse(text.c_str(), G_URI_FLAGS_ENCODED_PATH, nullptr);
  if (uri == nullptr || g_strcmp0(g_uri_get_scheme(uri), "file") != 0 ||
      !names_this_machine(g_uri_get_host(uri))) {
    return std::nullopt;
  }
  const char* encoded_path = g_uri_get_path(uri);
  // The path is still percent-encoded here because of G_URI_FLAGS_ENCODED_PATH, so a relative form
  // such as "file:notes" yields "notes" and is refused.
  if (encoded_path[0] != '/') return std::nullopt;

  g_autoptr(GBytes) decoded = g_uri_unescape_bytes(encoded_path, -1, nullptr, nullptr);
  if (decoded == nullptr) return std::nullopt;
  gsize size = 0;
  const auto* bytes = static_cast<const char*>(g_bytes_get_data(decoded, &size));
  // No file system accepts a NUL inside a path.
  if (size > 0 && std::memchr(bytes, '\0', size) != nullptr) return std::nullopt;

  g_autofree gchar* text_path = g_utf8_make_valid(bytes, static_cast<gssize>(size));
  return std::string(text_path);
}

}  // namespace tessaryn
