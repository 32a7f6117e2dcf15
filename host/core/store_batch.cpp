#include "core/store_batch.hpp"

#include "core/page_json.hpp"

#include "core/outcome.hpp"

namespace tessaryn {

namespace {

constexpr size_t kMaxKeyBytes = 1024;
constexpr size_t kMaxTokenBytes = 128;

struct Refusal {
  std::string text;
};

std::string text_field(const Json& value, size_t max_bytes, const std::string& what) {
  if (!value.is_string()) throw Refusal{what + " must be text"};
  const auto& text = value.get_ref<const std::string&>();
  if (text.empty() || text.size() > max_bytes) {
    throw Refusal{what + " must be 1 to " + std::to_string(max_bytes) + " bytes long"};
  }
  return text;
}

size_t count_field(const Json& value, const std::string& what) {
  if (!value.is_number_unsigned()) throw Refusal{what + " must be a whole number from 0"};
  return value.get<size_t>();
}

StoreEdit read_op(const Json& op, const Json& values, const std::string& where) {
  if (!op.is_array() || (op.size() != 2 && op.size() != 3 && op.size() != 6)) {
    throw Refusal{where + " must be a list of 2, 3 or 6 items"};
  }
  StoreEdit edit;
  edit.key = text_field(op[0], kMaxKeyBytes, where + ": the key");
  const Json& index = op[1];
  if (op.size() == 2) {
    if (index != -1) throw Refusal{where + ": a removal must give -1 as its value index"};
    return edit;
  }
  if (!index.is_number_unsigned() || index.get<size_t>() >= values.size()) {
    throw Refusal{where + ": the value index must name one of the " + std::to_string(values.size()) + " values"};
  }
  edit.text = values[index.get<size_t>()].get<std::string>();
  edit.token = text_field(op[2], kMaxTokenBytes, where + ": the token");
  if (op.size() == 6) {
    edit.splice = TextSplice{.base = text_field(op[3], kMaxTokenBytes, where + ": the base token"),
                             .at = count_field(op[4], where + ": the start"),
                             .removed = count_field(op[5], where + ": the removed length")};
  }
  return edit;
}

std::vector<StoreEdit> read_batch(const Json& batch) {
  if (!batch.is_object()) throw Refusal{"the batch must be a JSON object"};
  for (const auto& [name, value] : batch.items()) {
    if (name != "ops" && name != "values") throw Refusal{"the batch has an unknown field " + name};
  }
  const auto ops = batch.find("ops");
  const auto values = batch.find("values");
  if (ops == batch.end() || !ops->is_array()) throw Refusal{"ops must be a list"};
  if (values == batch.end() || !values->is_array()) throw Refusal{"values must be a list"};
  for (size_t i = 0; i < values->size(); ++i) {
    if (!(*values)[i].is_string()) throw Refusal{"values[" + std::to_string(i) + "] must be text"};
  }
  std::vector<StoreEdit> edits;
  edits.reserve(ops->size());
  for (size_t i = 0; i < ops->size(); ++i) edits.push_back(read_op((*ops)[i], *values, "ops[" + std::to_string(i) + "]"));
  return edits;
}

}  // namespace

std::variant<std::vector<StoreEdit>, std::string> read_store_batch(std::string_view text) {
  auto parsed = parse_page_json(text);
  if (auto* reason = std::get_if<std::string>(&parsed)) return "Store batch refused: " + *reason;
  try {
    return read_batch(std::get<Json>(parsed));
  } catch (const Refusal& refusal) {
    return "Store batch refused: " + refusal.text;
  }
}

}  // namespace tessaryn
