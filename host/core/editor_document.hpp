#pragma once
// The editor document as served to a window: the built index.html with the
// store's snapshot placed in it as the JSON text of a hidden element, which
// the page reads synchronously before any of its script runs.

#include <string>
#include <string_view>

namespace tessaryn {

inline constexpr std::string_view kStoreSnapshotElementId = "tessaryn-store";

std::string with_store_snapshot(std::string_view html, std::string_view snapshot_json);

// The document with `text` as the content of a hidden element, placed before
// any of the editor's script.
std::string with_hidden_text(std::string_view html, std::string_view element_id, std::string_view text);

}  // namespace tessaryn
