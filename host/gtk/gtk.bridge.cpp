// The page's message handler "tessaryn" carries commands and is answered;
// store writes, and a command that brings a file's bytes, go as sealed
// memory files through the app's part in the web process
// (gtk.web_process.cpp). Every message is untrusted input: it is taken only
// from the app's own document, parsed as data and checked against the
// command table before anything runs.
//
// The handler and the web process part's function exist only in a script
// world of the host's own, where the host runs one small script in the top
// document alone. The page reaches them through that script with events on
// its document that carry text; frames inside the page have no way to them.

#include "gtk/gtk.host.hpp"

#include "core/page_posts.hpp"

#include <cstdio>
#include <memory>

namespace tessaryn::gtk {

namespace {

// Request: "id\ntext" in a tessaryn-request event, or, for a request that
// brings a file's bytes, { request: "id\ntext", bytes: Uint8Array }, posted
// as the text, a line feed and the bytes; the reply comes back as
// "id\nreply" in a tessaryn-reply event. A tessaryn-bridge-probe event is
// cancelled to say the host is there. A tessaryn-store event's text is
// posted as the page's store writes. The host takes the page's store writes
// and commands in the order the page sent them: a command waits until the
// writes before it have reached the host, and so does tessarynStoreSent().
constexpr const char* kBridgeScript = R"js((() => {
  const handlers = window.webkit.messageHandlers;
  let storeSent = Promise.resolve();
  const answer = (id, text) =>
    document.dispatchEvent(new CustomEvent('tessaryn-reply', { detail: `${id}\n${text}` }));
  const post = (kind, bytes) =>
    new Promise((resolve, reject) => tessarynPostToHost(kind, bytes, resolve, reject));
  // The command's line, then its bytes as they are, in one buffer.
  const withLine = (text, bytes) => {
    const line = new TextEncoder().encode(`${text}\n`);
    const body = new Uint8Array(line.length + bytes.length);
    body.set(line);
    body.set(bytes, line.length);
    return body;
  };
  document.addEventListener('tessaryn-bridge-probe', (event) => event.preventDefault());
  document.addEventListener('tessaryn-request', (event) => {
    const detail = event.detail;
    const head = typeof detail === 'string' ? detail : detail?.request;
    const bytes = typeof detail === 'string' ? null : detail?.bytes;
    if (typeof head !== 'string' || (bytes !== null && !(bytes instanceof Uint8Array))) return;
    const cut = head.indexOf('\n');
    if (cut < 0) return;
    const id = head.slice(0, cut);
    const text = head.slice(cut + 1);
    const send = bytes
      ? () => post('command-with-bytes', withLine(text, bytes))
      : () => handlers.tessaryn.postMessage(text);
    storeSent.then(send).then(
      (reply) => answer(id, reply),
      (error) => answer(id, JSON.stringify({ ok: false, error: String(error?.message ?? error) })),
    );
  });
  document.addEventListener('tessaryn-store', (event) => {
    const batch = event.detail;
    if (typeof batch !== 'string') return;
    storeSent = storeSent
      .then(() => post('store-writes', new TextEncoder().encode(batch)))
      .catch((error) => console.warn(`[store] writes not sent: ${error}`));
  });
  window.tessarynStoreSent = () => storeSent.then(() => true);
})())js";

struct BridgeTarget {
  Host* host;
  std::string label;
};

EditorWindow* sender(BridgeTarget& target) {
  EditorWindow* window = target.host->find_window(target.label);
  return window != nullptr ? target.host->find_app_document(window->view) : nullptr;
}

// The message's text as the page sent it, without a copy: saved documents
// run to tens of megabytes.
using MessageText = std::unique_ptr<char, decltype(&g_free)>;

// The reply value lives in the context WebKit made for the message itself: a
// JavaScript VM of our own beside WebKit's would be a second VM in this
// process, and VMs coming and going beside each other corrupt its heap.
ReplyText message_answer(JSCContext* context, WebKitScriptMessageReply* reply) {
  g_object_ref(context);
  webkit_script_message_reply_ref(reply);
  return [context, reply](const std::string& text) {
    g_autoptr(JSCValue) value = jsc_value_new_string(context, text.c_str());
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(context);
    webkit_script_message_reply_unref(reply);
  };
}

