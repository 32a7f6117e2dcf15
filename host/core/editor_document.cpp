#include "core/editor_document.hpp"

namespace tessaryn {

namespace {

// The snapshot travels as the text of a hidden element: HTML's parser takes
// megabytes of plain text in its stride, while one script element of that
// size slows it to a crawl.
std::string escape_html_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else out += c;
  }
  return out;
}

// Just inside <body>, before any of the editor's script runs.
size_t insertion_point(std::string_view html) {
  const auto body = html.find("<body");
  if (body == std::string_view::npos) return html.size();
  const auto end = html.find('>', body);
  return end == std::string_view::npos ? html.size() : end + 1;
}

}  // namespace

std::string with_store_snapshot(std::string_view html, std::string_view snapshot_json) {
  return with_hidden_text(html, kStoreSnapshotElementId, snapshot_json);
}

std::string with_hidden_text(std::string_view html, std::string_view element_id, std::string_view text) {
  const std::string block =
      std::string("<div hidden id=\"") + std::string(element_id) + "\">" + escape_html_text(text) + "</div>";
  const size_t at = insertion_point(html);
  std::string out;
  out.reserve(html.size() + block.size());
  out.append(html.substr(0, at)).append(block).append(html.substr(at));
  return out;
}

}  // namespace tessaryn
