// tessarynPostToHost(kind, bytes, resolve, reject): sends the host's script's
// bytes (a Uint8Array) to the host as a sealed memory file, with the kind of
// post they are (core/page_posts.hpp), and resolves with the host's reply
// text or rejects with its refusal.

#include "core/page_posts.hpp"
#include "core/sealed_memory_file.hpp"
#include "web_process/page_functions.hpp"
#include "web_process/page_promise.hpp"

#include <gio/gunixfdlist.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace tessaryn::web_process {

namespace {

// The name the function is set under on the context, and the name it reports in its own usage
// errors.
constexpr char kFunctionName[] = "tessarynPostToHost";

// Settles the promise from the host's answer: resolves only when the reply is named as an answer
// and carries a string; a refusal's text is passed on only when the reply is named as a refusal;
// any other reply rejects with a fixed reason. A null message means sending failed and host_reply
// has already rejected, so nothing is left to do.
void on_reply(GObject* page, GAsyncResult* result, gpointer data) {
  const HostReply reply = host_reply(page, result, data);
  if (reply.message == nullptr) return;
  const char* text = reply_text(reply.message);
  if (text != nullptr && reply.named(kHostAnswerMessage)) {
    JSCValue* value = jsc_value_new_string(reply.promise->context(), text);
    reply.promise->resolve(value);
    g_object_unref(value);
  } else {
    reply.promise->reject(text != nullptr && reply.named(kHostRefusedMessage) ? text : "the host gave no answer");
  }
}

// The Uint8Array's bytes, or an empty view when `value` is not one.
std::string_view bytes_in(JSCValue* value, bool& is_bytes) {
  // Only a Uint8Array counts; other typed arrays, such as an Int8Array, and plain arrays leave
  // is_bytes false.
  is_bytes = jsc_value_is_typed_array(value) && jsc_value_typed_array_get_type(value) == JSC_TYPED_ARRAY_UINT8;
  if (!is_bytes) return {};
  gsize length = 0;
  const auto* data = static_cast<const char*>(jsc_value_typed_array_get_data(value, &length));
  return data != nullptr ? std::string_view(data, length) : std::string_view();
}

void post_to_host(const char* kind, JSCValue* bytes, JSCValue* resolve, JSCValue* reject, gpointer page_id) {
  std::unique_ptr<PagePromise> promise(promise_of(resolve, reject, "tessarynPostToHost(kind, bytes, resolve, reject)"));
  // A null promise means promise_of has already thrown in the calling script.
  if (!promise) return;
  WebKitWebPage* page = page_by_id(GPOINTER_TO_SIZE(page_id));
  bool is_bytes = false;
  const std::string_view body = bytes_in(bytes, is_bytes);
  if (page == nullptr) return promise->reject("the page is gone");
  if (kind == nullptr || !is_bytes) return promise->reject("tessarynPostToHost takes a kind and a Uint8Array");
  // A negative descriptor means the file could not be made, and errno names why.
  const int fd = sealed_memory_file(body);
  if (fd < 0) return promise->reject((std::string("the bytes could not be handed over: ") + std::strerror(errno)).c_str());
  // From here the list owns the descriptor, so it is not closed here.
  GUnixFDList* fds = g_unix_fd_list_new_from_array(&fd, 1);
  WebKitUserMessage* message = webkit_user_message_new_with_fd_list(kPostToHostMessage, g_variant_new_string(kind), fds);
  g_object_unref(fds);
  // The promise is handed over as the callback's data; host_reply takes it back into a unique_ptr.
  webkit_web_page_send_message_to_view(page, message, nullptr, on_reply, promise.release());
}

}  // namespace

// The page's id is bound as the function's data, so each call looks the page up again and rejects
// once the page is gone.
void add_post_to_host(JSCContext* context, guint64 page_id) {
  JSCValue* function =
      jsc_value_new_function(context, kFunctionName, G_CALLBACK(post_to_host), GSIZE_TO_POINTER(page_id), nullptr,
                             G_TYPE_NONE, 4, G_TYPE_STRING, JSC_TYPE_VALUE, JSC_TYPE_VALUE, JSC_TYPE_VALUE);
  jsc_context_set_value(context, kFunctionName, function);
  g_object_unref(function);
}

}  // namespace tessaryn::web_process
