#pragma once
// The wire format between the editor page and the host. A request is JSON
// text `{"method": name, "params": {…}}`; a reply is JSON text
// `{"ok": true, "result": …}` or `{"ok": false, "error": text}`. Replies are
// data for the page to parse, never script. A request that brings a file's
// bytes carries them beside its text as Base64, outside the JSON, so that
// megabytes are neither escaped into nor parsed out of it.

#include "core/outcome.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessaryn {

struct BridgeRequest {
  std::string method;
  Json params;  // always an object
};

// Parses a request; the string alternative is the refusal text.
std::variant<BridgeRequest, std::string> parse_bridge_request(std::string_view text);

std::string format_bridge_reply(const Outcome& outcome);

// The bytes beside a request; nullopt unless `text` is strict Base64 (padded,
// no other characters), which GLib's lenient decoder would half read.
std::optional<std::vector<std::uint8_t>> bytes_beside_request(std::string_view text);

}  // namespace tessaryn
