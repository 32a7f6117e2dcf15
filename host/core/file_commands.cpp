#include "core/file_commands.hpp"

#include "core/descriptor_writes.hpp"
#include "core/json_text.hpp"
#include "core/sealed_memory_file.hpp"

#include <gio/gio.h>
#include <glib.h>
#include <glib/gstdio.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <variant>

namespace tessaryn {

namespace {

// Enough for any real chain of links; a loop of links ends here.
constexpr int kMaxLinkHops = 40;

bool is_utf8(std::string_view text) {
  return g_utf8_validate_len(text.data(), text.size(), nullptr);
}

std::string reason_of(int cause) {
  return g_strerror(cause);
}

std::string folder_of(const std::string& path) {
  g_autofree gchar* folder = g_path_get_dirname(path.c_str());
  return folder;
}

std::string name_of(const std::string& path) {
  g_autofree gchar* name = g_path_get_basename(path.c_str());
  return name;
}

// The file a path names after following every symbolic link on its last
// component; the file itself may not exist yet. Returns errno on failure.
std::variant<std::string, int> resolve_links(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    GStatBuf info;
    if (g_lstat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) return path;
      return errno;
    }
    if (!S_ISLNK(info.st_mode)) return path;
    g_autoptr(GError) error = nullptr;
    g_autofree gchar* target = g_file_read_link(path.c_str(), &error);
    if (target == nullptr) return EINVAL;
    path = g_path_is_absolute(target) ? std::string(target) : folder_of(path) + "/" + target;
  }
  return ELOOP;
}

bool read_all(int fd, std::string& out) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

// Closes fd; the first failure wins over a later one.
int finish(int fd, bool ok) {
  const int cause = ok ? 0 : errno;
  close(fd);
  return cause;
}

// Reads straight into the text a reply is made from, sized once: documents
// with images run to tens of megabytes. Returns errno on failure.
int read_whole_file(const std::string& path, std::string& out) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info;
  if (fstat(fd, &info) != 0) return finish(fd, false);
  if (S_ISREG(info.st_mode)) out.reserve(static_cast<std::size_t>(info.st_size));
  return finish(fd, read_all(fd, out));
}

// A new file from a template ending in XXXXXX, holding exactly `data`,
// flushed to disk; `keep_mode` overrides the umask. Returns errno on
// failure, with nothing left behind.
int write_new_file(std::string& name_template, int mode, std::optional<int> keep_mode, const char* data,
                   std::size_t size) {
  const int fd = g_mkstemp_full(name_template.data(), O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) return errno;
  const bool ok = (!keep_mode || fchmod(fd, static_cast<mode_t>(*keep_mode)) == 0) && write_all(fd, data, size) &&
                  fsync(fd) == 0;
  if (const int cause = finish(fd, ok)) {
    g_unlink(name_template.c_str());
    return cause;
  }
  return 0;
}

void sync_folder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename has happened; a folder that cannot be flushed keeps it anyway
  // unless the machine fails right now.
  fsync(fd);
  close(fd);
}

// A replacement keeps the permissions of the file it replaces.
std::optional<std::string> replace_atomically(const std::string& target, std::optional<int> keep_mode,
                                              const char* data, std::size_t size) {
  std::string temp = folder_of(target) + "/." + name_of(target) + ".XXXXXX";
  if (const int cause = write_new_file(temp, 0666, keep_mode, data, size)) {
    return reason_of(cause);
  }
  if (g_rename(temp.c_str(), target.c_str()) != 0) {
    const int cause = errno;
    g_unlink(temp.c_str());
    return reason_of(cause);
  }
  sync_folder(folder_of(target));
  return std::nullopt;
}

// Writes `data` over the start of the open file and cuts it there.
bool overwrite(int fd, const char* data, std::size_t size) {
  return lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, data, size) &&
         ftruncate(fd, static_cast<off_t>(size)) == 0 && fsync(fd) == 0;
}

