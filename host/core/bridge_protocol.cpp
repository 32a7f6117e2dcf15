#include "core/bridge_protocol.hpp"

#include "core/json_text.hpp"
#include "core/page_json.hpp"

#include <glib.h>

#include <algorithm>

namespace tessaryn {

std::variant<BridgeRequest, std::string> parse_bridge_request(std::string_view text) {
  auto parsed = parse_page_json(text);
  if (auto* refusal = std::get_if<std::string>(&parsed)) return "Malformed request: " + *refusal;
  Json& request = std::get<Json>(parsed);
  if (!request.is_object()) return std::string("Malformed request: expected a JSON object");
  const auto method = request.find("method");
  if (method == request.end() || !method->is_string()) {
    return std::string("Malformed request: missing the command name");
  }
  const auto params = request.find("params");
  if (params != request.end() && !params->is_object() && !params->is_null()) {
    return std::string("Malformed request: the arguments of ") + method->get<std::string>() +
           " must be a JSON object";
  }
  Json args = (params == request.end() || params->is_null()) ? Json::object() : std::move(*params);
  return BridgeRequest{method->get<std::string>(), std::move(args)};
}

namespace {

// `head` and `text` as a JSON string, closed: sized once.
std::string reply_with_text(std::string_view head, std::string_view text) {
  std::string reply;
  reply.reserve(head.size() + json_string_length(text) + 1);
  reply += head;
  append_json_string(reply, text);
  reply += '}';
  return reply;
}

}  // namespace

std::string format_bridge_reply(const Outcome& outcome) {
  if (!outcome.ok) return reply_with_text(R"({"ok":false,"error":)", outcome.error);
  if (!outcome.written.empty()) return R"({"ok":true,"result":)" + outcome.written + "}";
  // A long text result (a whole document) is written once, straight into
  // the reply; other results are small.
  if (outcome.value.is_string()) {
    return reply_with_text(R"({"ok":true,"result":)", outcome.value.get_ref<const std::string&>());
  }
  return R"({"ok":true,"result":)" +
         outcome.value.dump(-1, ' ', /*ensure_ascii=*/true, Json::error_handler_t::replace) + "}";
}

namespace {

bool is_strict_base64(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  const auto padding = text.find_first_of('=');
  const std::size_t data_end = padding == std::string_view::npos ? text.size() : padding;
  if (text.size() - data_end > 2 || text.find_first_not_of('=', data_end) != std::string_view::npos) return false;
  return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(data_end),
                     [](char c) { return g_ascii_isalnum(c) || c == '+' || c == '/'; });
}

}  // namespace

std::optional<std::vector<std::uint8_t>> bytes_beside_request(std::string_view text) {
  if (!is_strict_base64(text)) return std::nullopt;
  // Decoded straight into the result: a PDF runs to megabytes.
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  gint state = 0;
  guint save = 0;
  bytes.resize(g_base64_decode_step(text.data(), text.size(), bytes.data(), &state, &save));
  return bytes;
}

}  // namespace tessaryn
