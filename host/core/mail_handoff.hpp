#pragma once
// Handing a mail request to the producer's own mail program: the attachments
// become files in a private folder, and the message becomes the arguments of
// `xdg-email`, which opens the desktop's mail composer. Nothing the page sent
// is ever used as a path: file names are made from the attachments' names.

#include "core/email_payload.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessaryn {

struct MailHandoff {
  std::filesystem::path folder;    // private (0700), holds the attachments
  std::vector<std::string> argv;   // xdg-email and its arguments, for a run without a shell
};

// A file name for an attachment's name: one path component, never "." or "..".
std::string attachment_file_name(std::string_view name);

// The bytes of a Base64 `data:` URL; nullopt for anything else.
std::optional<std::string> data_url_bytes(std::string_view data_url);

// Writes the attachments into a new private folder under `outbox` and builds
// the command; the string alternative says why that was not possible.
std::variant<MailHandoff, std::string> prepare_mail_handoff(const EmailPayload& payload,
                                                            const std::filesystem::path& outbox);

// Removes every folder an earlier hand-off left in `outbox`.
void clear_mail_outbox(const std::filesystem::path& outbox);

}  // namespace tessaryn
