// tessarynTakeHeldDocument(ticket, resolve, reject): asks the host for a
// document it holds for this window and resolves with the text's bytes (a
// Uint8Array), read from the sealed memory file the host answers with:
// megabytes arrive at once rather than 8 KiB per turn of the host's main
// loop through the app's scheme.

#include "core/held_documents.hpp"
#include "web_process/page_functions.hpp"
#include "web_process/page_promise.hpp"

#include <gio/gunixfdlist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace tessaryn::web_process {

namespace {

constexpr char kFunctionName[] = "tessarynTakeHeldDocument";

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
  auto* promise = static_cast<PagePromise*>(data);
  WebKitUserMessage* reply = reply_or_reject(page, result, promise);
  if (reply == nullptr) return;
  std::unique_ptr<PagePromise> pending(promise);
  const char* name = webkit_user_message_get_name(reply);
  std::string reason = "the host gave no answer";
  if (std::strcmp(name, kHeldDocumentRefusedMessage) == 0 && reply_text(reply) != nullptr) {
    reason = reply_text(reply);
  } else if (std::strcmp(name, kHeldDocumentMessage) == 0) {
    if (JSCValue* bytes = bytes_of(pending->context(), reply, reason)) {
      pending->resolve(bytes);
      g_object_unref(bytes);
      g_object_unref(reply);
      return;
    }
  }
  pending->reject(reason.c_str());
  g_object_unref(reply);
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
