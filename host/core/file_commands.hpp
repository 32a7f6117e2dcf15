#pragma once
// The document file commands (read, write, rename), the PDF file write, and
// the names the save panels suggest and return.

#include "core/outcome.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessaryn {

// Success value: the whole file as text. Files that are not UTF-8 fail.
Outcome read_callsheet(const std::string& path);

// Replaces the file whole or not at all; the old contents survive a failed
// write. Missing folders are not created; content that is not UTF-8 is refused.
Outcome write_callsheet(const std::string& path, std::string_view content);

// Never replaces anything already at new_path.
Outcome rename_callsheet(const std::string& old_path, const std::string& new_path);

// Creates the missing folders above a PDF's path.
Outcome prepare_pdf_folder(const std::string& path);

// Creates missing folders, then replaces the file whole or not at all.
Outcome write_pdf_bytes(const std::string& path, std::span<const std::uint8_t> bytes);

// The name offered by the document save panel: "Untitled" for a blank name.
std::string suggested_callsheet_name(std::string_view default_name);

// The name offered by the PDF save panel: "Call Sheet" for a blank name.
std::string suggested_pdf_name(std::string_view default_name);

// The chosen PDF path, with ".pdf" appended unless it already ends so in any case.
std::string ensure_pdf_extension(std::string path);

}  // namespace tessaryn
