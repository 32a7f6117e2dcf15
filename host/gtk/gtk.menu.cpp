// The application menu: the menu model built as GTK's menu bar, shown above
// the web view of every editor window. A custom item relays its id to the
// editor; a predefined item acts here and sends nothing.

#include "gtk/gtk.host.hpp"

#include "core/app_config.hpp"
#include "core/menu_model.hpp"

#include <map>
#include <optional>
#include <string_view>

namespace tessaryn::gtk {

namespace {

constexpr const char* kPickAction = "menu-pick";

struct Predefined {
  const char* action;
  const char* label;
  const char* accelerator;  // nullptr: none
  // The web view handles the clipboard keys and Select All itself, in text
  // fields too; bound here they would be taken from it, so they are only
  // shown. It has no undo keys: those are bound and go to its undo.
  bool binds_accelerator;
};

// GTK has no Hide, Hide Others or Show All; those items are left out.
std::optional<Predefined> predefined(PredefinedKind kind) {
  switch (kind) {
    case PredefinedKind::about: return Predefined{"about", nullptr, nullptr, false};
    case PredefinedKind::quit: return Predefined{"quit", "Quit", "<Control>q", true};
    case PredefinedKind::undo: return Predefined{"undo", "Undo", "<Control>z", true};
    case PredefinedKind::redo: return Predefined{"redo", "Redo", "<Control><Shift>z", true};
    case PredefinedKind::cut: return Predefined{"cut", "Cut", "<Control>x", false};
    case PredefinedKind::copy: return Predefined{"copy", "Copy", "<Control>c", false};
    case PredefinedKind::paste: return Predefined{"paste", "Paste", "<Control>v", false};
    case PredefinedKind::select_all: return Predefined{"select-all", "Select All", "<Control>a", false};
    case PredefinedKind::minimize: return Predefined{"minimize", "Minimize", nullptr, false};
    case PredefinedKind::maximize: return Predefined{"maximize", "Maximize", nullptr, false};
    case PredefinedKind::fullscreen: return Predefined{"fullscreen", "Fullscreen", "F11", true};
    case PredefinedKind::hide:
    case PredefinedKind::hide_others:
    case PredefinedKind::show_all: return std::nullopt;
  }
  return std::nullopt;
}

std::string pick_action(const std::string& id) {
  g_autoptr(GVariant) target = g_variant_ref_sink(g_variant_new_string(id.c_str()));
  g_autofree gchar* detailed = g_action_print_detailed_name((std::string("app.") + kPickAction).c_str(), target);
  return detailed;
}

GtkWindow* active_window(Host& host) {
  return gtk_application_get_active_window(host.application());
}

EditorWindow* active_editor(Host& host) {
  GtkWindow* active = active_window(host);
  for (EditorWindow* editor : host.editor_windows()) {
    if (editor->window == active) return editor;
  }
  return nullptr;
}

void on_pick(GSimpleAction*, GVariant* id, gpointer host) {
  static_cast<Host*>(host)->relay_menu_pick(g_variant_get_string(id, nullptr));
}

void on_about(GSimpleAction*, GVariant*, gpointer host) {
  const std::string name(config::kProductName);
  const std::string version(config::kVersion);
  const std::string icon(config::kApplicationId);
  gtk_show_about_dialog(active_window(*static_cast<Host*>(host)), "program-name", name.c_str(), "version",
                        version.c_str(), "logo-icon-name", icon.c_str(), nullptr);
}

// Closing each window the normal way lets every page's writes reach the
// store; the application ends with its last window.
void on_quit(GSimpleAction*, GVariant*, gpointer host) {
  GList* windows = g_list_copy(gtk_application_get_windows(static_cast<Host*>(host)->application()));
  for (GList* at = windows; at != nullptr; at = at->next) gtk_window_close(GTK_WINDOW(at->data));
  g_list_free(windows);
}

const char* editing_command(const char* action) {
  static const std::map<std::string, const char*, std::less<>> commands{
      {"undo", WEBKIT_EDITING_COMMAND_UNDO},   {"redo", WEBKIT_EDITING_COMMAND_REDO},
      {"cut", WEBKIT_EDITING_COMMAND_CUT},     {"copy", WEBKIT_EDITING_COMMAND_COPY},
      {"paste", WEBKIT_EDITING_COMMAND_PASTE}, {"select-all", WEBKIT_EDITING_COMMAND_SELECT_ALL},
  };
  return commands.at(action);
}

// The page's answer to an offered undo or redo: unless it took the step for
// its own history (the map editor's), the web view's text editing takes it.
void on_undo_answer(GObject* view, GAsyncResult* result, gpointer action) {
  GError* error = nullptr;
  JSCValue* answer = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  const bool taken = answer != nullptr && jsc_value_is_boolean(answer) && jsc_value_to_boolean(answer);
  g_clear_error(&error);
  g_clear_object(&answer);
  if (!taken) {
    webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(view), editing_command(static_cast<const char*>(action)));
  }
}

void on_edit(GSimpleAction* action, GVariant*, gpointer host) {
  EditorWindow* editor = active_editor(*static_cast<Host*>(host));
  if (editor == nullptr) return;
  const char* name = g_action_get_name(G_ACTION(action));
  if (std::string_view(name) != "undo" && std::string_view(name) != "redo") {
    webkit_web_view_execute_editing_command(editor->view, editing_command(name));
    return;
  }
  // The action's name lives as long as the action, which the application keeps;
  // the call holds the web view until it answers.
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "step", "s", name);
  webkit_web_view_call_async_javascript_function(
      editor->view, "return window.__tessarynHost?.historyStep?.(step) === true", -1, g_variant_dict_end(&arguments),
      nullptr, nullptr, nullptr, on_undo_answer, const_cast<char*>(name));
}

