#include "core/store_batch.hpp"

#include "core/outcome.hpp"
#include "core/page_json.hpp"
#include "core/text_splice.hpp"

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

StoreEdit read_op(const Json& op, const std::vector<SharedText>& values, const std::string& where) {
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
  edit.text = values[index.get<size_t>()];
  edit.token = text_field(op[2], kMaxTokenBytes, where + ": the token");
  if (op.size() == 6) {
    edit.splice = TextSplice{.base = text_field(op[3], kMaxTokenBytes, where + ": the base token"),
                             .at = count_field(op[4], where + ": the start"),
                             .removed = count_field(op[5], where + ": the removed length")};
  }
  return edit;
}

// The values, cut from the text after the head by their lengths.
std::vector<SharedText> read_values(const Json& lengths, std::string_view text) {
  std::vector<SharedText> values;
  values.reserve(lengths.size());
  size_t at = 0;
  for (size_t i = 0; i < lengths.size(); ++i) {
    const std::string what = "lengths[" + std::to_string(i) + "]";
    const auto end = advance_utf16_units(text, at, count_field(lengths[i], what));
    if (!end) throw Refusal{what + " runs past the end of the values or into a character"};
    values.push_back(shared_text(std::string(text.substr(at, *end - at))));
    at = *end;
  }
  if (at != text.size()) {
    throw Refusal{"the values run " + std::to_string(text.size() - at) + " bytes past their lengths"};
  }
  return values;
}

std::vector<StoreEdit> read_batch(const Json& head, std::string_view value_text) {
  if (!head.is_object()) throw Refusal{"the batch head must be a JSON object"};
  for (const auto& [name, value] : head.items()) {
    if (name != "ops" && name != "lengths") throw Refusal{"the batch has an unknown field " + name};
  }
  const auto ops = head.find("ops");
  const auto lengths = head.find("lengths");
  if (ops == head.end() || !ops->is_array()) throw Refusal{"ops must be a list"};
  if (lengths == head.end() || !lengths->is_array()) throw Refusal{"lengths must be a list"};
  const std::vector<SharedText> texts = read_values(*lengths, value_text);
  std::vector<StoreEdit> edits;
  edits.reserve(ops->size());
  for (size_t i = 0; i < ops->size(); ++i) edits.push_back(read_op((*ops)[i], texts, "ops[" + std::to_string(i) + "]"));
  return edits;
}

}  // namespace

std::variant<std::vector<StoreEdit>, std::string> read_store_batch(std::string_view text) {
  if (text.size() > kMaxPageJsonBytes) {
    return "Store batch refused: larger than " + std::to_string(kMaxPageJsonBytes >> 20) + " MB";
  }
  const size_t cut = text.find('\n');
  if (cut == std::string_view::npos) return std::string("Store batch refused: no line ends its head");
  auto parsed = parse_page_json(text.substr(0, cut));
  if (auto* reason = std::get_if<std::string>(&parsed)) return "Store batch refused: " + *reason;
  try {
    return read_batch(std::get<Json>(parsed), text.substr(cut + 1));
  } catch (const Refusal& refusal) {
    return "Store batch refused: " + refusal.text;
  }
}

}  // namespace tessaryn
