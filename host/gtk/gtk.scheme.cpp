// The app's own URI scheme: serves the embedded editor files, and puts the
// store's snapshot and the cloud settings into the editor document as it is
// served. It takes nothing from the page: what the page sends comes through
// the bridge (gtk.bridge.cpp, gtk.web_process.cpp).

#include "gtk/gtk.host.hpp"

#include "core/app_config.hpp"
#include "core/assets.hpp"
#include "core/cloud_settings.hpp"
#include "core/editor_document.hpp"

#include <exception>
#include <string>

namespace tessaryn::gtk {

namespace {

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

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  auto& host = *static_cast<Host*>(data);
  // Only the app's own web views load from the scheme.
  EditorWindow* window = host.find_window(webkit_uri_scheme_request_get_web_view(request));
  if (window == nullptr) return finish_with_error(request, "Not an editor window");
  const std::string_view path = webkit_uri_scheme_request_get_path(request);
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
