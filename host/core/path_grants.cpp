/*
 * Decides whether a page's read, write or rename goes ahead, using four sets of panel grants and a
 * list of known documents. Each refuse_ method returns nullopt to allow, or the reason text.
 * Grants last as long as the object. The known list is kept most recent first, capped at
 * kMaxKnownDocuments, and note_document and note_renamed update it after each open, save or
 * rename.
 */
#include "core/path_grants.hpp"

#include <glib.h>

#include <algorithm>

namespace tessaryn {

namespace {

constexpr std::string_view kDocumentSuffix = ".tessaryn";
constexpr std::string_view kLegacyDocumentSuffix = ".marlowen";
constexpr std::string_view kPdfSuffix = ".pdf";

std::string_view folder_of(std::string_view path) {
  return path.substr(0, path.rfind('/'));
}

std::string_view name_of(std::string_view path) {
  return path.substr(path.rfind('/') + 1);
}

// The file's name ends in `suffix`, in any letter case, after a name of its own.
bool has_suffix(std::string_view path, std::string_view suffix) {
  // The name must be longer than the suffix, so a file called just ".pdf" does not count, while
  // "Call.PDF" does.
  const std::string_view name = name_of(path);
  return name.size() > suffix.size() &&
         g_ascii_strncasecmp(name.data() + name.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
}

bool is_document_name(std::string_view path) {
  return has_suffix(path, kDocumentSuffix) || has_suffix(path, kLegacyDocumentSuffix);
}

bool is_absolute(std::string_view path) {
  return path.starts_with('/');
}

const std::string kNotAbsolute = "the path is not absolute";

}  // namespace

PathGrants::PathGrants(std::vector<std::string> known_documents) : known_(std::move(known_documents)) {
  // Known documents passed in are kept only when absolute and named .tessaryn or .marlowen; the
  // cap then keeps the first, most recent, entries.
  std::erase_if(known_, [](const std::string& path) { return !is_absolute(path) || !is_document_name(path); });
  if (known_.size() > kMaxKnownDocuments) known_.resize(kMaxKnownDocuments);
}

void PathGrants::allow_reading(const std::string& path) {
  readable_.insert(path);
}

void PathGrants::allow_document_save(const std::string& path) {
  document_saves_.insert(path);
}

void PathGrants::allow_pdf_save(const std::string& path) {
  pdf_saves_.insert(path);
}

void PathGrants::allow_contacts_save(const std::string& path) {
  contacts_saves_.insert(path);
}

bool PathGrants::is_known(std::string_view path) const {
  return std::ranges::find(known_, path) != known_.end();
}

std::optional<std::string> PathGrants::refuse_read(std::string_view path) const {
  if (!is_absolute(path)) return kNotAbsolute;
  if (readable_.contains(path) || is_known(path)) return std::nullopt;
  return "the producer has not opened this file, chosen it in a panel or handed it to the app";
}

std::optional<std::string> PathGrants::refuse_document_write(std::string_view path) const {
  if (!is_absolute(path)) return kNotAbsolute;
  // A known document may be written back whatever its suffix, so a .marlowen document the host
  // opened saves in place; a save-panel grant alone needs .tessaryn.
  if (is_known(path)) return std::nullopt;
  if (!document_saves_.contains(path)) {
    return "the producer has not opened or saved this document, nor chosen it in a save panel";
  }
  if (!has_suffix(path, kDocumentSuffix)) return "a call sheet document's name ends in .tessaryn";
  return std::nullopt;
}

std::optional<std::string> PathGrants::refuse_pdf_write(std::string_view path) const {
  if (!is_absolute(path)) return kNotAbsolute;
  if (!pdf_saves_.contains(path)) return "the producer has not chosen this file in the PDF save panel";
  if (!has_suffix(path, kPdfSuffix)) return "a PDF's name ends in .pdf";
  return std::nullopt;
}

std::optional<std::string> PathGrants::refuse_contacts_write(std::string_view path) const {
  if (!is_absolute(path)) return kNotAbsolute;
  if (!contacts_saves_.contains(path)) return "the producer has not chosen this file in the contacts save panel";
  if (!has_suffix(path, kVCardExtension) && !has_suffix(path, kCsvExtension)) {
    return "a contacts file's name ends in .vcf or .csv";
  }
  return std::nullopt;
}

std::optional<std::string> PathGrants::refuse_rename(std::string_view old_path, std::string_view new_path) const {
  if (!is_absolute(old_path) || !is_absolute(new_path)) return kNotAbsolute;
  if (!is_known(old_path)) return "only a document the producer opened or saved can be renamed";
  const std::string_view new_name = name_of(new_path);
  // Comparing folders and refusing "." or ".." keeps the new path in the old one's folder:
  // "/d/a.tessaryn" to "/e/a.tessaryn" is refused.
  if (folder_of(new_path) != folder_of(old_path) || new_name == "." || new_name == "..") {
    return "a document is renamed within its own folder";
  }
  // "/d/a.marlowen" may become "/d/b.marlowen" or "/d/b.tessaryn", but a .tessaryn document cannot
  // take the legacy suffix.
  const bool keeps_legacy_suffix =
      has_suffix(old_path, kLegacyDocumentSuffix) && has_suffix(new_path, kLegacyDocumentSuffix);
  if (!has_suffix(new_path, kDocumentSuffix) && !keeps_legacy_suffix) {
    return "the new name must end in .tessaryn";
  }
  return std::nullopt;
}

bool PathGrants::note_document(const std::string& path) {
  if (!is_absolute(path) || !is_document_name(path)) return false;
  // Already first: the record is unchanged, and false tells the caller so.
  if (!known_.empty() && known_.front() == path) return false;
  // Erasing first keeps each path once; the path then moves to the front, and the oldest entry
  // past the cap falls off.
  std::erase(known_, path);
  known_.insert(known_.begin(), path);
  if (known_.size() > kMaxKnownDocuments) known_.resize(kMaxKnownDocuments);
  return true;
}

void PathGrants::note_renamed(const std::string& old_path, const std::string& new_path) {
  // The old path goes even when the new name is not a document name and note_document declines to
  // add it.
  std::erase(known_, old_path);
  note_document(new_path);
}

}  // namespace tessaryn
