#pragma once
// The application menu as plain data, for the toolkit binding to build.
// Accelerators use GTK's syntax; <Control> stands where macOS has Command.

#include <string>
#include <variant>
#include <vector>

namespace tessaryn {

// Items the toolkit provides with its own label, shortcut and action.
enum class PredefinedKind {
  about,
  hide,
  hide_others,
  show_all,
  quit,
  undo,
  redo,
  cut,
  copy,
  paste,
  select_all,
  minimize,
  maximize,
  fullscreen,
};

// Picking one sends the menu event with its id to the editor.
struct CustomItem {
  std::string id;
  std::string label;
  std::string accelerator;  // empty: none
};

struct PredefinedItem {
  PredefinedKind kind;
  std::string label;  // empty: the toolkit's own
};

struct Separator {};

using MenuEntry = std::variant<CustomItem, PredefinedItem, Separator>;

struct Submenu {
  std::string title;
  std::vector<MenuEntry> entries;
};

// The submenus left to right, each top to bottom.
const std::vector<Submenu>& application_menu();

// Each custom item id once, in menu order.
std::vector<std::string> custom_menu_ids();

}  // namespace tessaryn
