#include "core/file_commands.hpp"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstddef>
#include <optional>

namespace tessaryn {

namespace {

bool is_utf8(std::string_view text) {
  return g_utf8_validate_len(text.data(), text.size(), nullptr);
}

// A replacement keeps the permissions of the file it replaces.
int mode_to_keep(const std::string& path) {
  GStatBuf info;
  return g_stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0666;
}

// Writes a temp file beside the target and renames it over the target, so the
// target is either the old file or the new one. Returns the failure reason.
std::optional<std::string> replace_file(const std::string& path, const void* data, std::size_t size) {
  g_autoptr(GError) error = nullptr;
  const auto flags =
      static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_DURABLE);
  if (g_file_set_contents_full(path.c_str(), static_cast<const gchar*>(data), static_cast<gssize>(size), flags,
                               mode_to_keep(path), &error)) {
    return std::nullopt;
  }
  return std::string(error->message);
}

bool is_blank(std::string_view text) {
  const char* end = text.data() + text.size();
  for (const char* at = text.data(); at < end; at = g_utf8_next_char(at)) {
    const gunichar c = g_utf8_get_char_validated(at, end - at);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || !g_unichar_isspace(c)) return false;
  }
  return true;
}

std::string suggested_name(std::string_view default_name, std::string_view fallback) {
  return std::string(is_blank(default_name) ? fallback : default_name);
}

}  // namespace

Outcome read_callsheet(const std::string& path) {
  g_autofree gchar* contents = nullptr;
  gsize size = 0;
  g_autoptr(GError) error = nullptr;
  if (!g_file_get_contents(path.c_str(), &contents, &size, &error)) {
    return Outcome::failure("Couldn't read " + path + ": " + error->message);
  }
  std::string text(contents, size);
  if (!is_utf8(text)) return Outcome::failure("Couldn't read " + path + ": the file is not UTF-8 text");
  return Outcome::success(std::move(text));
}

Outcome write_callsheet(const std::string& path, std::string_view content) {
  // Read would refuse such a file, so it is never written.
  if (!is_utf8(content)) return Outcome::failure("Couldn't write " + path + ": the content is not UTF-8 text");
  if (auto reason = replace_file(path, content.data(), content.size())) {
    return Outcome::failure("Couldn't write " + path + ": " + *reason);
  }
  return Outcome::success();
}

Outcome rename_callsheet(const std::string& old_path, const std::string& new_path) {
  if (old_path == new_path) return Outcome::success();
  GStatBuf info;
  // lstat, so that even a dangling link at new_path is never replaced.
  if (g_lstat(new_path.c_str(), &info) == 0) {
    return Outcome::failure("A file already exists at " + new_path + " — pick a different name.");
  }
  if (g_rename(old_path.c_str(), new_path.c_str()) != 0) {
    const int cause = errno;
    return Outcome::failure("Couldn't rename " + old_path + " → " + new_path + ": " + g_strerror(cause));
  }
  return Outcome::success();
}

Outcome prepare_pdf_folder(const std::string& path) {
  g_autofree gchar* folder = g_path_get_dirname(path.c_str());
  if (g_mkdir_with_parents(folder, 0777) != 0) {
    const int cause = errno;
    return Outcome::failure(std::string("Couldn't prepare destination folder: ") + g_strerror(cause));
  }
  return Outcome::success();
}

Outcome write_pdf_bytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (Outcome folder = prepare_pdf_folder(path); !folder.ok) return folder;
  if (auto reason = replace_file(path, bytes.data(), bytes.size())) {
    return Outcome::failure("Couldn't write PDF: " + *reason);
  }
  return Outcome::success();
}

std::string suggested_callsheet_name(std::string_view default_name) {
  return suggested_name(default_name, "Untitled");
}

std::string suggested_pdf_name(std::string_view default_name) {
  return suggested_name(default_name, "Call Sheet");
}

std::string ensure_pdf_extension(std::string path) {
  constexpr std::string_view extension = ".pdf";
  const bool has_extension =
      path.size() >= extension.size() &&
      g_ascii_strcasecmp(path.c_str() + path.size() - extension.size(), extension.data()) == 0;
  if (!has_extension) path += extension;
  return path;
}

}  // namespace tessaryn
