#include "core/page_json.hpp"

namespace tessaryn {

std::variant<Json, std::string> parse_page_json(std::string_view text) {
  if (text.size() > kMaxPageJsonBytes) {
    return "larger than " + std::to_string(kMaxPageJsonBytes >> 20) + " MB";
  }
  // The parser itself keeps its own stack; the callback sees each container
  // open with the number of containers around it and leaves the too deep
  // ones out of the tree, so no deep tree is ever built.
  bool too_deep = false;
  const Json::parser_callback_t depth_cap = [&too_deep](int depth, Json::parse_event_t event, Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaxPageJsonDepth) too_deep = true;
    return !too_deep;
  };
  Json value = Json::parse(text, depth_cap, /*allow_exceptions=*/false);
  if (too_deep) return "nested deeper than " + std::to_string(kMaxPageJsonDepth) + " levels";
  if (value.is_discarded()) return std::string("not valid JSON");
  return value;
}

}  // namespace tessaryn
