#pragma once
// What the native open and save panels suggest and answer, and the answers
// the end-to-end tests queue in place of the panels.

#include "core/outcome.hpp"
#include "core/path_grants.hpp"

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tessaryn {

// The path chosen in a panel as the file system gave it; nullopt: cancelled.
using PanelChoice = std::optional<std::string>;

// GTK's save panel does not add the offered type's extension to the name, so
// the suggestion carries it: the user confirms, and the panel asks before
// replacing, the name that is written.
std::string callsheet_save_panel_name(std::string_view default_name);
std::string pdf_save_panel_name(std::string_view default_name);

// The reply of the open and save panels: null, or the path as text with
// every byte sequence that is not UTF-8 replaced by U+FFFD.
Json panel_reply(const PanelChoice& choice);

// The PDF panel's reply: as panel_reply, with ".pdf" ensured.
Json pdf_panel_reply(const PanelChoice& choice);

// The contacts save panel's suggestion for a format named by its extension
// without the dot ("vcf" or "csv"); nullopt for any other format.
std::optional<std::string> contacts_save_panel_name(std::string_view format);

enum class PanelKind { OpenDocument, SaveDocument, SavePdf, OpenContacts, SaveVCard, SaveCsv };

// The panel's reply; the path it returns is granted to the page for what the
// panel was shown for: reading, saving a document, a PDF or a contacts file.
// A save panel's reply ends in its file type's extension.
Json answer_panel(PanelKind kind, const PanelChoice& choice, PathGrants& grants);

// Answers queued for the panels the next panel commands would show.
class PanelAnswers {
 public:
  // `answers` is a list of path texts and nulls (cancelled panels).
  void queue(const Json& answers);

  // The next queued answer, or nullopt when none is queued and the panel is shown.
  std::optional<PanelChoice> take();

 private:
  std::deque<PanelChoice> answers_;
};

}  // namespace tessaryn
