#pragma once
// A page function's resolve and reject, kept until the host answers the
// message the function sent.

#include <webkit/webkit-web-process-extension.h>

namespace tessaryn::web_process {

class PagePromise {
 public:
  PagePromise(JSCValue* resolve, JSCValue* reject);
  ~PagePromise();
  PagePromise(const PagePromise&) = delete;
  PagePromise& operator=(const PagePromise&) = delete;

  JSCContext* context() const { return jsc_value_get_context(resolve_); }
  void resolve(JSCValue* value) const;
  void reject(const char* reason) const;

 private:
  JSCValue* resolve_;
  JSCValue* reject_;
};

// The page function's callbacks, kept; or null, the call made to throw.
PagePromise* promise_of(JSCValue* resolve, JSCValue* reject, const char* usage);

// The host's reply to a message sent with `promise` as its data; or null,
// the promise rejected with the reason and freed.
WebKitUserMessage* reply_or_reject(GObject* page, GAsyncResult* result, PagePromise* promise);

// The text a reply or refusal carries, or null.
const char* reply_text(WebKitUserMessage* reply);

}  // namespace tessaryn::web_process
