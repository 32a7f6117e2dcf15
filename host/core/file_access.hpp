#pragma once
// The file commands as the page reaches them: each checks the path against
// the grants first, and documents opened or saved are remembered in a record
// of the host's own, which outlives the application and the page cannot write.

#include "core/outcome.hpp"
#include "core/path_grants.hpp"
#include "core/sealed_memory_file.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tessaryn {

class FileAccess {
 public:
  // `record_path`: the JSON file holding the documents opened and saved before.
  explicit FileAccess(std::string record_path);

  // Panels and the file manager's hand-overs grant paths here.
  PathGrants& grants() { return grants_; }

  std::variant<SealedFile, std::string> read_callsheet(const std::string& path);
  Outcome read_dropped_file(const std::string& path) const;
  Outcome write_callsheet(const std::string& path, std::string_view content);
  Outcome rename_callsheet(const std::string& old_path, const std::string& new_path);
  // Refuses a PDF path the page may not write, before anything is captured.
  Outcome check_pdf_write(const std::string& path) const;
  Outcome write_pdf_bytes(const std::string& path, std::span<const std::uint8_t> bytes);
  // The contacts library as a vCard or CSV file, saved as a document is.
  Outcome write_contacts_file(const std::string& path, std::string_view content);

 private:
  void keep_record() const;

  std::string record_path_;
  PathGrants grants_;
};

}  // namespace tessaryn
