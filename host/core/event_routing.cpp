/*
 * Routes a menu pick to the first focused editor window alone, or else to all editor windows in
 * the given order.
 */
#include "core/event_routing.hpp"

#include "core/app_config.hpp"

namespace tessaryn {

bool is_editor_window(std::string_view label) {
  return label == config::kMainWindowLabel || label.starts_with(config::kSheetWindowPrefix);
}

std::vector<std::string> menu_event_targets(const std::vector<WindowFocus>& windows) {
  std::vector<std::string> everyone;
  for (const WindowFocus& window : windows) {
    if (!is_editor_window(window.label)) continue;
    // A nullopt focus counts as unfocused here.
    if (window.focused.value_or(false)) return {window.label};
    everyone.push_back(window.label);
  }
  return everyone;
}

}  // namespace tessaryn
