#pragma once
// The wire format between the editor page and the host. A request is JSON
// text `{"method": name, "params": {…}}`; a reply is JSON text
// `{"ok": true, "result": …}` or `{"ok": false, "error": text}`. Replies are
// data for the page to parse, never script. A request that brings a file's
// bytes: core/command_bytes.hpp.

#include "core/outcome.hpp"

#include <string>
#include <string_view>
#include <variant>

namespace tessaryn {

struct BridgeRequest {
  std::string method;
  Json params;  // always an object
};

// Parses a request; the string alternative is the refusal text.
std::variant<BridgeRequest, std::string> parse_bridge_request(std::string_view text);

std::string format_bridge_reply(const Outcome& outcome);

}  // namespace tessaryn
