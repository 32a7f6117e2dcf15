// The send_email command: the host sends no mail itself; it logs the request
// and opens the message, with its attachments, in the producer's own mail
// program through xdg-email, run without a shell.

#include "gtk/gtk.host.hpp"

#include "core/email_payload.hpp"
#include "core/mail_handoff.hpp"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

namespace tessaryn::gtk {

namespace {

// xdg-email returns once the mail program has taken the message, but with
// no desktop session it waits for the mail program itself to end; by then
// the composer has long been open.
constexpr guint kComposerOpenAfterSeconds = 10;

std::filesystem::path mail_outbox() {
  return std::filesystem::path(g_get_user_cache_dir()) / "tessaryn" / "mail-outbox";
}

struct PendingHandoff {
  Reply reply;
  guint timeout = 0;
  bool answered = false;

  void answer(bool opened) {
    if (answered) return;
    answered = true;
    if (timeout != 0) g_source_remove(std::exchange(timeout, 0));
    reply(Outcome::success_written(send_reply_json(opened)));
  }
};

void on_mail_program_exited(GPid pid, gint status, gpointer data) {
  std::unique_ptr<std::shared_ptr<PendingHandoff>> pending(static_cast<std::shared_ptr<PendingHandoff>*>(data));
  g_spawn_close_pid(pid);
  const bool opened = g_spawn_check_wait_status(status, nullptr);
  if (!opened) std::fprintf(stderr, "[send_email] xdg-email found no mail program to take the message\n");
  (*pending)->answer(opened);
}

gboolean on_composer_open(gpointer data) {
  auto& pending = *static_cast<std::shared_ptr<PendingHandoff>*>(data);
  pending->timeout = 0;
  pending->answer(true);
  return G_SOURCE_REMOVE;
}

void hand_to_mail_program(const EmailPayload& payload, Reply reply) {
  auto prepared = prepare_mail_handoff(payload, mail_outbox());
  if (const auto* failure = std::get_if<std::string>(&prepared)) {
    std::fprintf(stderr, "[send_email] %s\n", failure->c_str());
    return reply(Outcome::success_written(send_reply_json(false)));
  }
  const MailHandoff& handoff = std::get<MailHandoff>(prepared);
  std::vector<char*> argv;
  for (const std::string& arg : handoff.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  GPid pid = 0;
  GError* error = nullptr;
  const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD);
  if (!g_spawn_async(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, &pid, &error)) {
    std::fprintf(stderr, "[send_email] couldn't run xdg-email: %s\n", error->message);
    g_error_free(error);
    return reply(Outcome::success_written(send_reply_json(false)));
  }
  auto pending = std::make_shared<PendingHandoff>(PendingHandoff{std::move(reply)});
  pending->timeout = g_timeout_add_seconds_full(
      G_PRIORITY_DEFAULT, kComposerOpenAfterSeconds, on_composer_open, new std::shared_ptr<PendingHandoff>(pending),
      [](gpointer data) { delete static_cast<std::shared_ptr<PendingHandoff>*>(data); });
  g_child_watch_add(pid, on_mail_program_exited, new std::shared_ptr<PendingHandoff>(pending));
}

}  // namespace

void bind_mail_commands(Host& host, CommandDispatcher& dispatcher) {
  // The mail program may read the attachments long after the hand-off, so
  // the files of the previous run are removed only now.
  clear_mail_outbox(mail_outbox());
  dispatcher.bind("send_email", [&host](const CommandContext& context, const Json& params, Reply reply) {
    // The bridge has read the payload already and refused it if malformed.
    const EmailPayload payload = std::get<EmailPayload>(read_email_payload(params["payload"]));
    if (recipient_count(payload) == 0) return reply(Outcome::failure(kNoRecipients));
    // A composer is a program started for the page, counted with the other openers.
    EditorWindow* window = host.find_window(context.window_label);
    if (window == nullptr) return reply(Outcome::failure("the window is closed"));
    if (!window->openers.take(RateLimit::Clock::now())) return reply(Outcome::failure(kTooManyOpeners));
    std::printf("%s\n", send_log_line(payload).c_str());
    std::fflush(stdout);
    hand_to_mail_program(payload, std::move(reply));
  });
}

}  // namespace tessaryn::gtk
