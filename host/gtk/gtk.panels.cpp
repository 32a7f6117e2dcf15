// The native open and save panels, modal to the window that asked.
//
// A native panel cannot be driven headlessly, so with --automation the
// end-to-end tests queue the panels' answers through the command
// automation_answer_panels, and a panel command takes the next queued answer
// instead of showing its panel. A normal run neither binds that command (the
// bridge refuses it as unknown) nor keeps a queue.

#include "gtk/gtk.host.hpp"

#include "core/panels.hpp"

#include <functional>
#include <memory>

namespace tessaryn::gtk {

namespace {

struct PanelSetup {
  GtkFileChooserAction action;
  const char* type_name;
  std::vector<const char*> extensions;
  std::string suggested_name;  // empty: none
};

using PanelDone = std::function<void(PanelChoice)>;

void on_response(GtkNativeDialog* panel, int response, gpointer data) {
  std::unique_ptr<PanelDone> done(static_cast<PanelDone*>(data));
  PanelChoice choice;
  if (response == GTK_RESPONSE_ACCEPT) {
    g_autoptr(GFile) file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(panel));
    g_autofree char* path = file ? g_file_get_path(file) : nullptr;
    if (path) choice = path;
  }
  g_object_unref(panel);
  (*done)(std::move(choice));
}

void show_panel(Host& host, const CommandContext& context, const PanelSetup& setup, PanelDone done) {
  EditorWindow* window = host.find_window(context.window_label);
  GtkFileChooserNative* panel =
      gtk_file_chooser_native_new(nullptr, window ? window->window : nullptr, setup.action, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(panel), TRUE);

  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, setup.type_name);
  for (const char* extension : setup.extensions) gtk_file_filter_add_suffix(filter, extension);
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(panel), filter);
  g_object_unref(filter);
  if (!setup.suggested_name.empty()) {
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(panel), setup.suggested_name.c_str());
  }

  g_signal_connect(panel, "response", G_CALLBACK(on_response), new PanelDone(std::move(done)));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(panel));
}

// Answers with the queued answer when there is one, else with the panel's;
// either way the chosen path is granted as the panel's kind says.
void pick(Host& host, PanelAnswers* answers, const CommandContext& context, const PanelSetup& setup, PanelKind kind,
          Reply reply) {
  if (answers != nullptr) {
    if (auto queued = answers->take()) {
      return reply(Outcome::success(answer_panel(kind, *queued, host.file_access().grants())));
    }
  }
  show_panel(host, context, setup, [&host, reply, kind](PanelChoice choice) {
    reply(Outcome::success(answer_panel(kind, choice, host.file_access().grants())));
  });
}

std::string default_name(const Json& params) {
  return params["defaultName"].get<std::string>();
}

}  // namespace

void bind_panel_commands(Host& host, CommandDispatcher& dispatcher) {
  const auto answers = host.automation() ? std::make_shared<PanelAnswers>() : nullptr;
  if (answers) {
    dispatcher.bind("automation_answer_panels", [answers](const CommandContext&, const Json& params, Reply reply) {
      answers->queue(params["answers"]);
      reply(Outcome::success());
    });
  }
  dispatcher.bind("pick_open_path", [&host, answers](const CommandContext& context, const Json&, Reply reply) {
    pick(host, answers.get(), context, {GTK_FILE_CHOOSER_ACTION_OPEN, "Tessaryn", {"tessaryn", "marlowen"}, {}},
         PanelKind::OpenDocument, reply);
  });
  dispatcher.bind("pick_save_path", [&host, answers](const CommandContext& context, const Json& params, Reply reply) {
    pick(host, answers.get(), context,
         {GTK_FILE_CHOOSER_ACTION_SAVE, "Tessaryn", {"tessaryn"}, callsheet_save_panel_name(default_name(params))},
         PanelKind::SaveDocument, reply);
  });
  dispatcher.bind("pick_pdf_save_path", [&host, answers](const CommandContext& context, const Json& params,
                                                          Reply reply) {
    pick(host, answers.get(), context,
         {GTK_FILE_CHOOSER_ACTION_SAVE, "PDF Document", {"pdf"}, pdf_save_panel_name(default_name(params))},
         PanelKind::SavePdf, reply);
  });
  dispatcher.bind("pick_contacts_open_path", [&host, answers](const CommandContext& context, const Json&,
                                                               Reply reply) {
    pick(host, answers.get(), context, {GTK_FILE_CHOOSER_ACTION_OPEN, "Contacts (vCard, CSV)", {"vcf", "csv"}, {}},
         PanelKind::OpenContacts, reply);
  });
  dispatcher.bind("pick_contacts_save_path", [&host, answers](const CommandContext& context, const Json& params,
                                                               Reply reply) {
    const std::string format = params["format"].get<std::string>();
    const auto name = contacts_save_panel_name(format);
    if (!name) return reply(Outcome::failure("Refused: contacts are saved as vcf or csv"));
    const bool vcard = format == kVCardExtension.substr(1);
    pick(host, answers.get(), context,
         {GTK_FILE_CHOOSER_ACTION_SAVE, vcard ? "vCard" : "CSV", {vcard ? "vcf" : "csv"}, *name},
         vcard ? PanelKind::SaveVCard : PanelKind::SaveCsv, reply);
  });
}

}  // namespace tessaryn::gtk