// The copy of the old content, beside the file when its folder takes one,
// else in the temporary folder. Returns errno on failure.
int keep_copy(const std::string& target, const std::string& old, std::string& copy) {
  copy = folder_of(target) + "/." + name_of(target) + ".previous-XXXXXX";
  if (write_new_file(copy, 0600, std::nullopt, old.data(), old.size()) == 0) return 0;
  copy = std::string(g_get_tmp_dir()) + "/tessaryn-previous-XXXXXX";
  return write_new_file(copy, 0600, std::nullopt, old.data(), old.size());
}

std::optional<std::string> write_in_place(const std::string& target, const char* data, std::size_t size) {
  const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return reason_of(errno);
  std::string old;
  std::string copy;
  if (!read_all(fd, old)) return reason_of(finish(fd, false));
  if (const int cause = keep_copy(target, old, copy)) {
    close(fd);
    return reason_of(cause);
  }
  if (overwrite(fd, data, size)) {
    close(fd);
    g_unlink(copy.c_str());
    return std::nullopt;
  }
  const int cause = errno;
  const bool restored = overwrite(fd, old.data(), old.size());
  close(fd);
  if (!restored) return reason_of(cause) + " (the previous content is kept in " + copy + ")";
  g_unlink(copy.c_str());
  return reason_of(cause);
}

