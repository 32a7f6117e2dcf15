#include "core/app_record_merge.hpp"

#include "core/outcome.hpp"
#include "core/page_json.hpp"

#include <set>

namespace tessaryn {

namespace {

// Both records came from a page at some time; one that is not valid JSON or
// breaks the caps has no registry to merge.
Json page_record(std::string_view text) {
  auto parsed = parse_page_json(text);
  return std::holds_alternative<Json>(parsed) ? std::move(std::get<Json>(parsed)) : Json();
}

bool has_registry(const Json& record) {
  return record.is_object() && record.contains("openSheets") && record["openSheets"].is_array();
}

}  // namespace

std::string merge_app_record(std::string_view stored, std::string_view incoming) {
  const Json old_record = page_record(stored);
  Json new_record = page_record(incoming);
  if (!has_registry(old_record) || !has_registry(new_record)) return std::string(incoming);

  Json& registry = new_record["openSheets"];
  std::set<Json> known_ids;
  for (const Json& entry : registry) {
    if (entry.is_object() && entry.contains("id")) known_ids.insert(entry["id"]);
  }
  bool added = false;
  for (const Json& entry : old_record["openSheets"]) {
    if (!entry.is_object() || !entry.contains("id") || known_ids.contains(entry["id"])) continue;
    known_ids.insert(entry["id"]);
    registry.push_back(entry);
    added = true;
  }
  // Unchanged records keep the page's exact text.
  return added ? new_record.dump(-1, ' ', false, Json::error_handler_t::replace) : std::string(incoming);
}

}  // namespace tessaryn
