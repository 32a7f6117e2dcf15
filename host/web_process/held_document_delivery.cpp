// tessarynTakeHeldDocument(ticket, resolve, reject): asks the host for a
// document it holds for this window and resolves with its text, made from
// the sealed memory file the host answers with: megabytes arrive at once
// rather than 8 KiB per turn of the host's main loop through the app's
// scheme.

#include "core/held_documents.hpp"
#include "web_process/page_functions.hpp"
#include "web_process/page_promise.hpp"

#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace tessaryn::web_process {

namespace {

constexpr char kFunctionName[] = "tessarynTakeHeldDocument";

// The text as a string, or null with `reason` set. The host hands it over
// as ASCII, so the string is made one byte per character, straight from the
// mapped file.
JSCValue* text_of(JSCContext* context, WebKitUserMessage* reply, std::string& reason) {
  GUnixFDList* fds = webkit_user_message_get_fd_list(reply);
  GError* error = nullptr;
  const int fd = fds != nullptr ? g_unix_fd_list_get(fds, 0, &error) : -1;
  if (fd < 0) {
    reason = error != nullptr ? error->message : "the host sent no text";
    g_clear_error(&error);
    return nullptr;
  }
  GMappedFile* mapped = g_mapped_file_new_from_fd(fd, FALSE, &error);
  close(fd);
  if (mapped == nullptr) {
    reason = std::string("the text could not be read: ") + error->message;
    g_error_free(error);
    return nullptr;
  }
  GBytes* bytes = g_mapped_file_get_bytes(mapped);
  g_mapped_file_unref(mapped);
  JSCValue* text = jsc_value_new_string_from_bytes(context, bytes);
  g_bytes_unref(bytes);
  return text;
}

void on_reply(GObject* page, GAsyncResult* result, gpointer data) {
  const HostReply reply = host_reply(page, result, data);
  if (reply.message == nullptr) return;
  std::string reason = "the host gave no answer";
  if (reply.named(kHeldDocumentRefusedMessage) && reply_text(reply.message) != nullptr) {
    reason = reply_text(reply.message);
  } else if (reply.named(kHeldDocumentMessage)) {
    if (JSCValue* text = text_of(reply.promise->context(), reply.message, reason)) {
      reply.promise->resolve(text);
      g_object_unref(text);
      return;
    }
  }
  reply.promise->reject(reason.c_str());
}

void take_held_document(const char* ticket, JSCValue* resolve, JSCValue* reject, gpointer page_id) {
  std::unique_ptr<PagePromise> promise(promise_of(resolve, reject, "tessarynTakeHeldDocument(ticket, resolve, reject)"));
  if (!promise) return;
  WebKitWebPage* page = page_by_id(GPOINTER_TO_SIZE(page_id));
  if (page == nullptr) return promise->reject("the page is gone");
  if (ticket == nullptr) return promise->reject("no ticket was named");
  WebKitUserMessage* message = webkit_user_message_new(kTakeHeldDocumentMessage, g_variant_new_string(ticket));
  webkit_web_page_send_message_to_view(page, message, nullptr, on_reply, promise.release());
}

}  // namespace

void add_take_held_document(JSCContext* context, guint64 page_id) {
  JSCValue* function =
      jsc_value_new_function(context, kFunctionName, G_CALLBACK(take_held_document), GSIZE_TO_POINTER(page_id),
                             nullptr, G_TYPE_NONE, 3, G_TYPE_STRING, JSC_TYPE_VALUE, JSC_TYPE_VALUE);
  jsc_context_set_value(context, kFunctionName, function);
  g_object_unref(function);
}

}  // namespace tessaryn::web_process
