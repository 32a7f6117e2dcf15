/*
 * Turns a posted store batch into StoreEdits. BatchSource reads the body up to its first newline
 * as the JSON head and keeps any bytes read past it. read_values then pulls each value by its
 * UTF-16 length, first from those kept bytes and then from the stream. read_op checks each op
 * against the values it may name. Every check throws Refusal, which read_store_batch catches and
 * turns into refusal text, so one bad field refuses the whole batch and no edits are returned.
 */
#include "core/store_batch.hpp"

#include "core/outcome.hpp"
#include "core/page_json.hpp"
#include "core/request_body.hpp"
#include "core/text_splice.hpp"

#include <algorithm>
#include <limits>

namespace tessaryn {

namespace {

constexpr size_t kMaxKeyBytes = 1024;
constexpr size_t kMaxTokenBytes = 128;

struct Refusal {
  std::string text;
};

// Returns a copy of the string. An empty text is refused as well as one longer than max_bytes, so
// keys and tokens are always 1 to max_bytes bytes long.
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
    // Compares against JSON -1, so an index of 0, a string or null is refused here, and a removal
    // can never be read as storing values[0].
    if (index != -1) throw Refusal{where + ": a removal must give -1 as its value index"};
    return edit;
  }
  // Only a non-negative integer below values.size() passes: with three values, index 3 is refused.
  // Several ops may name the same index, and they then share one SharedText.
  if (!index.is_number_unsigned() || index.get<size_t>() >= values.size()) {
    throw Refusal{where + ": the value index must name one of the " + std::to_string(values.size()) + " values"};
  }
  edit.text = values[index.get<size_t>()];
  edit.token = text_field(op[2], kMaxTokenBytes, where + ": the token");
  // at and removed are checked here only as counts. Whether they fall inside the stored value is
  // checked when the store applies the splice.
  if (op.size() == 6) {
    edit.splice = TextSplice{.base = text_field(op[3], kMaxTokenBytes, where + ": the base token"),
                             .at = count_field(op[4], where + ": the start"),
                             .removed = count_field(op[5], where + ": the removed length")};
  }
  return edit;
}

// The batch's bytes as they arrive: those read with the head first, then the
// rest of the body.
class BatchSource {
 public:
  explicit BatchSource(GInputStream* body) : body_(body, kMaxPageJsonBytes) {}

  // Reads chunks of any size until a newline appears, searching only the bytes added since the
  // last pass. Bytes after the newline go to early_, which append_to hands out first. A body that
  // ends before any newline is refused.
  std::string read_head() {
    std::string text;
    for (;;) {
      const size_t searched = text.size();
      if (append_to(text, std::numeric_limits<size_t>::max()) == 0) throw Refusal{"no line ends its head"};
      const size_t cut = text.find('\n', searched);
      if (cut == std::string::npos) continue;
      early_.assign(text, cut + 1);
      text.resize(cut);
      return text;
    }
  }

  // Appends up to `count` bytes to `out` and says how many: 0 at the end.
  size_t append_to(std::string& out, size_t count) {
    // Bytes read with the head are served before any stream bytes, and one call never mixes the
    // two sources.
    if (early_at_ < early_.size()) {
      const size_t taken = std::min(count, early_.size() - early_at_);
      out.append(early_, early_at_, taken);
      early_at_ += taken;
      return taken;
    }
    const auto read = body_.append_to(out, count);
    if (read) return *read;
    // A read that returns nothing means either that the size bound was passed or that the stream
    // failed. The bound is reported in megabytes, kMaxPageJsonBytes shifted right by 20.
    if (body_.past_bound()) throw Refusal{"larger than " + std::to_string(kMaxPageJsonBytes >> 20) + " MB"};
    throw Refusal{"its body could not be read"};
  }

  // At most this many bytes are left to read.
  size_t allowed() const { return early_.size() - early_at_ + body_.allowed(); }

 private:
  RequestBody body_;
  std::string early_;
  size_t early_at_ = 0;
};

