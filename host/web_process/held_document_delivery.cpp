// Loaded by WebKit into each web process of the app. The app's own top
// document gets one function, `tessarynTakeHeldDocument(ticket, resolve,
// reject)`, which asks the host for a document it holds for this window and
// resolves with the text's bytes (a Uint8Array), read from the sealed memory
// file the host answers with: megabytes arrive at once rather than 8 KiB per
// turn of the host's main loop through the app's scheme. The host checks
// the ticket; this side only carries it.

#include "core/app_config.hpp"
#include "core/held_documents.hpp"

#include <gio/gunixfdlist.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webkit/webkit-web-process-extension.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr char kFunctionName[] = "tessarynTakeHeldDocument";

WebKitWebProcessExtension* extension = nullptr;

// The page's resolve and reject, kept until the host answers.
struct PendingTake {
  JSCValue* resolve;
  JSCValue* reject;
  ~PendingTake() {
    g_object_unref(resolve);
    g_object_unref(reject);
  }
};

void settle(JSCValue* callback, JSCValue* argument) {
  g_object_unref(jsc_value_function_call(callback, JSC_TYPE_VALUE, argument, G_TYPE_NONE));
}

void reject_with(const PendingTake& pending, const char* reason) {
  JSCValue* text = jsc_value_new_string(jsc_value_get_context(pending.reject), reason);
  settle(pending.reject, text);
  g_object_unref(text);
}

bool read_all(int fd, guint8* into, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(fd, into + done, size - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) errno = EIO;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// The text's bytes as a Uint8Array, or null with `reason` set. They are
// copied in: JavaScriptCore keeps array buffers in memory of its own.
JSCValue* bytes_of(JSCContext* context, WebKitUserMessage* reply, std::string& reason) {
  GUnixFDList* fds = webkit_user_message_get_fd_list(reply);
  GError* error = nullptr;
  const int fd = fds != nullptr ? g_unix_fd_list_get(fds, 0, &error) : -1;
  if (fd < 0) {
    reason = error != nullptr ? error->message : "the host sent no text";
    g_clear_error(&error);
    return nullptr;
  }
  struct stat info {};
  JSCValue* bytes = nullptr;
  if (fstat(fd, &info) == 0) {
    const auto size = static_cast<std::size_t>(info.st_size);
    bytes = jsc_value_new_typed_array(context, JSC_TYPED_ARRAY_UINT8, size);
    auto* into = static_cast<guint8*>(jsc_value_typed_array_get_data(bytes, nullptr));
    if (size > 0 && (into == nullptr || !read_all(fd, into, size))) g_clear_object(&bytes);
  }
  if (bytes == nullptr) reason = std::string("the text could not be read: ") + std::strerror(errno);
  close(fd);
  return bytes;
}

void on_reply(GObject* page, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingTake> pending(static_cast<PendingTake*>(data));
  GError* error = nullptr;
  WebKitUserMessage* reply = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(page), result, &error);
  if (reply == nullptr) {
    reject_with(*pending, error->message);
    g_error_free(error);
    return;
  }
  const char* name = webkit_user_message_get_name(reply);
  GVariant* parameters = webkit_user_message_get_parameters(reply);
  std::string reason = "the host gave no answer";
  if (std::strcmp(name, tessaryn::kHeldDocumentRefusedMessage) == 0 && parameters != nullptr &&
      g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING)) {
    reason = g_variant_get_string(parameters, nullptr);
  } else if (std::strcmp(name, tessaryn::kHeldDocumentMessage) == 0) {
    if (JSCValue* bytes = bytes_of(jsc_value_get_context(pending->resolve), reply, reason)) {
      settle(pending->resolve, bytes);
      g_object_unref(bytes);
      g_object_unref(reply);
      return;
    }
  }
  reject_with(*pending, reason.c_str());
  g_object_unref(reply);
}

void take_held_document(const char* ticket, JSCValue* resolve, JSCValue* reject, gpointer page_id) {
  JSCContext* context = jsc_context_get_current();
  if (ticket == nullptr || !jsc_value_is_function(resolve) || !jsc_value_is_function(reject)) {
    jsc_context_throw(context, "tessarynTakeHeldDocument(ticket, resolve, reject)");
    return;
  }
  std::unique_ptr<PendingTake> pending(
      new PendingTake{JSC_VALUE(g_object_ref(resolve)), JSC_VALUE(g_object_ref(reject))});
  WebKitWebPage* page = webkit_web_process_extension_get_page(extension, GPOINTER_TO_SIZE(page_id));
  if (page == nullptr) return reject_with(*pending, "the page is gone");
  WebKitUserMessage* message =
      webkit_user_message_new(tessaryn::kTakeHeldDocumentMessage, g_variant_new_string(ticket));
  webkit_web_page_send_message_to_view(page, message, nullptr, on_reply, pending.release());
}

// Only the app's own top document; frames inside it get nothing.
void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
  const std::string origin = std::string(tessaryn::config::kOrigin) + "/";
  const char* uri = webkit_frame_get_uri(frame);
  if (!webkit_frame_is_main_frame(frame) || uri == nullptr || !g_str_has_prefix(uri, origin.c_str())) return;
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
  JSCValue* function = jsc_value_new_function(
      context, kFunctionName, G_CALLBACK(take_held_document), GSIZE_TO_POINTER(webkit_web_page_get_id(page)), nullptr,
      G_TYPE_NONE, 3, G_TYPE_STRING, JSC_TYPE_VALUE, JSC_TYPE_VALUE);
  jsc_context_set_value(context, kFunctionName, function);
  g_object_unref(function);
  g_object_unref(context);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_process_extension_initialize(WebKitWebProcessExtension* web_extension) {
  extension = web_extension;
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(on_window_object_cleared),
                   nullptr);
}