void on_minimize(GSimpleAction*, GVariant*, gpointer host) {
  if (GtkWindow* window = active_window(*static_cast<Host*>(host))) gtk_window_minimize(window);
}

void on_maximize(GSimpleAction*, GVariant*, gpointer host) {
  GtkWindow* window = active_window(*static_cast<Host*>(host));
  if (window == nullptr) return;
  if (gtk_window_is_maximized(window)) gtk_window_unmaximize(window);
  else gtk_window_maximize(window);
}

void on_fullscreen(GSimpleAction*, GVariant*, gpointer host) {
  GtkWindow* window = active_window(*static_cast<Host*>(host));
  if (window == nullptr) return;
  if (gtk_window_is_fullscreen(window)) gtk_window_unfullscreen(window);
  else gtk_window_fullscreen(window);
}

void add_actions(Host& host) {
  static const GActionEntry entries[] = {
      {kPickAction, on_pick, "s", nullptr, nullptr, {}},
      {"about", on_about, nullptr, nullptr, nullptr, {}},
      {"quit", on_quit, nullptr, nullptr, nullptr, {}},
      {"undo", on_edit, nullptr, nullptr, nullptr, {}},
      {"redo", on_edit, nullptr, nullptr, nullptr, {}},
      {"cut", on_edit, nullptr, nullptr, nullptr, {}},
      {"copy", on_edit, nullptr, nullptr, nullptr, {}},
      {"paste", on_edit, nullptr, nullptr, nullptr, {}},
      {"select-all", on_edit, nullptr, nullptr, nullptr, {}},
      {"minimize", on_minimize, nullptr, nullptr, nullptr, {}},
      {"maximize", on_maximize, nullptr, nullptr, nullptr, {}},
      {"fullscreen", on_fullscreen, nullptr, nullptr, nullptr, {}},
  };
  g_action_map_add_action_entries(G_ACTION_MAP(host.application()), entries, G_N_ELEMENTS(entries), &host);
}

// The menu bar being built, and the keys to bind to each action.
struct MenuBuild {
  GMenu* bar = g_menu_new();
  std::map<std::string, std::vector<std::string>> accelerators;  // detailed action → keys
};

GMenuItem* menu_item(MenuBuild& build, const std::string& label, const std::string& action, const char* accelerator,
                     bool binds_accelerator) {
  GMenuItem* item = g_menu_item_new(label.c_str(), action.c_str());
  if (accelerator != nullptr && *accelerator != '\0') {
    // Shown per item: the two Settings items share an action but not a key.
    g_menu_item_set_attribute(item, "accel", "s", accelerator);
    if (binds_accelerator) build.accelerators[action].push_back(accelerator);
  }
  return item;
}

GMenuItem* entry_item(MenuBuild& build, const MenuEntry& entry) {
  if (const auto* custom = std::get_if<CustomItem>(&entry)) {
    return menu_item(build, custom->label, pick_action(custom->id), custom->accelerator.c_str(), true);
  }
  const auto& item = std::get<PredefinedItem>(entry);
  const auto gtk_item = predefined(item.kind);
  if (!gtk_item) return nullptr;
  const std::string label = item.label.empty() ? gtk_item->label : item.label;
  return menu_item(build, label, std::string("app.") + gtk_item->action, gtk_item->accelerator,
                   gtk_item->binds_accelerator);
}

// Separators become sections; a section left empty is dropped.
GMenu* submenu(MenuBuild& build, const Submenu& model) {
  GMenu* menu = g_menu_new();
  GMenu* section = g_menu_new();
  const auto close_section = [&] {
    if (g_menu_model_get_n_items(G_MENU_MODEL(section)) > 0) {
      g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
    }
    g_object_unref(section);
  };
  for (const MenuEntry& entry : model.entries) {
    if (std::holds_alternative<Separator>(entry)) {
      close_section();
      section = g_menu_new();
    } else if (GMenuItem* item = entry_item(build, entry)) {
      g_menu_append_item(section, item);
      g_object_unref(item);
    }
  }
  close_section();
  return menu;
}

}  // namespace

void install_menu(Host& host) {
  add_actions(host);
  MenuBuild build;
  for (const Submenu& model : application_menu()) {
    GMenu* menu = submenu(build, model);
    g_menu_append_submenu(build.bar, model.title.c_str(), G_MENU_MODEL(menu));
    g_object_unref(menu);
  }
  for (const auto& [action, keys] : build.accelerators) {
    std::vector<const char*> list;
    for (const std::string& key : keys) list.push_back(key.c_str());
    list.push_back(nullptr);
    gtk_application_set_accels_for_action(host.application(), action.c_str(), list.data());
  }
  gtk_application_set_menubar(host.application(), G_MENU_MODEL(build.bar));
  g_object_unref(build.bar);
}

}  // namespace tessaryn::gtk
