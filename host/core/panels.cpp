/*
 * Builds the names the open and save panels suggest and turns a panel's choice into the page's
 * reply. The chosen path is made valid UTF-8 and, for PDF, vCard and CSV saves, given its type's
 * extension. Only then is it granted in PathGrants, so the path the page is told is the path it
 * may use. PanelAnswers holds test answers in arrival order, and the next panel command takes each
 * one once.
 */
#include "core/panels.hpp"

#include "core/file_commands.hpp"

#include <glib.h>

namespace tessaryn {

namespace {

bool ends_with_ignoring_case(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         g_ascii_strncasecmp(text.data() + text.size() - ending.size(), ending.data(), ending.size()) == 0;
}

std::string valid_utf8(const std::string& path) {
  g_autofree gchar* valid = g_utf8_make_valid(path.c_str(), static_cast<gssize>(path.size()));
  return valid;
}

}  // namespace

std::string callsheet_save_panel_name(std::string_view default_name) {
  std::string name = suggested_callsheet_name(default_name);
  // The check ignores case, so "Shoot.TESSARYN" stays as it is while "Shoot" becomes
  // "Shoot.tessaryn".
  if (!ends_with_ignoring_case(name, ".tessaryn")) name += ".tessaryn";
  return name;
}

std::string pdf_save_panel_name(std::string_view default_name) {
  return ensure_pdf_extension(suggested_pdf_name(default_name));
}

Json panel_reply(const PanelChoice& choice) {
  if (!choice) return nullptr;
  return valid_utf8(*choice);
}

Json pdf_panel_reply(const PanelChoice& choice) {
  if (!choice) return nullptr;
  return ensure_pdf_extension(valid_utf8(*choice));
}

std::optional<std::string> contacts_save_panel_name(std::string_view format) {
  // substr(1) drops the dot, so "csv" yields "Contacts.csv", while "CSV" or ".csv" match nothing.
  for (std::string_view extension : {kVCardExtension, kCsvExtension}) {
    if (format == extension.substr(1)) return "Contacts" + std::string(extension);
  }
  return std::nullopt;
}

namespace {

Json reply_for(PanelKind kind, const PanelChoice& choice) {
  switch (kind) {
    case PanelKind::SavePdf: return pdf_panel_reply(choice);
    case PanelKind::SaveVCard: return choice ? Json(ensure_extension(valid_utf8(*choice), kVCardExtension)) : nullptr;
    case PanelKind::SaveCsv: return choice ? Json(ensure_extension(valid_utf8(*choice), kCsvExtension)) : nullptr;
    default: return panel_reply(choice);
  }
}

}  // namespace

Json answer_panel(PanelKind kind, const PanelChoice& choice, PathGrants& grants) {
  const Json reply = reply_for(kind, choice);
  // A cancelled panel's null reply passes through without granting anything.
  if (!reply.is_string()) return reply;
  const std::string& path = reply.get_ref<const std::string&>();
  switch (kind) {
    case PanelKind::OpenDocument:
    case PanelKind::OpenContacts: grants.allow_reading(path); break;
    case PanelKind::SaveDocument: grants.allow_document_save(path); break;
    case PanelKind::SavePdf: grants.allow_pdf_save(path); break;
    case PanelKind::SaveVCard:
    case PanelKind::SaveCsv: grants.allow_contacts_save(path); break;
  }
  return reply;
}

void PanelAnswers::queue(const Json& answers) {
  for (const Json& answer : answers) {
    // Anything but text, null included, is queued as a cancelled panel.
    answers_.push_back(answer.is_string() ? PanelChoice(answer.get<std::string>()) : std::nullopt);
  }
}

std::optional<PanelChoice> PanelAnswers::take() {
  // An empty queue gives nullopt, so the real panel is shown; a queued cancellation is a present
  // PanelChoice holding nullopt.
  if (answers_.empty()) return std::nullopt;
  PanelChoice next = std::move(answers_.front());
  answers_.pop_front();
  return next;
}

}  // namespace tessaryn
