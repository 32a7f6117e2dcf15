/*
 * Turns request text into a method name and an object of arguments. It refuses anything that is
 * not an object with a string method and an object-or-null params. Each Outcome is written as
 * reply JSON from one of four sources: the error text, result text already serialized, a string
 * result copied straight in, or a dumped value.
 */
#include "core/bridge_protocol.hpp"

#include "core/json_text.hpp"
#include "core/page_json.hpp"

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
  // Absent or null params become an empty object, so BridgeRequest::params is always an object for
  // check_arguments and the handlers.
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
  // A non-empty written is taken as result JSON text and pasted in without being parsed or
  // checked.
  if (!outcome.written.empty()) return R"({"ok":true,"result":)" + outcome.written + "}";
  // A long text result (a whole document) is written once, straight into
  // the reply; other results are small.
  if (outcome.value.is_string()) {
    return reply_with_text(R"({"ok":true,"result":)", outcome.value.get_ref<const std::string&>());
  }
  // ensure_ascii escapes every non-ASCII character, and replace substitutes invalid UTF-8 instead
  // of throwing, so this dump cannot fail on bad text.
  return R"({"ok":true,"result":)" +
         outcome.value.dump(-1, ' ', /*ensure_ascii=*/true, Json::error_handler_t::replace) + "}";
}

}  // namespace tessaryn
