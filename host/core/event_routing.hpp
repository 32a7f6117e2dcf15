#pragma once
// Which windows a host event goes to.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaryn {

inline constexpr std::string_view kMenuEvent = "menu";
inline constexpr std::string_view kFileOpenedEvent = "file-opened";
// Files dragged from the file manager over a window, and dropped on it.
inline constexpr std::string_view kFileDragEvent = "file-drag";
inline constexpr std::string_view kFilesDroppedEvent = "files-dropped";

// Editor windows are "main" and "sheet-*".
bool is_editor_window(std::string_view label);

struct WindowFocus {
  std::string label;
  std::optional<bool> focused;  // nullopt: the focus query failed
};

// A menu pick goes to the first focused editor window, else to every editor
// window. A failed focus query counts as not focused.
std::vector<std::string> menu_event_targets(const std::vector<WindowFocus>& windows);

}  // namespace tessaryn
