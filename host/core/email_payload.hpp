#pragma once
// The mail request a page hands to `send_email`, read strictly: the page is
// untrusted, so every field is checked for its type before anything is done
// with it, and the log line about it escapes what the producer typed.

#include "core/outcome.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tessaryn {

struct EmailRecipient {
  std::string email;
  std::optional<std::string> name;
};

struct EmailAttachment {
  std::string file_name;
  std::optional<std::string> mime;
  std::optional<std::string> data_url;
};

struct EmailPayload {
  std::optional<std::string> from;
  std::vector<EmailRecipient> to;
  std::vector<EmailRecipient> cc;
  std::vector<EmailRecipient> bcc;
  std::optional<std::string> subject;
  std::optional<std::string> body;
  std::vector<EmailAttachment> attachments;
};

// The request, or the reason it does not fit ("to[1]: the field email is missing").
std::variant<EmailPayload, std::string> read_email_payload(const Json& value);

std::size_t recipient_count(const EmailPayload& payload);

inline constexpr const char* kNoRecipients = "No recipients on this email";

// The one line logged about a request, without its line break.
std::string send_log_line(const EmailPayload& payload);

// The reply, as JSON text with its keys in their fixed order.
std::string send_reply_json(bool opened_in_mail_program);

}  // namespace tessaryn
