#include "core/command_bytes.hpp"

#include "core/page_json.hpp"

namespace tessaryn {

std::variant<CommandWithBytes, std::string> read_command_with_bytes(const std::optional<std::string>& body) {
  if (!body) {
    return "Command refused: its bytes did not arrive, or are larger than " +
           std::to_string(kMaxPageJsonBytes >> 20) + " MB";
  }
  const std::size_t cut = body->find('\n');
  if (cut == std::string::npos) return std::string("Malformed request: no line ends the command before its bytes");
  return CommandWithBytes{body->substr(0, cut), std::vector<std::uint8_t>(body->begin() + static_cast<std::ptrdiff_t>(cut) + 1, body->end())};
}

}  // namespace tessaryn
