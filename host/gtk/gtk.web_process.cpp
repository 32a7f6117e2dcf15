// The host's side of the app's part in WebKit's web process
// (host/web_process/): where WebKit loads it from, and the answers to what it
// asks for a page. Like every message from the web process, an ask is
// untrusted: it is answered only for an editor window, and only with a
// document held for that window under the ticket it names.

#include "core/held_documents.hpp"
#include "core/sealed_memory_file.hpp"
#include "gtk/gtk.host.hpp"

#include <gio/gunixfdlist.h>

#include <cerrno>
#include <cstring>
#include <string>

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
  const int fd = sealed_memory_file(*text);
  if (fd < 0) return refuse(message, std::string("the text could not be handed over: ") + std::strerror(errno));
  text.reset();
  GUnixFDList* fds = g_unix_fd_list_new_from_array(&fd, 1);
  webkit_user_message_send_reply(message, webkit_user_message_new_with_fd_list(kHeldDocumentMessage, nullptr, fds));
  g_object_unref(fds);
}

gboolean on_user_message(WebKitWebView* view, WebKitUserMessage* message, gpointer data) {
  if (std::strcmp(webkit_user_message_get_name(message), kTakeHeldDocumentMessage) != 0) return FALSE;
  EditorWindow* window = static_cast<Host*>(data)->find_window(view);
  if (window == nullptr) refuse(message, "not an editor window");
  else hand_over_held_document(*window, message);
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
