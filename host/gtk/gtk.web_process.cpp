// The host's side of the app's part in WebKit's web process
// (host/web_process/): where WebKit loads it from, and the answers to what it
// sends for a page. Like every message from the web process, each is
// untrusted: it is taken only from an editor window showing the app's own
// document; a document is handed over only under the ticket held for that
// window, and posted bytes only from a memory file sealed against change.

#include "core/bridge_protocol.hpp"
#include "core/command_bytes.hpp"
#include "core/held_documents.hpp"
#include "core/page_json.hpp"
#include "core/page_posts.hpp"
#include "core/request_body.hpp"
#include "core/sealed_memory_file.hpp"
#include "core/store_batch.hpp"
#include "gtk/gtk.host.hpp"

#include <gio/gunixfdlist.h>
#include <gio/gunixinputstream.h>
#include <unistd.h>

#include <cstring>
#include <cstdio>
#include <string>
#include <variant>

namespace tessaryn::gtk {

namespace {

// Installed beside the executable's folder, under the library folder; the
// build tree is laid out the same way.
std::string web_process_directory() {
  g_autofree gchar* executable = g_file_read_link("/proc/self/exe", nullptr);
  g_autofree gchar* folder = g_path_get_dirname(executable != nullptr ? executable : ".");
  g_autofree gchar* relative = g_build_filename("..", TESSARYN_WEB_PROCESS_DIR, nullptr);
  g_autofree gchar* directory = g_canonicalize_filename(relative, folder);
  return directory;
}

void on_initialize_web_process_extensions(WebKitWebContext* context, gpointer directory) {
  webkit_web_context_set_web_process_extensions_directory(context, static_cast<const char*>(directory));
}

void refuse(WebKitUserMessage* message, const std::string& reason) {
  webkit_user_message_send_reply(
      message, webkit_user_message_new(kHeldDocumentRefusedMessage, g_variant_new_string(reason.c_str())));
}

void hand_over_held_document(EditorWindow& window, WebKitUserMessage* message) {
  GVariant* parameters = webkit_user_message_get_parameters(message);
  if (parameters == nullptr || !g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING)) {
    return refuse(message, "the ask names no ticket");
  }
  auto text = window.documents.take(g_variant_get_string(parameters, nullptr));
  if (!text) return refuse(message, "no document is held for this ticket");
  const int fd = text->release();
  GUnixFDList* fds = g_unix_fd_list_new_from_array(&fd, 1);
  webkit_user_message_send_reply(message, webkit_user_message_new_with_fd_list(kHeldDocumentMessage, nullptr, fds));
  g_object_unref(fds);
}

void answer_post(WebKitUserMessage* message, const std::string& text) {
  webkit_user_message_send_reply(message, webkit_user_message_new(kHostAnswerMessage, g_variant_new_string(text.c_str())));
}

void refuse_post(WebKitUserMessage* message, const std::string& reason) {
  webkit_user_message_send_reply(message, webkit_user_message_new(kHostRefusedMessage, g_variant_new_string(reason.c_str())));
}

// The posted bytes as a stream from their start, or null when the message
// brought no sealed memory file.
GInputStream* posted_bytes(WebKitUserMessage* message) {
  GUnixFDList* fds = webkit_user_message_get_fd_list(message);
  if (fds == nullptr || g_unix_fd_list_get_length(fds) != 1) return nullptr;
  const int fd = g_unix_fd_list_get(fds, 0, nullptr);
  if (fd < 0) return nullptr;
  if (!is_sealed_memory_file(fd) || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return nullptr;
  }
  return g_unix_input_stream_new(fd, TRUE);
}

void take_store_writes(Host& host, EditorWindow& window, WebKitUserMessage* message, GInputStream* bytes) {
  auto edits = read_store_batch(bytes);
  if (auto* refusal = std::get_if<std::string>(&edits)) {
    std::fprintf(stderr, "[store] %s (from %s)\n", refusal->c_str(), window.label.c_str());
    return refuse_post(message, *refusal);
  }
  host.handle_store_writes(window, std::move(std::get<std::vector<StoreEdit>>(edits)));
  answer_post(message, "");
}

// The command is answered with its reply text, once it has run.
void take_command_with_bytes(Host& host, EditorWindow& window, WebKitUserMessage* message, GInputStream* bytes) {
  auto command = read_command_with_bytes(read_request_body(bytes, kMaxPageJsonBytes));
  if (auto* refusal = std::get_if<std::string>(&command)) {
    return answer_post(message, format_bridge_reply(Outcome::failure(*refusal)));
  }
  auto& [text, file_bytes] = std::get<CommandWithBytes>(command);
  g_object_ref(message);
  host.handle_command(window, text, std::move(file_bytes), [message](const std::string& reply) {
    answer_post(message, reply);
    g_object_unref(message);
  });
}

void take_post(Host& host, EditorWindow& window, WebKitUserMessage* message) {
  GVariant* parameters = webkit_user_message_get_parameters(message);
  const char* kind = parameters != nullptr && g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING)
                         ? g_variant_get_string(parameters, nullptr)
                         : "";
  GInputStream* bytes = posted_bytes(message);
  if (bytes == nullptr) return refuse_post(message, "the post brought no sealed bytes");
  if (std::strcmp(kind, kStoreWritesPost) == 0) take_store_writes(host, window, message, bytes);
  else if (std::strcmp(kind, kCommandWithBytesPost) == 0) take_command_with_bytes(host, window, message, bytes);
  else refuse_post(message, "not a kind of post the host takes");
  g_object_unref(bytes);
}

gboolean on_user_message(WebKitWebView* view, WebKitUserMessage* message, gpointer data) {
  const char* name = webkit_user_message_get_name(message);
  const bool take = std::strcmp(name, kTakeHeldDocumentMessage) == 0;
  const bool post = std::strcmp(name, kPostToHostMessage) == 0;
  if (!take && !post) return FALSE;
  EditorWindow* window = static_cast<Host*>(data)->find_app_document(view);
  if (window == nullptr) (take ? refuse : refuse_post)(message, "not an editor window");
  else if (take) hand_over_held_document(*window, message);
  else take_post(*static_cast<Host*>(data), *window, message);
  return TRUE;
}

}  // namespace

void load_web_process_part(WebKitWebContext* context) {
  static const std::string directory = web_process_directory();
  // WebKit's sandbox shows the web process nothing it was not told of.
  webkit_web_context_add_path_to_sandbox(context, directory.c_str(), TRUE);
  g_signal_connect(context, "initialize-web-process-extensions", G_CALLBACK(on_initialize_web_process_extensions),
                   const_cast<char*>(directory.c_str()));
}

void answer_web_process(Host& host, WebKitWebView* view) {
  g_signal_connect(view, "user-message-received", G_CALLBACK(on_user_message), &host);
}

}  // namespace tessaryn::gtk
