/*
 * Builds the application menu once as a static table of submenus and derives the list of custom
 * item ids from it. Custom items carry an id, a label and a GTK accelerator. Predefined items name
 * a toolkit action and leave the label empty to take the toolkit's own, except About, which sets
 * its own label.
 */
#include "core/menu_model.hpp"

#include <algorithm>

namespace tessaryn {

namespace {

std::vector<Submenu> build_menu() {
  using enum PredefinedKind;
  // The two view_settings items share one id but carry different accelerators, Control+comma under
  // Tessaryn and Control+5 under View.
  return {
      {"Tessaryn",
       {PredefinedItem{about, "About Tessaryn"}, Separator{},
        CustomItem{"check_updates", "Check for Updates…", ""}, Separator{},
        CustomItem{"view_settings", "Settings…", "<Control>comma"}, Separator{},
        PredefinedItem{hide, ""}, PredefinedItem{hide_others, ""}, PredefinedItem{show_all, ""}, Separator{},
        PredefinedItem{quit, ""}}},
      {"File",
       {CustomItem{"new", "New", "<Control>n"}, CustomItem{"open", "Open…", "<Control>o"},
        CustomItem{"open_recent", "Open Recent…", "<Control><Shift>o"}, Separator{},
        CustomItem{"save", "Save", "<Control>s"}, CustomItem{"save_as", "Save As…", "<Control><Shift>s"},
        CustomItem{"duplicate", "Duplicate", ""}, CustomItem{"rename", "Rename…", ""}, Separator{},
        CustomItem{"export_pdf", "Export to PDF…", "<Control>p"},
        CustomItem{"send_email", "Send Call Sheet…", "<Control><Shift>e"}}},
      {"Edit",
       {PredefinedItem{undo, ""}, PredefinedItem{redo, ""}, Separator{}, PredefinedItem{cut, ""},
        PredefinedItem{copy, ""}, PredefinedItem{paste, ""}, PredefinedItem{select_all, ""}}},
      {"View",
       {CustomItem{"view_templates", "Brand Profile", "<Control>1"},
        CustomItem{"view_callsheet", "Call Sheet", "<Control>2"},
        CustomItem{"view_contacts", "Crew", "<Control>3"},
        CustomItem{"view_locations", "Locations", "<Control>4"}, Separator{},
        CustomItem{"view_settings", "Settings", "<Control>5"}}},
      {"Window", {PredefinedItem{minimize, ""}, PredefinedItem{maximize, ""}, PredefinedItem{fullscreen, ""}}},
      {"Help",
       {CustomItem{"help_send_feedback", "Send feedback…", ""},
        CustomItem{"help_visit_website", "Tessaryn website", ""}, Separator{},
        CustomItem{"help_keyboard_shortcuts", "Keyboard shortcuts", "<Control>slash"}}},
  };
}

}  // namespace

const std::vector<Submenu>& application_menu() {
  // Built on the first call and reused after that; C++ guarantees that a function-local static is
  // initialised once, even across threads, and every caller gets a reference to the same vector.
  static const std::vector<Submenu> menu = build_menu();
  return menu;
}

std::vector<std::string> custom_menu_ids() {
  std::vector<std::string> ids;
  for (const Submenu& submenu : application_menu()) {
    for (const MenuEntry& entry : submenu.entries) {
      const auto* item = std::get_if<CustomItem>(&entry);
      // "view_settings" appears in two submenus, so the linear search drops the repeat. The result
      // keeps first-seen order, with view_settings where the Tessaryn submenu puts it.
      if (item != nullptr && std::ranges::find(ids, item->id) == ids.end()) ids.push_back(item->id);
    }
  }
  return ids;
}

}  // namespace tessaryn
