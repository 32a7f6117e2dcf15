#include "core/bridge_protocol.hpp"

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
  Json args = (params == request.end() || params->is_null()) ? Json::object() : std::move(*params);
  return BridgeRequest{method->get<std::string>(), std::move(args)};
}

std::string format_bridge_reply(const Outcome& outcome) {
  Json reply = outcome.ok ? Json{{"ok", true}, {"result", outcome.value}}
                          : Json{{"ok", false}, {"error", outcome.error}};
  // Replacement of invalid UTF-8 keeps a reply sendable whatever a file held.
  return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tessaryn
