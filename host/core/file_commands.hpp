#pragma once
// The document file commands (read, write, rename), the PDF file write, and
// the names the save panels suggest and return.

#include "core/outcome.hpp"
#include "core/sealed_memory_file.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tessaryn {

// The whole file's text in a sealed memory file, or why it could not be
// read. Files that are not UTF-8 fail. The text is a document, JSON, and is
// handed over as ASCII, each character past it written as its \u escape
// (and a byte order mark dropped): a script engine keeps a text with even
// one such character two bytes a character, so a document of tens of
// megabytes of Base64 images with one accented name would double in the
// page and decode at a fraction of the speed.
std::variant<SealedFile, std::string> read_callsheet(const std::string& path);

// A file the producer dropped on a window, for the page to take in: its
// name and its bytes as Base64. Regular files up to kMaxDroppedFileBytes.
inline constexpr std::size_t kMaxDroppedFileBytes = 100u * 1024 * 1024;
Outcome read_dropped_file(const std::string& path);

// Saves through a symbolic link to the file it names. Replaces the file whole
// or not at all; the old contents survive a failed write. Missing folders are
// not created; content that is not UTF-8 is refused.
Outcome write_callsheet(const std::string& path, std::string_view content);

// Never replaces anything already at new_path.
Outcome rename_callsheet(const std::string& old_path, const std::string& new_path);

// Saves as write_callsheet does; missing folders are not created.
Outcome write_pdf_bytes(const std::string& path, std::span<const std::uint8_t> bytes);

// How a save puts new content where a file is. A rename of a new file over
// the old one is atomic, but it would split a file with several hard links
// and needs a folder that accepts new entries: such files are rewritten in
// place, with a copy of the old content kept until the write is complete.
enum class SaveMethod { Replace, InPlace, NotAFile };

struct SaveTarget {
  bool exists = false;
  bool regular_file = false;
  unsigned long links = 0;
  bool folder_accepts_entries = false;
};

SaveMethod save_method_for(const SaveTarget& target);

// The name offered by the document save panel: "Untitled" for a blank name.
std::string suggested_callsheet_name(std::string_view default_name);

// The name offered by the PDF save panel: "Call Sheet" for a blank name.
std::string suggested_pdf_name(std::string_view default_name);

// The chosen path, with `extension` appended unless it already ends so in any case.
std::string ensure_extension(std::string path, std::string_view extension);

// The chosen PDF path, with ".pdf" appended unless it already ends so in any case.
std::string ensure_pdf_extension(std::string path);

}  // namespace tessaryn
