#pragma once
// A page function's resolve and reject, kept until the host answers the
// message the function sent.

#include <webkit/webkit-web-process-extension.h>

#include <memory>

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

// The host's answer to a message sent with a PagePromise as its data, with
// that promise to settle. When the message could not be sent, the promise
// has been rejected with the reason and `message` is null.
struct HostReply {
  std::unique_ptr<PagePromise> promise;
  WebKitUserMessage* message = nullptr;
  HostReply(std::unique_ptr<PagePromise> promise, WebKitUserMessage* message);
  ~HostReply();
  HostReply(const HostReply&) = delete;
  HostReply& operator=(const HostReply&) = delete;
  bool named(const char* name) const;
};

HostReply host_reply(GObject* page, GAsyncResult* result, gpointer promise);

// The text a reply or refusal carries, or null.
const char* reply_text(WebKitUserMessage* reply);

}  // namespace tessaryn::web_process
