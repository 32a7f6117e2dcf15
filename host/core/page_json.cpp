#include "core/page_json.hpp"

#include <set>
#include <vector>

namespace tessaryn {

std::variant<Json, std::string> parse_page_json(std::string_view text) {
  if (text.size() > kMaxPageJsonBytes) {
    return "larger than " + std::to_string(kMaxPageJsonBytes >> 20) + " MB";
  }
  // The parser itself keeps its own stack; the callback sees each container
  // open with the number of containers around it and leaves the too deep
  // ones out of the tree, so no deep tree is ever built.
  //
  // A key given twice in one object is refused: the tree would keep only one
  // of its values, and which one the page meant is unknowable.
  bool too_deep = false;
  std::string repeated_key;
  std::vector<std::set<std::string, std::less<>>> open_objects;
  const Json::parser_callback_t check = [&](int depth, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    const bool opens = event == Event::object_start || event == Event::array_start;
    if (opens && depth >= kMaxPageJsonDepth) too_deep = true;
    if (too_deep || !repeated_key.empty()) return false;
    if (event == Event::object_start) open_objects.emplace_back();
    if (event == Event::object_end) open_objects.pop_back();
    if (event == Event::key && !open_objects.back().insert(parsed.get<std::string>()).second) {
      repeated_key = parsed.get<std::string>();
      return false;
    }
    return true;
  };
  Json value = Json::parse(text, check, /*allow_exceptions=*/false);
  if (too_deep) return "nested deeper than " + std::to_string(kMaxPageJsonDepth) + " levels";
  if (!repeated_key.empty()) return "the key \"" + repeated_key + "\" is given twice";
  if (value.is_discarded()) return std::string("not valid JSON");
  return value;
}

}  // namespace tessaryn
