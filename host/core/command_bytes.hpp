#pragma once
// A command that brings a file's bytes (the PDF to write) crosses as one
// post of the host's script (core/page_posts.hpp): one line of the command's
// JSON text, then the bytes as they are. Megabytes are then neither encoded
// by the page nor decoded by the host, and each post carries its own command:
// it cannot be claimed by another one or replayed into one.

#include <optional>
#include <string>
#include <variant>

namespace tessaryn {

struct CommandWithBytes {
  std::string text;
  std::string bytes;
};

// `body` is nullopt when the request had none or it ran past the bound; the
// string alternative is the refusal text.
std::variant<CommandWithBytes, std::string> read_command_with_bytes(std::optional<std::string> body);

}  // namespace tessaryn