// A command's bytes never come in a script message: see core/command_bytes.hpp.
gboolean on_command(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto& target = *static_cast<BridgeTarget*>(data);
  EditorWindow* window = sender(target);
  if (window == nullptr) {
    webkit_script_message_reply_return_error_message(reply, "Refused: not the editor document");
    return TRUE;
  }
  MessageText text(jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr, &g_free);
  target.host->handle_command(*window, text ? std::string_view(text.get()) : std::string_view(), std::nullopt,
                              message_answer(jsc_value_get_context(value), reply));
  return TRUE;
}

// WebKit hands a page function numbers and strings only: a boolean argument
// fails the whole call.
GVariant* store_change_arguments(const StoreChange& change) {
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&args, "{sv}", "key", g_variant_new_string(change.key.c_str()));
  g_variant_builder_add(&args, "{sv}", "value", g_variant_new_string(change.value ? change.value->c_str() : ""));
  g_variant_builder_add(&args, "{sv}", "removed", g_variant_new_uint32(change.value ? 0 : 1));
  g_variant_builder_add(&args, "{sv}", "token", g_variant_new_string(change.token.c_str()));
  return g_variant_builder_end(&args);
}

struct StoreWritesWait {
  GAsyncReadyCallback done;
  gpointer data;
};

// The page has handed its gathered writes to the host's script; that script
// answers once they have reached the host.
void on_gathered_writes_handed(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<StoreWritesWait> wait(static_cast<StoreWritesWait*>(data));
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) answer =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(view), "return window.tessarynStoreSent?.() ?? true",
                                                 -1, nullptr, kBridgeWorld, nullptr, nullptr, wait->done, wait->data);
}

void on_page_function_done(GObject* view, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  JSCValue* answer = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (error != nullptr) std::fprintf(stderr, "[bridge] a call into the page failed: %s\n", error->message);
  g_clear_error(&error);
  g_clear_object(&answer);
}

}  // namespace

void install_bridge(Host& host, EditorWindow& window, WebKitUserContentManager* content) {
  auto* target = new BridgeTarget{&host, window.label};
  const auto free_target = [](gpointer p, GClosure*) { delete static_cast<BridgeTarget*>(p); };
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "tessaryn", kBridgeWorld);
  g_signal_connect_data(content, "script-message-with-reply-received::tessaryn", G_CALLBACK(on_command), target,
                        free_target, GConnectFlags(0));
  WebKitUserScript* script =
      webkit_user_script_new_for_world(kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

void send_gathered_store_writes(WebKitWebView* view, GAsyncReadyCallback done, gpointer data) {
  webkit_web_view_call_async_javascript_function(view, "window.__tessarynStore?.flush(); return true", -1, nullptr,
                                                 nullptr, nullptr, nullptr, on_gathered_writes_handed,
                                                 new StoreWritesWait{done, data});
}

void call_page_function(WebKitWebView* view, const char* body, GVariant* arguments) {
  webkit_web_view_call_async_javascript_function(view, body, -1, arguments, nullptr, nullptr, nullptr,
                                                 on_page_function_done, nullptr);
}

void Host::handle_store_writes(EditorWindow& window, std::vector<StoreEdit> edits) {
  const StoreApplied applied = store().apply(std::move(edits));
  // The other windows read next what was written here; the writer has it.
  // A page whose store is not made yet keeps the write for when it is.
  for (const StoreChange& change : applied.changes) {
    for (EditorWindow* other : editor_windows()) {
      if (other == &window) continue;
      call_page_function(other->view,
                         "const write = [key, removed ? null : value, token];"
                         "if (window.__tessarynStore) window.__tessarynStore.applyRemote(...write);"
                         "else (window.__tessarynEarlyStoreWrites ||= []).push(write);",
                         store_change_arguments(change));
    }
  }
  // The writer made these against a value the store no longer holds: another
  // window wrote meanwhile, or wrote while this page was loading and never
  // reached it. The page sends the value it holds again, whole.
  for (const std::string& key : applied.refused) {
    GVariantBuilder args;
    g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&args, "{sv}", "key", g_variant_new_string(key.c_str()));
    call_page_function(window.view, "window.__tessarynStore?.resendWhole(key)", g_variant_builder_end(&args));
  }
}

}  // namespace tessaryn::gtk
