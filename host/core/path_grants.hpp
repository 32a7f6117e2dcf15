#pragma once
// Which files a page may read, write and rename. The page is untrusted: it
// reaches only files the producer chose in a panel or handed over from the
// file manager, and documents the host itself opened or saved before.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessaryn {

// The contacts library's files: vCard and CSV.
inline constexpr std::string_view kVCardExtension = ".vcf";
inline constexpr std::string_view kCsvExtension = ".csv";

// Documents the host remembers across launches, most recent first.
inline constexpr std::size_t kMaxKnownDocuments = 500;

class PathGrants {
 public:
  explicit PathGrants(std::vector<std::string> known_documents = {});

  // Chosen in the open panel, or handed over by the file manager.
  void allow_reading(const std::string& path);
  // Chosen in the document save panel.
  void allow_document_save(const std::string& path);
  // Chosen in the PDF save panel.
  void allow_pdf_save(const std::string& path);
  // Chosen in the contacts save panel.
  void allow_contacts_save(const std::string& path);

  // nullopt when allowed, else why not (the caller names the path).
  std::optional<std::string> refuse_read(std::string_view path) const;
  std::optional<std::string> refuse_document_write(std::string_view path) const;
  std::optional<std::string> refuse_pdf_write(std::string_view path) const;
  std::optional<std::string> refuse_contacts_write(std::string_view path) const;
  // Renames move a document the host knows to another document name in the
  // same folder, keeping a .marlowen document's suffix or giving .tessaryn.
  std::optional<std::string> refuse_rename(std::string_view old_path, std::string_view new_path) const;

  // A document was opened or saved at `path`; true when the record changed.
  bool note_document(const std::string& path);
  // A known document moved.
  void note_renamed(const std::string& old_path, const std::string& new_path);

  const std::vector<std::string>& known_documents() const { return known_; }

 private:
  bool is_known(std::string_view path) const;

  std::vector<std::string> known_;
  std::set<std::string, std::less<>> readable_;
  std::set<std::string, std::less<>> document_saves_;
  std::set<std::string, std::less<>> pdf_saves_;
  std::set<std::string, std::less<>> contacts_saves_;
};

}  // namespace tessaryn
