/*
 * Keeps a page function's resolve and reject callbacks alive across the asynchronous message to
 * the host, then settles them from the reply. promise_of makes the PagePromise, or throws in the
 * calling script; the caller passes it as the send's data, and host_reply takes it back, rejecting
 * at once when the send failed. reply_text reads the string a reply carries.
 */
#include "web_process/page_promise.hpp"

#include <cstring>

namespace tessaryn::web_process {

namespace {

// The call's result is unused and released at once.
void call(JSCValue* callback, JSCValue* argument) {
  g_object_unref(jsc_value_function_call(callback, JSC_TYPE_VALUE, argument, G_TYPE_NONE));
}

}  // namespace

// Both callbacks are referenced so they outlive the script call that passed them.
PagePromise::PagePromise(JSCValue* resolve, JSCValue* reject)
    : resolve_(JSC_VALUE(g_object_ref(resolve))), reject_(JSC_VALUE(g_object_ref(reject))) {}

PagePromise::~PagePromise() {
  g_object_unref(resolve_);
  g_object_unref(reject_);
}

void PagePromise::resolve(JSCValue* value) const { call(resolve_, value); }

void PagePromise::reject(const char* reason) const {
  JSCValue* text = jsc_value_new_string(jsc_value_get_context(reject_), reason);
  call(reject_, text);
  g_object_unref(text);
}

PagePromise* promise_of(JSCValue* resolve, JSCValue* reject, const char* usage) {
  // Both arguments must be functions; otherwise the usage text is thrown and null returned, so no
  // message is sent.
  if (jsc_value_is_function(resolve) && jsc_value_is_function(reject)) return new PagePromise(resolve, reject);
  jsc_context_throw(jsc_context_get_current(), usage);
  return nullptr;
}

HostReply::HostReply(std::unique_ptr<PagePromise> promise, WebKitUserMessage* message)
    : promise(std::move(promise)), message(message) {}

HostReply::~HostReply() {
  if (message != nullptr) g_object_unref(message);
}

bool HostReply::named(const char* name) const {
  return message != nullptr && std::strcmp(webkit_user_message_get_name(message), name) == 0;
}

HostReply host_reply(GObject* page, GAsyncResult* result, gpointer promise) {
  // Owned at once, so the promise is freed on every path.
  std::unique_ptr<PagePromise> owned(static_cast<PagePromise*>(promise));
  GError* error = nullptr;
  WebKitUserMessage* message = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(page), result, &error);
  if (message == nullptr) {
    owned->reject(error->message);
    g_error_free(error);
  }
  return HostReply(std::move(owned), message);
}

const char* reply_text(WebKitUserMessage* reply) {
  GVariant* parameters = webkit_user_message_get_parameters(reply);
  // The text belongs to the message's parameters and lasts only while the message is held.
  if (parameters == nullptr || !g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING)) return nullptr;
  return g_variant_get_string(parameters, nullptr);
}

}  // namespace tessaryn::web_process
