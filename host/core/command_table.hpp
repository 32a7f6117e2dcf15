#pragma once
// Every command the page may send, with the arguments each one takes, and
// the dispatcher that checks a request against this table before running it.

#include "core/outcome.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaryn {

enum class ArgKind { Text, Number, PageCount, Base64Tag, TextOrNullList, EmailPayload };

struct ArgSpec {
  std::string_view name;
  ArgKind kind;
  bool optional = false;  // may be absent or null
};

struct CommandSpec {
  std::string_view name;
  std::vector<ArgSpec> args;
  // Whether the command brings a file's bytes, as they are, posted beside its
  // line (core/command_bytes.hpp); such a command comes no other way, and no
  // other command brings bytes.
  bool takes_bytes = false;
};

// The table of commands; nullptr for a name that is not a command.
const CommandSpec* find_command(std::string_view name);

// The bridge's refusal text for arguments that do not fit the command, or
// nullopt when they do. Arguments the command does not take are ignored.
std::optional<std::string> check_arguments(const CommandSpec& spec, const Json& params);

// Which window sent a request, and the bytes it brought.
struct CommandContext {
  std::string window_label;
  std::optional<std::string> bytes = std::nullopt;
};

using Reply = std::function<void(Outcome)>;
using CommandHandler = std::function<void(const CommandContext&, const Json& params, Reply)>;

class CommandDispatcher {
 public:
  // Binds a handler to a command of the table; binding any other name is a
  // programming error and throws.
  void bind(std::string_view name, CommandHandler handler);

  // Parses, checks and runs one request. `reply` is called exactly once,
  // with the command's outcome or the bridge's refusal.
  void dispatch(const CommandContext& context, std::string_view request_text, Reply reply) const;

 private:
  std::map<std::string, CommandHandler, std::less<>> handlers_;
};

}  // namespace tessaryn
