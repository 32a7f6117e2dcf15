#include "core/editor_document.hpp"

namespace tessaryn {

namespace {

// '<' only occurs inside JSON strings, where \u003c means the same; escaping
// it keeps stored text such as "</script>" from ending the data block.
std::string escape_for_html(std::string_view json) {
  std::string out;
  out.reserve(json.size() + 64);
  for (char c : json) {
    if (c == '<') out += "\\u003c";
    else out += c;
  }
  return out;
}

}  // namespace

std::string with_store_snapshot(std::string_view html, std::string_view snapshot_json) {
  const std::string block = std::string("<script type=\"application/json\" id=\"") +
                            std::string(kStoreSnapshotElementId) + "\">" + escape_for_html(snapshot_json) +
                            "</script>";
  const auto head = html.find("<head>");
  const size_t at = head == std::string_view::npos ? 0 : head + 6;
  std::string out;
  out.reserve(html.size() + block.size());
  out.append(html.substr(0, at)).append(block).append(html.substr(at));
  return out;
}

}  // namespace tessaryn
