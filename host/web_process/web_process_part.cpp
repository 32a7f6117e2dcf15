// Loaded by WebKit into each web process of the app. The app's own top
// document (`tessaryn://app/…`, the main frame only) gets its functions here;
// frames inside it get nothing. The host checks everything these functions
// send; this side only carries it.

#include "core/app_config.hpp"
#include "core/page_posts.hpp"
#include "web_process/page_functions.hpp"

#include <string>

namespace tessaryn::web_process {

namespace {

WebKitWebProcessExtension* extension = nullptr;

bool is_app_top_document(WebKitFrame* frame) {
  static const std::string origin = std::string(config::kOrigin) + "/";
  const char* uri = webkit_frame_get_uri(frame);
  return webkit_frame_is_main_frame(frame) && uri != nullptr && g_str_has_prefix(uri, origin.c_str());
}

using AddFunction = void (*)(JSCContext*, guint64);

void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer add) {
  if (!is_app_top_document(frame)) return;
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
  reinterpret_cast<AddFunction>(add)(context, webkit_web_page_get_id(page));
  g_object_unref(context);
}

void add_to_world(WebKitScriptWorld* world, AddFunction add) {
  g_signal_connect(world, "window-object-cleared", G_CALLBACK(on_window_object_cleared),
                   reinterpret_cast<gpointer>(add));
}

}  // namespace

WebKitWebPage* page_by_id(guint64 page_id) { return webkit_web_process_extension_get_page(extension, page_id); }

}  // namespace tessaryn::web_process

extern "C" G_MODULE_EXPORT void webkit_web_process_extension_initialize(WebKitWebProcessExtension* extension) {
  using namespace tessaryn::web_process;
  tessaryn::web_process::extension = extension;
  add_to_world(webkit_script_world_get_default(), add_take_held_document);
  // The host's script runs in a world of this name; made here first, it is
  // the world WebKit gives that script. Kept for the process's life.
  add_to_world(webkit_script_world_new_with_name(tessaryn::kBridgeWorld), add_post_to_host);
}
