// The app's own URI scheme: serves the embedded editor files, puts the
// store's snapshot and the cloud settings into the editor document as it is
// served, and takes the page's store writes (core/store_batch.hpp) and the
// commands that bring a file's bytes (core/command_bytes.hpp).

#include "gtk/gtk.host.hpp"

#include "core/app_config.hpp"
#include "core/assets.hpp"
#include "core/bridge_protocol.hpp"
#include "core/cloud_settings.hpp"
#include "core/editor_document.hpp"
#include "core/page_json.hpp"
#include "core/request_body.hpp"
#include "core/store_batch.hpp"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <variant>

namespace tessaryn::gtk {

namespace {

constexpr const char* kReplyType = "application/json; charset=utf-8";

void finish_with_error(WebKitURISchemeRequest* request, const char* message) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void finish_with_text(WebKitURISchemeRequest* request, std::string text, const char* content_type) {
  auto* body = new std::string(std::move(text));
  GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                             [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_content_type(response, content_type);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

std::optional<std::string> request_body(WebKitURISchemeRequest* request, size_t limit) {
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  auto body = read_request_body(stream, limit);
  if (stream != nullptr) g_object_unref(stream);
  return body;
}

bool posted_to(WebKitURISchemeRequest* request, std::string_view path, std::string_view address) {
  return path == address && std::string_view(webkit_uri_scheme_request_get_http_method(request)) == "POST";
}

// Only the window's own address takes its writes: a frame inside the page
// does not know it.
void take_store_writes(Host& host, EditorWindow& window, WebKitURISchemeRequest* request, std::string_view path) {
  if (!posted_to(request, path, window.store_writes_path)) return finish_with_error(request, "Not this window's store address");
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  auto edits = read_store_batch(body);
  if (body != nullptr) g_object_unref(body);
  if (auto* refusal = std::get_if<std::string>(&edits)) {
    std::fprintf(stderr, "[store] %s (from %s)\n", refusal->c_str(), window.label.c_str());
    return finish_with_error(request, refusal->c_str());
  }
  host.handle_store_writes(window, std::move(std::get<std::vector<StoreEdit>>(edits)));
  finish_with_text(request, "", "text/plain");
}

// The command is answered as the response's text, once it has run.
void take_command_bytes(Host& host, EditorWindow& window, WebKitURISchemeRequest* request, std::string_view path) {
  if (!posted_to(request, path, window.command_bytes_path)) {
    return finish_with_error(request, "Not this window's command address");
  }
  auto command = read_command_with_bytes(request_body(request, kMaxPageJsonBytes));
  if (auto* refusal = std::get_if<std::string>(&command)) {
    return finish_with_text(request, format_bridge_reply(Outcome::failure(*refusal)), kReplyType);
  }
  auto& [text, bytes] = std::get<CommandWithBytes>(command);
  g_object_ref(request);
  host.handle_command(window, text, std::move(bytes), [request](const std::string& reply) {
    finish_with_text(request, reply, kReplyType);
    g_object_unref(request);
  });
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  auto& host = *static_cast<Host*>(data);
  // Only the app's own web views load from the scheme.
  EditorWindow* window = host.find_window(webkit_uri_scheme_request_get_web_view(request));
  if (window == nullptr) return finish_with_error(request, "Not an editor window");
  const std::string_view path = webkit_uri_scheme_request_get_path(request);
  if (path.starts_with(kStoreWritesPath)) return take_store_writes(host, *window, request, path);
  if (path.starts_with(kCommandBytesPath)) return take_command_bytes(host, *window, request, path);
  auto asset = serve_asset(path);
  if (!asset) return finish_with_error(request, "The editor files are damaged");
  if (asset->path == "/index.html") {
    try {
      asset->body = with_cloud_settings(with_store_snapshot(asset->body, host.store().snapshot_json()), host.cloud_settings());
    } catch (const std::exception& e) {
      g_warning("editor page: %s", e.what());
      return finish_with_error(request, "The editor files are damaged");
    }
  }
  finish_with_text(request, std::move(asset->body), asset->content_type.c_str());
}

}  // namespace

void register_app_scheme(Host& host) {
  const std::string scheme(config::kScheme);
  webkit_web_context_register_uri_scheme(host.web_context(), scheme.c_str(), on_request, &host, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(host.web_context());
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace tessaryn::gtk