// A value `units` UTF-16 code units long, read into memory reserved for it:
// ASCII, the bulk of a record and all of an image's Base64, fills the
// reservation exactly.
SharedText read_value(BatchSource& source, size_t units, const std::string& what) {
  std::string value;
  // The reservation is capped by the bytes left to read, so a length that claims more than was
  // sent reserves no more than the body holds.
  value.reserve(std::min(units, source.allowed()));
  size_t counted = 0;
  for (;;) {
    // Counts code units only from `counted`, the end of the last whole character. A trailing
    // partial character stays uncounted until its remaining bytes arrive.
    const Utf16Reach reach = reach_utf16_units(value, counted, units);
    if (reach.cuts_character) throw Refusal{what + " runs past the end of the values or into a character"};
    counted = reach.offset;
    units = reach.units_left;
    if (units == 0) return shared_text(std::move(value));
    // A character is never fewer bytes than code units, so this much is
    // still this value's, whatever the part of a character read so far.
    const size_t partial = value.size() - counted;
    // With 4 units left and 2 bytes of a 3-byte character held, this asks for 2 bytes. When the
    // partial bytes already reach the count, it asks for 1 byte, which finishes or extends the
    // character.
    if (source.append_to(value, units > partial ? units - partial : 1) == 0) {
      throw Refusal{what + " runs past the end of the values or into a character"};
    }
  }
}

// The values, read from the body after the head by their lengths.
std::vector<SharedText> read_values(const Json& lengths, BatchSource& source) {
  std::vector<SharedText> values;
  values.reserve(lengths.size());
  for (size_t i = 0; i < lengths.size(); ++i) {
    const std::string what = "lengths[" + std::to_string(i) + "]";
    values.push_back(read_value(source, count_field(lengths[i], what), what));
  }
  size_t past = 0;
  std::string rest;
  // Drains whatever follows the last value into a reused buffer and counts it. Any trailing byte
  // refuses the batch, so the lengths must account for the body exactly.
  while (const size_t read = source.append_to(rest, std::numeric_limits<size_t>::max())) {
    past += read;
    rest.clear();
  }
  if (past != 0) throw Refusal{"the values run " + std::to_string(past) + " bytes past their lengths"};
  return values;
}

std::vector<StoreEdit> read_batch(const Json& head, BatchSource& source) {
  if (!head.is_object()) throw Refusal{"the batch head must be a JSON object"};
  for (const auto& [name, value] : head.items()) {
    if (name != "ops" && name != "lengths") throw Refusal{"the batch has an unknown field " + name};
  }
  const auto ops = head.find("ops");
  const auto lengths = head.find("lengths");
  if (ops == head.end() || !ops->is_array()) throw Refusal{"ops must be a list"};
  if (lengths == head.end() || !lengths->is_array()) throw Refusal{"lengths must be a list"};
  // The values are read before the ops are checked, because ops name them by index and read_op
  // needs their count.
  const std::vector<SharedText> texts = read_values(*lengths, source);
  std::vector<StoreEdit> edits;
  edits.reserve(ops->size());
  for (size_t i = 0; i < ops->size(); ++i) edits.push_back(read_op((*ops)[i], texts, "ops[" + std::to_string(i) + "]"));
  return edits;
}

}  // namespace

std::variant<std::vector<StoreEdit>, std::string> read_store_batch(GInputStream* body) {
  if (body == nullptr) return std::string("Store batch refused: no body");
  try {
    BatchSource source(body);
    // A head that fails to parse comes back as text rather than as a Refusal, so it is reported
    // here with the same prefix.
    auto parsed = parse_page_json(source.read_head());
    if (auto* reason = std::get_if<std::string>(&parsed)) return "Store batch refused: " + *reason;
    return read_batch(std::get<Json>(parsed), source);
  } catch (const Refusal& refusal) {
    return "Store batch refused: " + refusal.text;
  }
}

}  // namespace tessaryn
