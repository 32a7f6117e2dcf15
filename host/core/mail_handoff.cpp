/*
 * Turns an email request into an xdg-email argument list and a fresh private folder of attachment
 * files. prepare_mail_handoff creates the outbox and a mail-XXXXXX folder in it, and adds the
 * recipient, subject and body options. It then writes each attachment's decoded data URL under a
 * sanitised, de-duplicated name and adds an --attach option for it; any failure returns a reason
 * text instead. clear_mail_outbox empties the outbox.
 */
#include "core/mail_handoff.hpp"

#include <glib.h>
#include <glib/gstdio.h>

#include <fstream>
#include <set>

namespace tessaryn {

namespace {

// Far longer than any attachment label, well inside a file name's 255 bytes.
constexpr std::size_t kMaxFileNameBytes = 200;

// Backs the cut up over UTF-8 continuation bytes (10xxxxxx) so no character is split: with a limit
// of 200 and a two-byte character starting at byte 199, text[200] is a continuation byte, so the
// cut moves to 199.
std::string cut_at_character(std::string text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t cut = max_bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

bool is_base64_text(std::string_view text) {
  // The length must be a multiple of 4, and everything before at most two trailing '=' must be in
  // the standard alphabet; an '=' anywhere else fails, and an empty text passes.
  if (text.size() % 4 != 0) return false;
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    const char c = text[i];
    if (!g_ascii_isalnum(c) && c != '+' && c != '/') return false;
  }
  return true;
}

// "Call sheet.pdf" given twice becomes "Call sheet.pdf" and "Call sheet (2).pdf".
std::string unique_name(const std::string& name, std::set<std::string>& taken) {
  // A name not yet taken is kept as it is; otherwise the number goes before the last dot, unless
  // that dot is the first character, so ".pdf" given twice becomes ".pdf (2)".
  if (taken.insert(name).second) return name;
  const std::size_t dot = name.rfind('.');
  const bool has_extension = dot != std::string::npos && dot > 0;
  const std::string stem = has_extension ? name.substr(0, dot) : name;
  const std::string extension = has_extension ? name.substr(dot) : "";
  for (int n = 2;; ++n) {
    std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
    if (taken.insert(candidate).second) return candidate;
  }
}

void add_recipients(std::vector<std::string>& argv, const char* option, const std::vector<EmailRecipient>& list) {
  for (const EmailRecipient& recipient : list) {
    // xdg-email refuses an empty value; an address of spaces reaches no one.
    if (recipient.email.find_first_not_of(" \t") == std::string::npos) continue;
    argv.push_back(option);
    argv.push_back(recipient.email);
  }
}

}  // namespace

std::string attachment_file_name(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Slashes and control bytes become '_', which keeps the result a single path component; bytes
    // above 0x7F are kept, so UTF-8 names survive.
    out += (c == '/' || byte < 0x20 || byte == 0x7f) ? '_' : c;
  }
  out = cut_at_character(std::move(out), kMaxFileNameBytes);
  // A name that is empty or made only of dots, such as "." or "..", would name the folder itself
  // or its parent, so it is replaced.
  if (out.find_first_not_of('.') == std::string::npos) return "attachment";
  return out;
}

std::optional<std::string> data_url_bytes(std::string_view data_url) {
  if (!data_url.starts_with("data:")) return std::nullopt;
  const std::size_t comma = data_url.find(',');
  // The part before the first comma must end in ";base64", so "data:text/plain,hi" is refused.
  if (comma == std::string_view::npos || !data_url.substr(0, comma).ends_with(";base64")) return std::nullopt;
  const std::string text(data_url.substr(comma + 1));
  if (!is_base64_text(text)) return std::nullopt;
  gsize length = 0;
  guchar* bytes = g_base64_decode(text.c_str(), &length);
  std::string out(reinterpret_cast<const char*>(bytes), length);
  g_free(bytes);
  return out;
}

std::variant<MailHandoff, std::string> prepare_mail_handoff(const EmailPayload& payload,
                                                            const std::filesystem::path& outbox) {
  if (g_mkdir_with_parents(outbox.c_str(), 0700) != 0) {
    return "Couldn't create " + outbox.string() + ": " + g_strerror(errno);
  }
  std::string folder_template = (outbox / "mail-XXXXXX").string();
  if (g_mkdtemp_full(folder_template.data(), 0700) == nullptr) {
    return "Couldn't create a folder in " + outbox.string() + ": " + g_strerror(errno);
  }
  MailHandoff handoff{folder_template, {"xdg-email", "--utf8"}};
  add_recipients(handoff.argv, "--to", payload.to);
  add_recipients(handoff.argv, "--cc", payload.cc);
  add_recipients(handoff.argv, "--bcc", payload.bcc);
  if (payload.subject && !payload.subject->empty()) handoff.argv.insert(handoff.argv.end(), {"--subject", *payload.subject});
  if (payload.body && !payload.body->empty()) handoff.argv.insert(handoff.argv.end(), {"--body", *payload.body});

  std::set<std::string> taken;
  for (const EmailAttachment& attachment : payload.attachments) {
    if (!attachment.data_url) continue;  // nothing to attach
    const auto bytes = data_url_bytes(*attachment.data_url);
    if (!bytes) return "Couldn't attach " + attachment.file_name + ": its content is not a Base64 data URL";
    // Names are sanitised before they are made unique, so two attachments that sanitise to the
    // same name still get separate files.
    const std::filesystem::path file = handoff.folder / unique_name(attachment_file_name(attachment.file_name), taken);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    out.close();
    if (!out) return "Couldn't write " + file.string();
    handoff.argv.insert(handoff.argv.end(), {"--attach", file.string()});
  }
  return handoff;
}

void clear_mail_outbox(const std::filesystem::path& outbox) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(outbox, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace tessaryn
