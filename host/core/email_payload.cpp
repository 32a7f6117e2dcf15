/*
 * Validates the send_email payload into an EmailPayload, reading fields in a fixed order and
 * stopping at the first refusal. That refusal comes back as text naming the field and, for list
 * items, its index. Recipients and attachments may each be an object or a positional array, which
 * as_object turns into an object. Also builds a quoted log line and the reply JSON for a send
 * handled without a mail provider.
 */
#include "core/email_payload.hpp"

#include "core/json_text.hpp"

#include <cstdio>
#include <string_view>

namespace tessaryn {

namespace {

using Refusal = std::optional<std::string>;

// An absent or null field is no value; any other value must be text.
Refusal read_text(const Json& object, const char* key, std::optional<std::string>& out) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  // Numbers, booleans, arrays and objects are all refused here, e.g. "the field subject must be
  // text".
  if (!found->is_string()) return std::string("the field ") + key + " must be text";
  // A NUL would cut the text short where the system takes it.
  const auto& text = found->get_ref<const std::string&>();
  if (text.find('\0') != std::string::npos) {
    return std::string("the field ") + key + " must not contain the character U+0000";
  }
  // Copies the text; out is left unset on every refusal path.
  out = text;
  return std::nullopt;
}

Refusal read_required_text(const Json& object, const char* key, std::string& out) {
  std::optional<std::string> value;
  if (auto refusal = read_text(object, key, value)) return refusal;
  // A present but null required field also lands here and is reported as missing.
  if (!value) return std::string("the field ") + key + " is missing";
  out = std::move(*value);
  return std::nullopt;
}

// The array form lists the fields in the order of `keys`; it becomes the
// object form so one reader serves both.
std::variant<Json, std::string> as_object(const Json& item, std::initializer_list<const char*> keys) {
  if (item.is_object()) return item;
  if (!item.is_array()) return std::string("must be an object or an array");
  // A shorter array is accepted: ["a@b"] gives {"email":"a@b"} with no name key, which read_text
  // then treats as absent.
  if (item.size() > keys.size()) return "must be an array of at most " + std::to_string(keys.size()) + " elements";
  Json object = Json::object();
  std::size_t index = 0;
  for (const char* key : keys) {
    if (index < item.size()) object[key] = item[index];
    ++index;
  }
  return object;
}

Refusal read_recipient(const Json& item, EmailRecipient& out) {
  auto object = as_object(item, {"email", "name"});
  if (auto* refusal = std::get_if<std::string>(&object)) return *refusal;
  const Json& fields = std::get<Json>(object);
  if (auto refusal = read_required_text(fields, "email", out.email)) return refusal;
  return read_text(fields, "name", out.name);
}

Refusal read_attachment(const Json& item, EmailAttachment& out) {
  auto object = as_object(item, {"fileName", "mime", "dataUrl"});
  if (auto* refusal = std::get_if<std::string>(&object)) return *refusal;
  const Json& fields = std::get<Json>(object);
  // Only fileName is required; mime and dataUrl may each be absent or null.
  if (auto refusal = read_required_text(fields, "fileName", out.file_name)) return refusal;
  if (auto refusal = read_text(fields, "mime", out.mime)) return refusal;
  return read_text(fields, "dataUrl", out.data_url);
}

template <typename Item, typename Reader>
Refusal read_list(const Json& payload, const char* key, std::vector<Item>& out, Reader read_item) {
  const auto found = payload.find(key);
  if (found == payload.end() || found->is_null()) return std::nullopt;
  if (!found->is_array()) return std::string("the field ") + key + " must be a list";
  // Items are appended only after they read cleanly. On a refusal, out keeps the items read so
  // far, but read_email_payload discards the whole payload.
  out.reserve(found->size());
  for (std::size_t index = 0; index < found->size(); ++index) {
    Item item;
    if (auto refusal = read_item((*found)[index], item)) {
      // A bad second recipient in to reads as "to[1]: the field email is missing".
      return std::string(key) + "[" + std::to_string(index) + "]: " + *refusal;
    }
    out.push_back(std::move(item));
  }
  return std::nullopt;
}

// Double quotes, backslashes and control characters escaped by backslashes.
std::string quoted_for_log(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Other control bytes and DEL become \xNN; byte 0x1b, for instance, becomes \x1b. Bytes of
        // 0x80 and above pass through, so UTF-8 text stays readable.
        if (byte < 0x20 || byte == 0x7f) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace

std::variant<EmailPayload, std::string> read_email_payload(const Json& value) {
  if (!value.is_object()) return std::string("must be an object");
  EmailPayload payload;
  Refusal refusal = read_text(value, "from", payload.from);
  // Each step runs only while no refusal is set, so the first failing field in this order is the
  // one reported.
  if (!refusal) refusal = read_list(value, "to", payload.to, read_recipient);
  if (!refusal) refusal = read_list(value, "cc", payload.cc, read_recipient);
  if (!refusal) refusal = read_list(value, "bcc", payload.bcc, read_recipient);
  if (!refusal) refusal = read_text(value, "subject", payload.subject);
  if (!refusal) refusal = read_text(value, "body", payload.body);
  if (!refusal) refusal = read_list(value, "attachments", payload.attachments, read_attachment);
  if (refusal) return *refusal;
  return payload;
}

std::size_t recipient_count(const EmailPayload& payload) {
  // Adds the three list sizes, so an address repeated in to and cc counts twice.
  return payload.to.size() + payload.cc.size() + payload.bcc.size();
}

std::string send_log_line(const EmailPayload& payload) {
  // An absent or null subject is logged as (no subject), unquoted, while a present subject is
  // always quoted.
  const std::string subject = payload.subject ? quoted_for_log(*payload.subject) : "(no subject)";
  return "[send_email] scaffolded send \u00b7 subject=" + subject + " \u00b7 recipients=" +
         std::to_string(recipient_count(payload)) + " \u00b7 attachments=" +
         std::to_string(payload.attachments.size());
}

std::string send_reply_json(bool opened_in_mail_program) {
  std::string reply = R"({"ok":true,"scaffolded":true,"message":)";
  append_json_string(reply, "No mail provider is wired into the desktop host; it sends no mail itself.");
  // The key appears only when true; when false, the reply carries no openedInMailProgram at all.
  if (opened_in_mail_program) reply += R"(,"openedInMailProgram":true)";
  return reply + "}";
}

}  // namespace tessaryn
