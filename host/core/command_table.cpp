/*
 * Holds a static table of command names with their typed arguments and uses it twice. bind refuses
 * handlers for names not in the table. dispatch parses a request, finds the bound handler, checks
 * the arguments and the presence of bytes against the table entry, then runs the handler through a
 * wrapper that lets only the first reply through. A command in the table but never bound answers
 * as unknown.
 */
#include "core/command_table.hpp"

#include "core/bridge_protocol.hpp"
#include "core/email_payload.hpp"

#include <memory>
#include <stdexcept>

namespace tessaryn {

namespace {

const std::vector<CommandSpec>& command_table() {
  // Built on first use and never changed, so the pointers find_command returns stay valid for the
  // rest of the program.
  static const std::vector<CommandSpec> table{
      // Files and windows.
      {"pick_open_path", {}},
      {"pick_save_path", {{"defaultName", ArgKind::Text}}},
      {"read_callsheet", {{"path", ArgKind::Text}}},
      {"write_callsheet", {{"path", ArgKind::Text}, {"content", ArgKind::Text}}},
      {"rename_callsheet", {{"oldPath", ArgKind::Text}, {"newPath", ArgKind::Text}}},
      {"read_dropped_file", {{"path", ArgKind::Text}}},
      {"pick_contacts_open_path", {}},
      {"pick_contacts_save_path", {{"format", ArgKind::Text}}},
      {"write_contacts_file", {{"path", ArgKind::Text}, {"content", ArgKind::Text}}},
      {"open_new_window", {{"sheetId", ArgKind::Text}}},
      {"open_url", {{"url", ArgKind::Text}}},
      // PDF capture.
      {"pick_pdf_save_path", {{"defaultName", ArgKind::Text}}},
      {"render_webview_pdf", {}},
      {"render_webview_pdf_rect",
       {{"x", ArgKind::Number},
        {"y", ArgKind::Number},
        {"width", ArgKind::Number},
        {"height", ArgKind::Number},
        {.name = "pageCount", .kind = ArgKind::PageCount, .optional = true},
        {.name = "encoding", .kind = ArgKind::Base64Tag, .optional = true}}},
      {.name = "write_pdf_bytes", .args = {{"path", ArgKind::Text}}, .takes_bytes = true},
      // The clipboard image a page pastes.
      {"read_clipboard_image", {}},
      // Mail.
      {"send_email", {{"payload", ArgKind::EmailPayload}}},
      // The window shell's own operations.
      {"listen", {{"event", ArgKind::Text}}},
      {"window_start_drag", {{"button", ArgKind::Number}, {"x", ArgKind::Number}, {"y", ArgKind::Number}}},
      {"window_minimize", {}},
      {"window_toggle_maximize", {}},
      {"window_close", {}},
      {"ask_confirmation", {{"message", ArgKind::Text}}},
      {"system_name", {}},
      // The account session, kept in the desktop keyring when one is reachable.
      {"account_session_read", {}},
      {"account_session_write", {{"value", ArgKind::Text}}},
      {"account_session_delete", {}},
      // The update service.
      {"update_check", {}},
      {"update_download_and_install", {{"rid", ArgKind::Text}}},
      // Testing only: the host binds it only when started with --automation,
      // so a normal run refuses it as an unknown command.
      {"automation_answer_panels", {{"answers", ArgKind::TextOrNullList}}},
  };
  return table;
}

// Far more pages than any call sheet has; a bound on what one capture prints.
constexpr long long kMaxPageCount = 10000;

bool is_page_count(const Json& value) {
  // Only JSON integers count: 3.0 parses as a float and is refused, as are 0 and 10001.
  return value.is_number_integer() && value.get<long long>() >= 1 && value.get<long long>() <= kMaxPageCount;
}

bool is_text_or_null_list(const Json& value) {
  if (!value.is_array()) return false;
  for (const Json& item : value) {
    if (!item.is_string() && !item.is_null()) return false;
  }
  return true;
}

// A NUL would cut the text short where the system takes it, so that
// "/etc/hostname\u0000.tessaryn" names /etc/hostname.
bool holds_nul(const Json& value) {
  // Checks strings and, recursively, arrays; the members of objects are not inspected.
  if (value.is_string()) return value.get_ref<const std::string&>().find('\0') != std::string::npos;
  if (value.is_array()) {
    for (const Json& item : value) {
      if (holds_nul(item)) return true;
    }
  }
  return false;
}

bool fits(ArgKind kind, const Json& value) {
  switch (kind) {
    case ArgKind::Text: return value.is_string();
    case ArgKind::Number: return value.is_number();
    case ArgKind::PageCount: return is_page_count(value);
    // Compares the JSON value with the string "base64", so only that exact text fits.
    case ArgKind::Base64Tag: return value == "base64";
    case ArgKind::TextOrNullList: return is_text_or_null_list(value);
    // Read field by field in check_arguments, which names what does not fit.
    case ArgKind::EmailPayload: return value.is_object();
  }
  return false;
}

std::string_view kind_name(ArgKind kind) {
  switch (kind) {
    case ArgKind::Text: return "text";
    case ArgKind::Number: return "a number";
    case ArgKind::PageCount: return "a whole number from 1 to 10000";
    case ArgKind::Base64Tag: return "\"base64\"";
    case ArgKind::TextOrNullList: return "a list of texts and nulls";
    case ArgKind::EmailPayload: return "a mail request";
  }
  return "";
}

}  // namespace

const CommandSpec* find_command(std::string_view name) {
  for (const CommandSpec& spec : command_table()) {
    // A linear scan; each name appears once in the table, so the first match is the only one.
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

std::optional<std::string> check_arguments(const CommandSpec& spec, const Json& params) {
  for (const ArgSpec& arg : spec.args) {
    const auto found = params.find(arg.name);
    const std::string where = "Command " + std::string(spec.name) + ": the argument " + std::string(arg.name);
    // Absent and explicit null are treated alike: both skip an optional argument and fail a
    // required one.
    if (found == params.end() || found->is_null()) {
      if (arg.optional) continue;
      return where + " is missing";
    }
    // The mail payload is read in full so that a refusal names the field at fault, e.g. "Command
    // send_email: the argument payload: to[0]: the field email is missing".
    if (arg.kind == ArgKind::EmailPayload) {
      const auto payload = read_email_payload(*found);
      if (const auto* refusal = std::get_if<std::string>(&payload)) return where + ": " + *refusal;
      continue;
    }
    if (!fits(arg.kind, *found)) return where + " must be " + std::string(kind_name(arg.kind));
    // The NUL check runs after the type check, so it only ever sees strings or lists of strings
    // and nulls.
    if ((arg.kind == ArgKind::Text || arg.kind == ArgKind::TextOrNullList) && holds_nul(*found)) {
      return where + " must not contain the character U+0000";
    }
  }
  return std::nullopt;
}

void CommandDispatcher::bind(std::string_view name, CommandHandler handler) {
  // Binding a name a second time replaces the earlier handler.
  if (find_command(name) == nullptr) throw std::logic_error("not a command: " + std::string(name));
  handlers_.insert_or_assign(std::string(name), std::move(handler));
}

void CommandDispatcher::dispatch(const CommandContext& context, std::string_view request_text, Reply reply) const {
  auto parsed = parse_bridge_request(request_text);
  if (auto* refusal = std::get_if<std::string>(&parsed)) return reply(Outcome::failure(*refusal));
  const auto& request = std::get<BridgeRequest>(parsed);

  const auto handler = handlers_.find(request.method);
  // The handler map is consulted before the table, and bind admits only table names, so the
  // dereference on the next line is never of null.
  if (handler == handlers_.end()) return reply(Outcome::failure("Unknown command: " + request.method));
  const CommandSpec& spec = *find_command(request.method);
  if (auto refusal = check_arguments(spec, request.params)) return reply(Outcome::failure(*refusal));
  // Bytes must arrive exactly when the table says so: write_pdf_bytes without bytes, or any other
  // command with them, is refused before its handler runs.
  if (context.bytes.has_value() != spec.takes_bytes) {
    return reply(Outcome::failure("Command " + request.method +
                                  (spec.takes_bytes ? ": its bytes did not arrive" : " takes no bytes")));
  }
  // Handlers may reply later (native panels, captures); a handler that throws
  // still answers exactly once.
  auto answered = std::make_shared<bool>(false);
  // Every copy of once shares the one flag, so a handler that copies the reply and calls it from
  // several places still answers a single time.
  Reply once = [reply, answered](Outcome outcome) {
    if (*answered) return;
    *answered = true;
    reply(std::move(outcome));
  };
  try {
    handler->second(context, request.params, once);
  } catch (const std::exception& e) {
    // The error text is prefixed with the method, e.g. "[read_callsheet] …". If the handler had
    // already replied before throwing, this call is swallowed.
    once(Outcome::failure("[" + request.method + "] " + e.what()));
  }
}

}  // namespace tessaryn
