/*
 * Puts a grant check in front of each file command and keeps a JSON record of the documents read
 * or saved. The constructor loads that record into the grants. A successful callsheet read or save
 * rewrites the whole record when note_document reports a change, and a successful rename always
 * rewrites it. Refusals return before any file is touched. Dropped-file reads, PDF writes and
 * contacts writes are checked but never recorded.
 */
#include "core/file_access.hpp"

#include "core/file_commands.hpp"

#include <glib.h>

#include <cstdio>
#include <vector>

namespace tessaryn {

namespace {

std::vector<std::string> load_record(const std::string& record_path) {
  g_autofree gchar* text = nullptr;
  gsize size = 0;
  // A missing or unreadable record quietly gives an empty list. Text that does not parse, or has
  // the wrong shape, is reported.
  if (!g_file_get_contents(record_path.c_str(), &text, &size, nullptr)) return {};
  const Json record = Json::parse(std::string_view(text, size), nullptr, /*allow_exceptions=*/false);
  const auto documents = record.is_object() ? record.find("documents") : record.end();
  std::vector<std::string> paths;
  if (!record.is_object() || documents == record.end() || !documents->is_array()) {
    std::fprintf(stderr, "[file access] %s is not a list of documents; starting a new one\n", record_path.c_str());
    return paths;
  }
  // Entries that are not strings are skipped, so one bad entry keeps the rest.
  for (const Json& path : *documents) {
    if (path.is_string()) paths.push_back(path.get<std::string>());
  }
  return paths;
}

}  // namespace

FileAccess::FileAccess(std::string record_path)
    : record_path_(std::move(record_path)), grants_(load_record(record_path_)) {}

void FileAccess::keep_record() const {
  const std::string text = Json{{"documents", grants_.known_documents()}}.dump();
  g_autoptr(GError) error = nullptr;
  const auto flags =
      static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_DURABLE);
  // With CONSISTENT, a crash leaves either the old record or the new one whole. A failed write is
  // only logged.
  if (!g_file_set_contents_full(record_path_.c_str(), text.c_str(), static_cast<gssize>(text.size()), flags, 0600,
                                &error)) {
    std::fprintf(stderr, "[file access] Couldn't keep the list of documents: %s\n", error->message);
  }
}

std::variant<SealedFile, std::string> FileAccess::read_callsheet(const std::string& path) {
  if (auto refusal = grants_.refuse_read(path)) return "Couldn't read " + path + ": " + *refusal;
  auto read = tessaryn::read_callsheet(path);
  // A path is noted only after the read succeeds.
  if (std::holds_alternative<SealedFile>(read) && grants_.note_document(path)) keep_record();
  return read;
}

Outcome FileAccess::read_dropped_file(const std::string& path) const {
  if (auto refusal = grants_.refuse_read(path)) return Outcome::failure("Couldn't read " + path + ": " + *refusal);
  return tessaryn::read_dropped_file(path);
}

Outcome FileAccess::write_callsheet(const std::string& path, std::string_view content) {
  if (auto refusal = grants_.refuse_document_write(path)) {
    return Outcome::failure("Couldn't write " + path + ": " + *refusal);
  }
  Outcome written = tessaryn::write_callsheet(path, content);
  if (written.ok && grants_.note_document(path)) keep_record();
  return written;
}

Outcome FileAccess::rename_callsheet(const std::string& old_path, const std::string& new_path) {
  if (auto refusal = grants_.refuse_rename(old_path, new_path)) {
    return Outcome::failure("Couldn't rename " + old_path + " → " + new_path + ": " + *refusal);
  }
  Outcome renamed = tessaryn::rename_callsheet(old_path, new_path);
  if (renamed.ok) {
    // The grant moves to new_path only once the rename has happened on disk.
    grants_.note_renamed(old_path, new_path);
    keep_record();
  }
  return renamed;
}

Outcome FileAccess::check_pdf_write(const std::string& path) const {
  if (auto refusal = grants_.refuse_pdf_write(path)) {
    return Outcome::failure("Couldn't write PDF " + path + ": " + *refusal);
  }
  return Outcome::success();
}

Outcome FileAccess::write_pdf_bytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (Outcome allowed = check_pdf_write(path); !allowed.ok) return allowed;
  return tessaryn::write_pdf_bytes(path, bytes);
}

Outcome FileAccess::write_contacts_file(const std::string& path, std::string_view content) {
  if (auto refusal = grants_.refuse_contacts_write(path)) {
    return Outcome::failure("Couldn't write " + path + ": " + *refusal);
  }
  // Contacts go through the same UTF-8 check and save as documents, but they are never noted in
  // the record.
  return tessaryn::write_callsheet(path, content);
}

}  // namespace tessaryn
