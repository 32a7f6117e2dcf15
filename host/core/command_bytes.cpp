#include "core/command_bytes.hpp"

#include "core/page_json.hpp"

namespace tessaryn {

std::variant<CommandWithBytes, std::string> read_command_with_bytes(std::optional<std::string> body) {
  if (!body) {
    return "Command refused: its bytes did not arrive, or are larger than " +
           std::to_string(kMaxPageJsonBytes >> 20) + " MB";
  }
  const std::size_t cut = body->find('\n');
  if (cut == std::string::npos) return std::string("Malformed request: no line ends the command before its bytes");
  std::string text = body->substr(0, cut);
  // The bytes stay in the body's own memory: no second copy of megabytes.
  body->erase(0, cut + 1);
  return CommandWithBytes{std::move(text), std::move(*body)};
}

}  // namespace tessaryn