// Puts `data` in place of the file at `path`. Returns the failure reason.
std::optional<std::string> save_file(const std::string& path, const void* bytes, std::size_t size) {
  const auto resolved = resolve_links(path);
  if (const int* cause = std::get_if<int>(&resolved)) return reason_of(*cause);
  const std::string& target = std::get<std::string>(resolved);
  const auto* data = static_cast<const char*>(bytes);

  GStatBuf info;
  const bool exists = g_stat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return reason_of(errno);
  const SaveTarget state{
      .exists = exists,
      .regular_file = exists && S_ISREG(info.st_mode),
      .links = exists ? static_cast<unsigned long>(info.st_nlink) : 0,
      .folder_accepts_entries = faccessat(AT_FDCWD, folder_of(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0,
  };
  switch (save_method_for(state)) {
    case SaveMethod::NotAFile: return std::string("not a regular file");
    case SaveMethod::InPlace: return write_in_place(target, data, size);
    case SaveMethod::Replace:
      return replace_atomically(target, exists ? std::optional<int>(info.st_mode & 07777) : std::nullopt, data, size);
  }
  return std::string("unknown save method");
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

// Not an errno value: the copy stopped at bytes that are not UTF-8.
constexpr int kNotUtf8 = -1;

// What TextDecoder drops from the start of a text, and JSON does not take.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Copies the document text in `source` to its end into `into` as ASCII
// (append_json_as_ascii), checking it is UTF-8 a part at a time, so that a
// document of tens of megabytes is never held whole in the host. A
// character cut at a part's end is carried to the next part. Returns 0,
// errno or kNotUtf8.
int copy_document_text(int source, int into) {
  constexpr std::size_t kPart = std::size_t{1} << 20;
  constexpr std::size_t kLongestCharacter = 4;
  const auto buffer = std::make_unique<char[]>(kPart + kLongestCharacter);
  std::string ascii;
  ascii.reserve(3 * kPart);
  std::size_t carried = 0;
  bool at_start = true;
  for (;;) {
    const ssize_t got = read(source, buffer.get() + carried, kPart);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    const std::size_t held = carried + static_cast<std::size_t>(got);
    const char* checked_to = nullptr;
    carried = 0;
    if (!g_utf8_validate_len(buffer.get(), held, &checked_to)) {
      carried = held - static_cast<std::size_t>(checked_to - buffer.get());
      const bool cut = got > 0 && g_utf8_get_char_validated(checked_to, static_cast<gssize>(carried)) ==
                                      static_cast<gunichar>(-2);
      if (!cut) return kNotUtf8;
    }
    std::string_view whole(buffer.get(), held - carried);
    if (at_start && whole.starts_with(kByteOrderMark)) whole.remove_prefix(kByteOrderMark.size());
    at_start = at_start && whole.empty();
    ascii.clear();
    append_json_as_ascii(ascii, whole);
    if (!write_all(into, ascii.data(), ascii.size())) return errno;
    if (got == 0) return 0;
    std::memmove(buffer.get(), buffer.get() + held - carried, carried);
  }
}

}  // namespace

std::variant<SealedFile, std::string> read_callsheet(const std::string& path) {
  const int source = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return "Couldn't read " + path + ": " + reason_of(errno);
  SealedFile text(new_memory_file());
  const int cause = text.fd() < 0 ? errno : copy_document_text(source, text.fd());
  close(source);
  if (cause == kNotUtf8) return "Couldn't read " + path + ": the file is not UTF-8 text";
  if (cause != 0 || !seal_memory_file(text.fd())) return "Couldn't read " + path + ": " + reason_of(cause != 0 ? cause : errno);
  return text;
}

Outcome read_dropped_file(const std::string& path) {
  GStatBuf info;
  if (g_stat(path.c_str(), &info) != 0) return Outcome::failure("Couldn't read " + path + ": " + reason_of(errno));
  if (!S_ISREG(info.st_mode)) return Outcome::failure("Couldn't read " + path + ": it is not a file");
  if (static_cast<std::size_t>(info.st_size) > kMaxDroppedFileBytes) {
    return Outcome::failure("Couldn't read " + path + ": files over " + std::to_string(kMaxDroppedFileBytes >> 20) +
                            " MB can't be added");
  }
  std::string bytes;
  if (const int cause = read_whole_file(path, bytes)) {
    return Outcome::failure("Couldn't read " + path + ": " + reason_of(cause));
  }
  const auto* data = reinterpret_cast<const guchar*>(bytes.data());
  gchar* content_type = g_content_type_guess(path.c_str(), data, bytes.size(), nullptr);
  gchar* mime = g_content_type_get_mime_type(content_type);
  gchar* base64 = g_base64_encode(data, bytes.size());
  gchar* name = g_path_get_basename(path.c_str());
  Json result{{"name", name}, {"mimeType", mime != nullptr ? mime : ""}, {"base64", base64}};
  g_free(name);
  g_free(base64);
  g_free(mime);
  g_free(content_type);
  return Outcome::success(std::move(result));
}

Outcome write_callsheet(const std::string& path, std::string_view content) {
  // Read would refuse such a file, so it is never written.
  if (!is_utf8(content)) return Outcome::failure("Couldn't write " + path + ": the content is not UTF-8 text");
  if (auto reason = save_file(path, content.data(), content.size())) {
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

Outcome write_pdf_bytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (auto reason = save_file(path, bytes.data(), bytes.size())) {
    return Outcome::failure("Couldn't write PDF " + path + ": " + *reason);
  }
  return Outcome::success();
}

SaveMethod save_method_for(const SaveTarget& target) {
  if (!target.exists) return SaveMethod::Replace;
  if (!target.regular_file) return SaveMethod::NotAFile;
  if (target.links > 1 || !target.folder_accepts_entries) return SaveMethod::InPlace;
  return SaveMethod::Replace;
}

std::string suggested_callsheet_name(std::string_view default_name) {
  return suggested_name(default_name, "Untitled");
}

std::string suggested_pdf_name(std::string_view default_name) {
  return suggested_name(default_name, "Call Sheet");
}

std::string ensure_extension(std::string path, std::string_view extension) {
  const bool has_extension =
      path.size() >= extension.size() &&
      g_ascii_strncasecmp(path.c_str() + path.size() - extension.size(), extension.data(), extension.size()) == 0;
  if (!has_extension) path += extension;
  return path;
}

std::string ensure_pdf_extension(std::string path) {
  return ensure_extension(std::move(path), ".pdf");
}

}  // namespace tessaryn
